// Time per vehicle per frame of one physics step for the second family at N = 1, 100 and 1000 cars
// (hard colliders on, driving circles on flat ground, held near 12 m/s), beside Bullet's own ray-cast
// vehicle at the same N and speed in one world. BM_FamilyStep splits its frames by the clock (FramePhaseTimer): the physics
// step (physics_us: the vehicles' fixed updates, fixed_us, plus the world's step, world_us) is what
// compares with Bullet's vehicle, which draws nothing; frame_us is the frame work after it (the
// Update and LateUpdate of wheels' looks, linkage, marks, particles, lamps); whole_frame is all of it.
// BM_FamilyWorldOnly (vehicle components off) and BM_FamilyCastsOnly (the wheel casts alone) split
// the step further. Run pinned, with repetitions:
//   taskset -c 13 bench_vehicle2 --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
//       --benchmark_counters_tabular=true   (one line)

#include "BulletReferenceVehicle.h"
#include "FamilyCrowd.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace
{
using bench::FamilyCrowd;
constexpr float kStep = bench::kCrowdStep;
constexpr float kSpacing = bench::kCrowdSpacing;
constexpr float kCruise = bench::kCrowdCruise;

void PerVehicle(benchmark::State& state, double vehicles)
{
    state.counters["whole_frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * vehicles,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Microseconds per vehicle per frame of the seconds a phase took over the run.
void Phase(benchmark::State& state, const char* name, double seconds, double vehicles)
{
    state.counters[name] = seconds * 1e6 / (static_cast<double>(state.iterations()) * vehicles);
}

void BM_FamilyStep(benchmark::State& state)
{
    FamilyCrowd crowd(static_cast<int>(state.range(0)));
    crowd.phases.Reset();
    for (auto _ : state)
        crowd.Step();
    state.counters["speed_mps"] = crowd.MeanSpeed();
    const auto n = static_cast<double>(state.range(0));
    const bench::FramePhaseTimer& t = crowd.phases;
    Phase(state, "fixed_us", t.fixedUpdates, n);
    Phase(state, "world_us", t.worldStep, n);
    Phase(state, "physics_us", t.fixedUpdates + t.worldStep, n);
    Phase(state, "frame_us", t.frameWork, n);
    PerVehicle(state, n);
}

void BM_FamilyWorldOnly(benchmark::State& state)
{
    FamilyCrowd crowd(static_cast<int>(state.range(0)));
    crowd.FamilyOff();
    for (auto _ : state)
        crowd.Step();
    PerVehicle(state, static_cast<double>(state.range(0)));
}

void BM_FamilyCastsOnly(benchmark::State& state)
{
    FamilyCrowd crowd(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(crowd.CastAll());
    PerVehicle(state, static_cast<double>(state.range(0)));
}

void BM_BulletRaycastVehicle(benchmark::State& state)
{
    // The same kind of car (1200 kg, 0.35 m wheels) circling at the family's cruising speed on flat
    // ground as large as the grid.
    const int count = static_cast<int>(state.range(0));
    const auto ground = host::CollisionMesh::Grid(1200.0f, 1200.0f, 12, 12, [](float, float) { return 0.0f; });
    bench::ReferenceChassis car;
    car.mass = 1200.0f;
    car.halfExtents[0] = 0.85f;
    car.halfExtents[1] = 0.25f;
    car.wheelX = 0.78f;
    car.wheelZ = 1.3f;
    car.wheelRadius = 0.35f;
    bench::BulletReferenceVehicle crowd(*ground, car, bench::BulletReferenceVehicle::GridOrigins(count, kSpacing));
    crowd.SetInputs(3000.0f, 17.0f);
    crowd.SetCruiseSpeed(kCruise);
    // Measured at cruising speed, as the family is: a large fleet is still gathering speed after
    // the hundred steps a single car needs.
    for (int i = 0; i < 1000 && (i < 100 || crowd.MeanSpeed() < kCruise - 0.5f); ++i)
        crowd.Step(kStep);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        crowd.Step(kStep);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["speed_mps"] = crowd.MeanSpeed();
    // Bullet's vehicle has no frame work: its whole step is its physics step.
    Phase(state, "physics_us", seconds, static_cast<double>(state.range(0)));
    PerVehicle(state, static_cast<double>(state.range(0)));
}

BENCHMARK(BM_FamilyStep)->Arg(1)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FamilyWorldOnly)->Arg(1)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FamilyCastsOnly)->Arg(1)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BulletRaycastVehicle)->Arg(1)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
