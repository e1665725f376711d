// Headless start-up of the game program: wall time from starting the process to the end of a run
// that ends right after the first physics step of a level (two frames of 1/60 s on the virtual clock:
// the first physics step of 0.02 s falls in the second frame). The figure therefore includes the
// process's exit and is an upper bound of "process start to the first physics step". Each iteration
// is a fresh process with a fresh data folder, as a player's first run:
//   bench_startup --benchmark_repetitions=7 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{

// One run of the program with args; false when it could not start or did not exit with status 0.
bool RunProgram(const std::string& dataDir, const char* scene)
{
    std::string program = STUNT_GAME_PROGRAM;
    std::string dirArg = dataDir;
    const char* argv[] = {program.c_str(), "--headless",
                          "--scene",       scene,
                          "--level",       "0",
                          "--car",         "0",
                          "--mode",        "2",
                          "--seconds",     "0.034",
                          "--data-dir",    dirArg.c_str(),
                          nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int started =
        posix_spawn(&pid, program.c_str(), &actions, nullptr, const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0)
        return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid)
        return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_HeadlessStartToFirstPhysicsStep(benchmark::State& state)
{
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("stuntdrive-start-bench-" + std::to_string(::getpid()));
    int run = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        const std::filesystem::path dir = root / std::to_string(run++);
        std::filesystem::create_directories(dir);
        state.ResumeTiming();
        const auto begin = std::chrono::steady_clock::now();
        const bool ok = RunProgram(dir.string(), "MyStuntMobile");
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
        if (!ok)
        {
            state.SkipWithError("the game program did not run to its end");
            break;
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}
BENCHMARK(BM_HeadlessStartToFirstPhysicsStep)->Unit(benchmark::kMillisecond)->Iterations(10)->UseManualTime();

} // namespace
