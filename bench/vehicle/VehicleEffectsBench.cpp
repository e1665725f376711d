// The player car's damage and tire effects, in release:
//   bench_vehicle_effects --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
// BM_DentDensestCarMesh: one impact's dent of the densest visual mesh of the eight shipped cars
// (vertices moved, normals and bounds recomputed), as each impact does for every listed mesh.
// BM_CarImpactDeformation: the same for everything one impact dents on a car: shell, cabin and the
// chassis collider's vertices (the collider's rebuild happens later, in the frame).
// BM_PlayerCarStepContactsAndTireData/0 and /1: the player car's physics step as BM_PlayerCarStep
// (bench_vehicle) runs it, without and with the contact processing and extended tire data that the
// damage and tire effects switch on.
// BM_TireEffectsFourWheels: one frame of marks and dust of a car's four wheels on a ground that
// marks and dusts wherever a tire presses, with the marks mesh upload.

#include "VehicleTestRig.h"

#include "content/CarModel.h"
#include "game/AssetPaths.h"
#include "game/data/CarFile.h"
#include "scenes/CarVisuals.h"

#include "host/core/GameObject.h"
#include "host/core/math/Random.h"
#include "host/physics/CollisionMesh.h"
#include "host/physics/MeshCollider.h"
#include "host/render/Mesh.h"
#include "host/render/ParticleEffect.h"
#include "vehicle/GroundMaterialManager.h"
#include "vehicle/TireMarksRenderer.h"
#include "vehicle/TireParticleEmitter.h"
#include "vehicle/VehicleDamage.h"
#include "vehicle/VehicleTireEffects.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

namespace
{

using host::Vector3;

// The shell and cabin of the shipped car whose shell has the most vertices.
content::CarMeshes DensestCarMeshes()
{
    content::CarMeshes densest;
    for (int i = 0; i < 8; ++i)
    {
        std::string error;
        const auto car = game::LoadCarFile(game::CarsDir() / ("car" + std::to_string(i) + ".json"), i, error);
        if (!car)
            continue;
        float groundY = 0.0f;
        content::CarMeshes meshes = content::BuildCarMeshes(scenes::CarStyleFor(*car, groundY));
        if (!densest.body || meshes.body->VertexCount() > densest.body->VertexCount())
            densest = meshes;
    }
    return densest;
}

struct DentBench
{
    Kestrel::test::VehicleTestRig rig;
    Kestrel::VehicleDamage damage;
    host::GameObject* object = nullptr;
    // A hit on the front corner at 20 m/s, in world space (the object sits at the origin).
    Vector3 point{0.7f, 0.6f, 2.0f};
    Vector3 velocity = Vector3{-0.2f, 0.0f, -1.0f}.Normalized() * (20.0f * 0.02f);

