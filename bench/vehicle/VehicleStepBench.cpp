// ns per car per physics step: the player car (VehicleController on the host's wheel colliders)
// driving circles on a level-sized triangle mesh, against Bullet's own ray-cast vehicle driving the
// same chassis on the same mesh. Run both in one binary so the ratio compares like with like:
//   bench_vehicle --benchmark_counters_tabular=true

#include "BulletReferenceVehicle.h"
#include "VehicleTestRig.h"

#include "host/physics/CollisionMesh.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace
{

constexpr float kStep = 0.02f;

std::shared_ptr<host::CollisionMesh> LevelMesh()
{
    // 400 m square, 160 x 160 cells: 51200 triangles, gently rolling so the suspension works.
    return host::CollisionMesh::Grid(400.0f, 400.0f, 160, 160,
                                     [](float x, float z)
                                     { return 0.05f * std::sin(x * 0.2f) * std::cos(z * 0.2f); });
}

void BM_PlayerCarStep(benchmark::State& state)
{
    Kestrel::test::VehicleTestRig rig;
    rig.AddGroundMesh(LevelMesh());
    Kestrel::VehicleSettings settings;
    settings.maxDriveForce = 3500.0f;
    settings.maxSpeedForward = 12.0f;
    // Visual wheels follow the suspension inside the step, as Bullet's vehicle places its wheels:
    // both sides then do the same work per step (no extra ray per wheel for drawing).
    settings.wheelUpdateRate = Kestrel::UpdateRate::PerPhysicsStep;
    settings.wheelPositionMode = Kestrel::PositionMode::Fast;
    Kestrel::VehicleController& car = rig.AddCar(settings, {0.0f, 0.3f, 0.0f});
    car.throttleInput = 0.6f;
    car.steerInput = 0.3f;
    rig.Simulate(2.0f);
    for (auto _ : state)
    {
        car.throttleInput = 0.6f;
        car.steerInput = 0.3f;
        rig.Step();
    }
    state.counters["speed_mps"] = car.speed();
    state.counters["ns_per_car_step"] = benchmark::Counter(
        static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlayerCarStep)->Unit(benchmark::kMicrosecond);

void BM_BulletRaycastVehicleStep(benchmark::State& state)
{
    const auto mesh = LevelMesh();
    bench::BulletReferenceVehicle vehicle(*mesh, {});
    vehicle.SetInputs(2000.0f, 10.0f);
    for (int i = 0; i < 100; ++i)
        vehicle.Step(kStep);
    for (auto _ : state)
        vehicle.Step(kStep);
    state.counters["speed_mps"] = vehicle.Speed();
    state.counters["ns_per_car_step"] = benchmark::Counter(
        static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BulletRaycastVehicleStep)->Unit(benchmark::kMicrosecond);

// The host's share: the same car and world with the controller switched off (suspension rays, wheel
// probes, body step, transform sync), so the controller's own cost is the difference to the first.
void BM_HostWheelsOnlyStep(benchmark::State& state)
{
    Kestrel::test::VehicleTestRig rig;
    rig.AddGroundMesh(LevelMesh());
    Kestrel::VehicleSettings settings;
    settings.wheelUpdateRate = Kestrel::UpdateRate::PerPhysicsStep;
    settings.wheelPositionMode = Kestrel::PositionMode::Fast;
    Kestrel::VehicleController& car = rig.AddCar(settings, {0.0f, 0.3f, 0.0f});
    car.SetEnabled(false);
    rig.Simulate(2.0f);
    for (auto _ : state)
        rig.Step();
}
BENCHMARK(BM_HostWheelsOnlyStep)->Unit(benchmark::kMicrosecond);

} // namespace
