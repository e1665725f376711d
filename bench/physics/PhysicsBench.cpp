// Physics host benchmarks: ray casts against a level-sized triangle mesh, and one fixed step of a body
// with four wheel colliders on that mesh.

#include "host/physics/WheelRig.h" // tests/host/physics

#include "host/core/Clock.h"
#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/core/World.h"
#include "host/core/math/Random.h"
#include "host/physics/BoxCollider.h"
#include "host/physics/MeshCollider.h"
#include "host/physics/PhysicsScene.h"
#include "host/physics/Rigidbody.h"
#include "host/physics/WheelCollider.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace host::test
{
namespace
{

// 200 m x 200 m of gently waving ground, 158 x 158 cells: 49,928 triangles.
constexpr float kLevelSize = 200.0f;
// A cell is 200 / 158, or about 1.27 m, wide.
constexpr int kLevelCells = 158;

void BM_RaycastDownOntoLevelMesh(benchmark::State& state)
{
    SetLogEchoLevel(LogLevel::Error);
    PhysicsWorld world;
    AddGroundMesh(world, kLevelSize, kLevelCells, 1.5f);
    Random random(7);
    // The origins are drawn before the loop, so the random generator is not timed. The fixed seed
    // repeats the same rays on each run.
    std::vector<Vector3> origins(1024);
    for (Vector3& o : origins)
        o = {random.Range(-95.0f, 95.0f), 10.0f, random.Range(-95.0f, 95.0f)};
    std::size_t i = 0;
    std::size_t hits = 0;
    QueryHit hit;
    for (auto _ : state)
    {
        // The rays start at a height of 10 m and are 20 m long, so they reach down to -10 m.
        // Counting the hits also makes the loop use the result.
        hits += world.Raycast(origins[i++ & 1023], {0, -1, 0}, 20.0f, hit) ? 1 : 0;
        benchmark::DoNotOptimize(hit);
    }
    state.SetItemsProcessed(state.iterations());
    // The share of casts that struck something. A value below 1 means that the timing mixes misses
    // with hits.
    state.counters["hitRate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastDownOntoLevelMesh);

void BM_RaycastAcrossLevelMesh(benchmark::State& state)
{
    // Long, grazing rays (camera and line-of-sight checks) cross many cells of the mesh.
    SetLogEchoLevel(LogLevel::Error);
    PhysicsWorld world;
    AddGroundMesh(world, kLevelSize, kLevelCells, 1.5f);
    Random random(11);
    std::vector<Vector3> origins(1024);
    std::vector<Vector3> directions(1024);
    for (std::size_t k = 0; k < origins.size(); ++k)
    {
        origins[k] = {random.Range(-90.0f, 90.0f), 3.0f, random.Range(-90.0f, 90.0f)};
        // The small downward part makes the ray graze the ground. With a horizontal part of length
        // 1 it falls about 5 cm per metre, so from 3 m up it reaches height 0 after some 60 m,
        // within the 100 m limit. Being non-zero, it also ensures that there is a vector to
        // normalise, even if both random parts come out as 0.
        directions[k] = Vector3{random.Range(-1.0f, 1.0f), -0.05f, random.Range(-1.0f, 1.0f)}.Normalized();
    }
    std::size_t i = 0;
    QueryHit hit;
    for (auto _ : state)
    {
        const std::size_t k = i++ & 1023;
        benchmark::DoNotOptimize(world.Raycast(origins[k], directions[k], 100.0f, hit));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RaycastAcrossLevelMesh);

void BM_FixedStepFourWheelBodyOnLevelMesh(benchmark::State& state)
{
    SetLogEchoLevel(LogLevel::Error);
    PhysicsWorld world;
    AddGroundMesh(world, kLevelSize, kLevelCells, 0.3f);
    const WheelRig rig = WheelRig::Build(world, {0, 1.0f, -80.0f});
    rig.SetMotorTorque(world, 200.0f);
    // 50 steps of 0.02 s let the body drop and settle for one simulated second, so the landing is
    // not part of the measurement.
    for (int i = 0; i < 50; ++i)
        world.Step(0.02f);
    int steps = 0;
    for (auto _ : state)
    {
        // Keep it on the level: drive back to the start every 40 s of simulated time.
        if (++steps % 2000 == 0)
            world.SetBodyPose(rig.body, {0, 1.0f, -80.0f}, Quaternion::Identity());
        // The pose reset above falls inside the timed loop, but at once per 2,000 steps it hardly
        // moves the average.
        world.Step(0.02f);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FixedStepFourWheelBodyOnLevelMesh);

void BM_SceneFixedStepCarOnLevelMesh(benchmark::State& state)
{
    // The same car as components: sync of transforms and layers, the step, write-back and dispatch.
    SetLogEchoLevel(LogLevel::Error);
    World world(std::make_unique<VirtualClock>());
    // Declared after the world it refers to, so it is destroyed first.
    PhysicsScene scene(world);
    GameObject& ground = world.CreateObject("Ground");
    // The height stays within 0.3 m of zero, which keeps the slopes gentle enough for the car to
    // keep rolling.
    ground.AddComponent<MeshCollider>().SetSharedMesh(CollisionMesh::Grid(
        kLevelSize, kLevelSize, kLevelCells, kLevelCells,
        [](float x, float z) { return 0.3f * std::sin(x * 0.15f) * std::cos(z * 0.11f); }));
    GameObject& car = world.CreateObject("Car");
    // The wheel mounts start 1 m up, while radius and suspension reach 0.35 + 0.3 = 0.65 m below
    // them. The car therefore begins in the air and needs the warm-up frames to land.
    car.GetTransform().SetPosition({0, 1, -80});
    car.AddComponent<Rigidbody>().SetMass(1000.0f);
    GameObject& chassis = world.CreateObject("Chassis", &car);
    chassis.GetTransform().SetLocalPosition({0, 0.3f, 0});
    // The box and the wheels are on child objects without a Rigidbody of their own, so they belong
    // to the body on the car's root.
    chassis.AddComponent<BoxCollider>().SetSize({1.8f, 0.5f, 4.0f});
    // Places one wheel at each corner, 2.8 m apart lengthwise and 1.6 m across. All four get the
    // motor torque.
    for (float z : {1.4f, -1.4f})
        for (float x : {-0.8f, 0.8f})
        {
            GameObject& w = world.CreateObject("Wheel", &car);
            w.GetTransform().SetLocalPosition({x, 0, z});
            auto& wheel = w.AddComponent<WheelCollider>();
            wheel.SetRadius(0.35f);
            wheel.SetSuspensionDistance(0.3f);
            wheel.SetMotorTorque(200.0f);
        }
    // Whole frames here, unlike the timed loop, so that the new components are started before
    // measuring; they also give the car one second to settle.
    for (int i = 0; i < 50; ++i)
        world.RunFrame(0.02f);
    int steps = 0;
    for (auto _ : state)
    {
        // Moves the transform and not the physics body, so the step that follows also has to carry
        // the new pose across.
        if (++steps % 2000 == 0)
            car.GetTransform().SetPositionAndRotation({0, 1, -80}, Quaternion::Identity());
        // Called directly, so the time covers the scene's fixed step without the rest of a world
        // frame.
        scene.FixedStep(world, 0.02f);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SceneFixedStepCarOnLevelMesh);

} // namespace
} // namespace host::test
