// Windowed start-up of the game program under the display it is given (run the benchmark under
// `xvfb-run -a`; without a display these benchmarks are skipped): wall time from starting the process
// to the moment the first drawn frame is on screen (--report-startup prints "startup: first frame
// shown"), and the peak resident memory of the whole run (counter peak_rss_mib, from the child's
// resource usage). Arguments: the scene (0 the main menu, 1 level 0 of the stunt scene with the
// autopilot driving) and the data folder (0 a warm one, prepared by one untimed run, as on any later
// start: music cached; 1 a fresh one per run, as on a player's very first start). The run lasts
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

void BM_WindowedStartToFirstFrame(benchmark::State& state)
{
    if (std::getenv("DISPLAY") == nullptr)
    {
        state.SkipWithError("no display: run under xvfb-run -a");
        return;
    }
    const int scene = static_cast<int>(state.range(0));
    const bool fresh = state.range(1) != 0;
    state.SetLabel(std::string(scene == 0 ? "menu" : "level") +
                   (fresh ? ", fresh data folder" : ", warm data folder"));
    const std::string warm = bench_startup::FreshDataDir(scene == 0 ? "menu-warm" : "level-warm", 0);
    if (!fresh)
        (void)bench_startup::RunChild(GameArgs(scene, warm), kShown);

    int run = 0;
    double peak = 0.0;
    for (auto _ : state)
    {
        state.PauseTiming();
        const std::string dir =
            fresh ? bench_startup::FreshDataDir(scene == 0 ? "menu" : "level", run) : warm;
        ++run;
        state.ResumeTiming();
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
    ->Args({1, 0})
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
