/*
 * Starts the child with posix_spawn, its standard output on a pipe, drains that pipe until it
 * closes, then reaps the child with wait4. Both times are measured from one steady clock reading,
 * so they can be compared directly. A failure on the way returns what was filled in so far, with
 * the remaining fields at their defaults. The folder helper is independent of the run.
 */
#include "ChildRun.h"

#include <chrono>
#include <filesystem>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace bench_startup
{

ChildTimes RunChild(const std::vector<std::string>& argv, const std::string& markerLine)
{
    ChildTimes times;
    // These pointers borrow the strings in argv, which must outlive the spawn. The list has to end
    // in a null pointer, and args[0] is used as a path, with no PATH search.
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    int out[2];
    if (pipe(out) != 0)
        return times;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // Read before the spawn, so creating the process counts towards both times.
    const auto begin = std::chrono::steady_clock::now();
    const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's write end still open, the read loop would never see the end of the output.
    close(out[1]);
    if (spawned != 0)
    {
        close(out[0]);
        return times;
    }
    times.started = true;

    // Lines as they come; the marker is looked for in whole lines only.
    std::string pending;
    char buffer[4096];
    for (;;)
    {
        const ssize_t got = read(out[0], buffer, sizeof buffer);
        if (got <= 0)
            break;
        // Keeps draining after the marker; a full pipe would block the child and it might never
        // exit.
        if (times.sawMark)
            continue;
        pending.append(buffer, static_cast<std::size_t>(got));
        // With "ab\ncd" pending, "ab" is compared and erased while "cd" waits for its newline, so
        // an unterminated last line never matches.
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1))
            if (!times.sawMark && pending.compare(0, end, markerLine) == 0)
            {
                times.sawMark = true;
                times.toMark =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
            }
    }
    close(out[0]);

    int status = 0;
    rusage usage{};
    // Gives the resource usage of this child alone, not a maximum over earlier runs.
    if (wait4(pid, &status, 0, &usage) != pid)
        return times;
    times.toExit = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    times.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    times.peakRssMiB = static_cast<double>(usage.ru_maxrss) / 1024.0; // ru_maxrss is in KiB on Linux
    return times;
}

std::string FreshDataDir(const std::string& kind, int run)
{
    // The process id keeps benchmarks running at the same time apart: kind "menu" and run 2 in
    // process 812 give stuntdrive-start-bench-812/menu2.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("stuntdrive-start-bench-" + std::to_string(::getpid())) /
                                      (kind + std::to_string(run));
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    std::filesystem::create_directories(dir, ignored);
    return dir.string();
}

} // namespace bench_startup
