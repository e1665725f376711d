// ns per car per physics step for a crowd: N cars (1, 10, 100, 1000) of each vehicle kind on one
// level-sized triangle mesh, each kind in its own world, all kinds in this one binary and run one
// after the other for each N, so their ratios come from the same sitting:
//   bench_vehicle --benchmark_filter=Crowd --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
// A vehicle kind is a row of the table below: a name and a maker of its fleet. A new vehicle family
// joins the comparison with one more row.

#include "BulletReferenceVehicle.h"
#include "VehicleTestRig.h"

#include "host/physics/CollisionMesh.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr float kStep = 0.02f;
constexpr float kSpacing = 30.0f; // (m) between grid origins: circles of neighbours do not cross

// What a benchmark needs of a fleet: one physics step of every car, and a speed to show it drives.
class Fleet
{
public:
    virtual ~Fleet() = default;
    virtual void Step() = 0;
    virtual float FirstCarSpeed() const = 0; // (m/s)
};

struct VehicleKind
{
    const char* name;
    std::function<std::unique_ptr<Fleet>(std::shared_ptr<host::CollisionMesh>,
                                         const std::vector<std::array<float, 2>>&)>
        make;
};

// The player car's family: VehicleController on the host's wheel colliders, one world.
class PlayerFleet final : public Fleet
{
public:
    PlayerFleet(std::shared_ptr<host::CollisionMesh> mesh, const std::vector<std::array<float, 2>>& origins)
    {
        m_rig.AddGroundMesh(std::move(mesh));
        Kestrel::VehicleSettings settings;
        settings.maxDriveForce = 3500.0f;
        settings.maxSpeedForward = 12.0f;
        settings.wheelUpdateRate = Kestrel::UpdateRate::PerPhysicsStep;
        settings.wheelPositionMode = Kestrel::PositionMode::Fast;
        for (const auto& origin : origins)
        {
            Kestrel::VehicleController& car = m_rig.AddCar(settings, {origin[0], 0.3f, origin[1]});
            car.throttleInput = 0.6f;
            car.steerInput = 0.3f;
            m_cars.push_back(&car);
        }
        m_rig.Simulate(2.0f);
    }
    void Step() override { m_rig.Step(); }
    float FirstCarSpeed() const override { return m_cars.front()->speed(); }

private:
    Kestrel::test::VehicleTestRig m_rig;
    std::vector<Kestrel::VehicleController*> m_cars;
};

// Bullet's own ray-cast vehicle on the same chassis.
class BulletFleet final : public Fleet
{
public:
    BulletFleet(std::shared_ptr<host::CollisionMesh> mesh, const std::vector<std::array<float, 2>>& origins)
        : m_mesh(std::move(mesh)), m_vehicles(*m_mesh, {}, origins)
    {
        m_vehicles.SetInputs(2000.0f, 10.0f);
        for (int i = 0; i < 100; ++i)
            m_vehicles.Step(kStep);
    }
    void Step() override { m_vehicles.Step(kStep); }
    float FirstCarSpeed() const override { return m_vehicles.Speed(); }

private:
    std::shared_ptr<host::CollisionMesh> m_mesh; // Bullet reads the triangles in place
    bench::BulletReferenceVehicle m_vehicles;
};

const VehicleKind kKinds[] = {
    {"BulletRaycastVehicle",
     [](auto mesh, const auto& origins) { return std::make_unique<BulletFleet>(std::move(mesh), origins); }},
    {"PlayerCar",
     [](auto mesh, const auto& origins) { return std::make_unique<PlayerFleet>(std::move(mesh), origins); }},
};

// A square grid of count origins around the centre of the mesh.
std::vector<std::array<float, 2>> GridOrigins(int count)
{
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    std::vector<std::array<float, 2>> origins;
    for (int i = 0; i < count; ++i)
        origins.push_back({(static_cast<float>(i % side) - 0.5f * static_cast<float>(side - 1)) * kSpacing,
                           (static_cast<float>(i / side) - 0.5f * static_cast<float>(side - 1)) * kSpacing});
    return origins;
}

std::shared_ptr<host::CollisionMesh> CrowdMesh(int count)
{
    // The same 2.5 m cells as the single-car benchmark, over enough ground for the grid of cars.
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    const float size = std::max(400.0f, static_cast<float>(side) * kSpacing + 100.0f);
    const int cells = static_cast<int>(size / 2.5f);
    return host::CollisionMesh::Grid(size, size, cells, cells,
                                     [](float x, float z)
                                     { return 0.05f * std::sin(x * 0.2f) * std::cos(z * 0.2f); });
}

void BM_Crowd(benchmark::State& state, const VehicleKind* kind)
{
    const int count = static_cast<int>(state.range(0));
    std::unique_ptr<Fleet> fleet = kind->make(CrowdMesh(count), GridOrigins(count));
    for (auto _ : state)
        fleet->Step();
    state.counters["cars"] = count;
    state.counters["speed_mps"] = fleet->FirstCarSpeed();
    state.counters["ns_per_car_step"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// For each crowd size, every kind in turn.
const bool kRegistered = []
{
    for (const int count : {1, 10, 100, 1000})
        for (const VehicleKind& kind : kKinds)
            benchmark::RegisterBenchmark((std::string("BM_Crowd/") + kind.name).c_str(), BM_Crowd, &kind)
                ->Arg(count)
                ->Unit(benchmark::kMicrosecond);
    return true;
}();

} // namespace
