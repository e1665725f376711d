// Windowed start-up of the game program under the display it is given (run the benchmark under
// `xvfb-run -a`; without a display these benchmarks are skipped): wall time from starting the process
// to the moment the first drawn frame is on screen (--report-startup prints "startup: first frame
// shown"), and the peak resident memory of the whole run (counter peak_rss_mib, from the child's
// resource usage). Arguments: the scene (0 the main menu, 1 level 0 of the stunt scene with the
// autopilot driving) and the data folder (0 a warm one, prepared by untimed starts, as on any later
// start: music and drawing programs cached; 1 a fresh one per run, as on a player's very first start;
// 2 a folder after exactly one earlier start, the player's second start). The run lasts
// `seconds` of real time so the level's peak includes driving. BareWindow is the peer: the game's own
// window and GL context with nothing drawn, to show what the windowing and GL stack take alone.
//   xvfb-run -a bench_startup --benchmark_filter=Window --benchmark_repetitions=5
//       --benchmark_report_aggregates_only=true

#include "ChildRun.h"

#include <benchmark/benchmark.h>

#include <algorithm>

#include <cstdlib>

namespace
{

constexpr const char* kShown = "startup: first frame shown";

std::vector<std::string> GameArgs(int scene, const std::string& dir)
{
    std::vector<std::string> args{STUNT_GAME_PROGRAM, "--report-startup", "--data-dir", dir};
    if (scene == 0)
        args.insert(args.end(), {"--scene", "MyMainMenu_734", "--seconds", "2"});
    else
        args.insert(args.end(), {"--scene", "MyStuntMobile", "--level", "0", "--car", "0", "--mode", "2",
                                 "--autopilot", "--seconds", "6"});
    return args;
}

// The GL driver's shader cache lives in the data folder (host/render/gl/GlShaderCache). Mesa fills
// it over the first few starts, not in one: a start that finds a program cached still compiles a few
// variants the first start did not store. So "warm" is a folder after four untimed starts (a player's
// usual start), and "second start" a folder after one (the player's second start ever).
constexpr int kWarmingStarts = 4;

enum class Folder
{
    Warm = 0,
    Fresh = 1,
    SecondStart = 2,
};

void BM_WindowedStartToFirstFrame(benchmark::State& state)
{
    if (std::getenv("DISPLAY") == nullptr)
    {
        state.SkipWithError("no display: run under xvfb-run -a");
        return;
    }
    const int scene = static_cast<int>(state.range(0));
    const auto folder = static_cast<Folder>(state.range(1));
    const char* const kind = scene == 0 ? "menu" : "level";
    state.SetLabel(std::string(kind) + (folder == Folder::Warm    ? ", warm data folder"
                                        : folder == Folder::Fresh ? ", fresh data folder"
                                                                  : ", second start"));
    const std::string warm = bench_startup::FreshDataDir(std::string(kind) + "-warm", 0);
    if (folder == Folder::Warm)
        for (int i = 0; i < kWarmingStarts; ++i)
            (void)bench_startup::RunChild(GameArgs(scene, warm), kShown);

    int run = 0;
    double peak = 0.0;
    for (auto _ : state)
    {
        std::string dir = warm;
        if (folder != Folder::Warm)
        {
            dir = bench_startup::FreshDataDir(folder == Folder::Fresh ? kind : std::string(kind) + "-second",
                                              run);
            if (folder == Folder::SecondStart)
                (void)bench_startup::RunChild(GameArgs(scene, dir), kShown);
        }
        ++run;
        const bench_startup::ChildTimes times = bench_startup::RunChild(GameArgs(scene, dir), kShown);
        if (!times.sawMark)
        {
            state.SkipWithError("the game program showed no frame (no window?)");
            break;
        }
        state.SetIterationTime(times.toMark);
        peak = std::max(peak, times.peakRssMiB);
    }
    state.counters["peak_rss_mib"] = benchmark::Counter(peak);
}
BENCHMARK(BM_WindowedStartToFirstFrame)
    ->Args({0, 0})
    ->Args({0, 2})
    ->Args({1, 0})
    ->Args({1, 2})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseManualTime();

void BM_BareWindow(benchmark::State& state)
{
    if (std::getenv("DISPLAY") == nullptr)
    {
        state.SkipWithError("no display: run under xvfb-run -a");
        return;
    }
    double peak = 0.0;
    for (auto _ : state)
    {
        const bench_startup::ChildTimes times =
            bench_startup::RunChild({STUNT_BARE_WINDOW_PROGRAM, "30"}, kShown);
        if (times.exitStatus != 0 || !times.sawMark)
        {
            state.SkipWithError("no window opened");
            break;
        }
        state.SetIterationTime(times.toMark);
        peak = std::max(peak, times.peakRssMiB);
    }
    state.counters["peak_rss_mib"] = benchmark::Counter(peak);
}
BENCHMARK(BM_BareWindow)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

} // namespace
