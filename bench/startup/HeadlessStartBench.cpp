// Headless start-up of the game program: wall time from starting the process to the moment it reports
// that the first physics step of a level has run (--report-startup prints the line right after the
// step; it is read through a pipe as it is written). The run ends after two frames of 1/60 s on the
// virtual clock (the first 0.02 s physics step falls in the second); the time to its exit is the
// counter to_exit_ms. Each iteration is a fresh process with a fresh data folder, as a player's first
// run:
//   bench_startup --benchmark_filter=Headless --benchmark_repetitions=5
//   --benchmark_report_aggregates_only=true

#include "ChildRun.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace
{

void BM_HeadlessStartToFirstPhysicsStep(benchmark::State& state)
{
    int run = 0;
    double toExit = 0.0;
    for (auto _ : state)
    {
        state.PauseTiming();
        const std::string dir = bench_startup::FreshDataDir("headless", run++);
        state.ResumeTiming();
        const bench_startup::ChildTimes times = bench_startup::RunChild(
            {STUNT_GAME_PROGRAM, "--headless", "--scene", "MyStuntMobile", "--level", "0", "--car", "0",
             "--mode", "2", "--seconds", "0.034", "--report-startup", "--data-dir", dir},
            "startup: first physics step");
        if (!times.sawMark || times.exitStatus != 0)
        {
            state.SkipWithError("the game program did not reach its first physics step and exit cleanly");
            break;
        }
        state.SetIterationTime(times.toMark);
        toExit += times.toExit;
    }
    state.counters["to_exit_ms"] =
        benchmark::Counter(toExit * 1000.0 / static_cast<double>(std::max(run, 1)));
}
BENCHMARK(BM_HeadlessStartToFirstPhysicsStep)->Unit(benchmark::kMillisecond)->Iterations(10)->UseManualTime();

} // namespace