    DentBench() { object = &rig.World().CreateObject("Car"); }
    float Dent(host::Mesh& mesh, const std::vector<Vector3>& original)
    {
        const float moved =
            damage.DeformMesh(mesh.EditVertices(), original, object->GetTransform(), point, velocity);
        mesh.RecalculateNormals();
        mesh.RecalculateBounds();
        return moved;
    }
};

void BM_DentDensestCarMesh(benchmark::State& state)
{
    DentBench bench;
    const content::CarMeshes meshes = DensestCarMeshes();
    host::Mesh& shell = *meshes.body;
    const std::vector<Vector3> original = shell.Vertices();
    for (auto _ : state)
        benchmark::DoNotOptimize(bench.Dent(shell, original));
    state.counters["vertices"] = static_cast<double>(shell.VertexCount());
}
BENCHMARK(BM_DentDensestCarMesh)->Unit(benchmark::kMicrosecond);

void BM_CarImpactDeformation(benchmark::State& state)
{
    DentBench bench;
    const content::CarMeshes meshes = DensestCarMeshes();
    const std::vector<Vector3> shellOriginal = meshes.body->Vertices();
    const std::vector<Vector3> cabinOriginal = meshes.cabin->Vertices();
    const int cells[3] = {5, 2, 10};
    const auto chassis = host::CollisionMesh::Box({0.0f, 0.63f, 0.0f}, {1.8f, 0.7f, 4.0f}, cells);
    std::vector<Vector3> collider = chassis->vertices;
    for (auto _ : state)
    {
        float sum = bench.Dent(*meshes.body, shellOriginal) + bench.Dent(*meshes.cabin, cabinOriginal);
        sum += bench.damage.DeformMesh(collider, chassis->vertices, bench.object->GetTransform(), bench.point,
                                       bench.velocity);
        benchmark::DoNotOptimize(sum);
    }
    state.counters["vertices"] =
        static_cast<double>(meshes.body->VertexCount() + meshes.cabin->VertexCount()) +
        static_cast<double>(collider.size());
}
BENCHMARK(BM_CarImpactDeformation)->Unit(benchmark::kMicrosecond);

void BM_PlayerCarStepContactsAndTireData(benchmark::State& state)
{
    Kestrel::test::VehicleTestRig rig;
    rig.AddGroundMesh(host::CollisionMesh::Grid(400.0f, 400.0f, 160, 160,
                                                [](float x, float z)
                                                { return 0.05f * std::sin(x * 0.2f) * std::cos(z * 0.2f); }));
    Kestrel::VehicleSettings settings;
    settings.maxDriveForce = 3500.0f;
    settings.maxSpeedForward = 12.0f;
    settings.wheelUpdateRate = Kestrel::UpdateRate::PerPhysicsStep;
    settings.wheelPositionMode = Kestrel::PositionMode::Fast;
    settings.processContacts = state.range(0) != 0;
    settings.computeExtendedTireData = state.range(0) != 0;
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
}
BENCHMARK(BM_PlayerCarStepContactsAndTireData)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_TireEffectsFourWheels(benchmark::State& state)
{
    host::SetGlobalSeed(3);
    Kestrel::test::VehicleTestRig rig;
    rig.AddGround();
    host::GameObject& grounds = rig.World().CreateObject("Grounds");
    auto& manager = grounds.AddComponent<Kestrel::GroundMaterialManager>();
    // Marks and dust wherever a tire presses, so every wheel takes the whole path each frame.
    auto& marks = rig.World().CreateObject("Marks").AddComponent<Kestrel::TireMarksRenderer>();
    marks.mode = Kestrel::TireMarksRenderer::Mode::PressureOnly;
    host::GameObject& smoke = rig.World().CreateObject("Smoke");
    smoke.AddComponent<host::ParticleEffect>();
    auto& emitter = smoke.AddComponent<Kestrel::TireParticleEmitter>();
    emitter.mode = Kestrel::TireParticleEmitter::Mode::PressureAndVelocity;
    Kestrel::GroundMaterial entry; // the rig's ground has no physics material
    entry.marksRenderer = host::Handle<host::Component>(&marks);
    entry.particleEmitter = host::Handle<host::Component>(&emitter);
    manager.groundMaterials.push_back(entry);

    Kestrel::VehicleSettings settings;
    Kestrel::VehicleController& car = rig.AddCar(settings);
    auto& effects = rig.CarRoot().AddComponent<Kestrel::VehicleTireEffects>();
    effects.SetEnabled(false); // driven by hand below, so only its own work is timed
    // A car driving round in circles.
    car.throttleInput = 1.0f;
    car.steerInput = 1.0f;
    rig.Simulate(3.0f);
    for (auto _ : state)
    {
        state.PauseTiming();
        rig.Step();
        state.ResumeTiming();
        effects.UpdateEffects(0.02f);
        marks.Upload();
    }
    state.counters["marks"] = static_cast<double>(marks.markCount());
    state.counters["particles"] =
        static_cast<double>(smoke.GetComponent<host::ParticleEffect>()->ParticleCount());
    state.counters["speed_mps"] = car.speed();
}
BENCHMARK(BM_TireEffectsFourWheels)->Unit(benchmark::kMicrosecond);

} // namespace
