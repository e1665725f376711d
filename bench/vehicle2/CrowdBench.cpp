// Cost of a crowd of the second family's AI vehicles lapping the vehicle lab's waypoint ring on its
// triangle-mesh ground, per frame of one 20 ms physics step, against Bullet's ray-cast vehicle
// crowd in the same binary. The split comes from runs that switch parts off: bodies only (the
// world step), the wheel casts alone, the family's code without the chase driver, and everything.
// BM_FamilyCrowd also splits its frames by the clock: step_ai_ms is the physics step with the chase
// drivers (the components' fixed updates, fixed_ms, and the world's step, world_ms), frame_ms the
// frame work after it; the Time column is the whole frame.
//   taskset -c 14 bench_vehicle2_crowd --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include "BulletReferenceVehicle.h"
#include "FramePhaseTimer.h"

#include "scenes/VehicleLabScene.h"

#include "vehicle2/FollowAI.h"
#include "vehicle2/GlobalControl.h"
#include "vehicle2/VehicleParent.h"
#include "vehicle2/Wheel.h"

#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/physics/Collider.h"
#include "host/physics/CollisionMesh.h"
#include "host/physics/PhysicsScene.h"
#include "host/physics/Rigidbody.h"
#include "host/ui/Input.h"
#include "host/ui/InputRig.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <span>
#include <vector>

namespace
{

enum class Part
{
    Everything,
    NoDriver,
    BodiesOnly,
};

struct CrowdWorld
{
    explicit CrowdWorld(int count)
    {
        host::SetLogEchoLevel(host::LogLevel::Error);
        world.AddSystem(&input);
        previous = host::Input();
        host::SetInput(&input);
        phases.Before(world);
        physics = std::make_unique<host::PhysicsScene>(world);
        phases.After(world);
        scenes::BuildVehicleLab(world, 0, count);
        world.FindObjectsOfType(drivers);
    }
    ~CrowdWorld()
    {
        world.DestroyAllObjects();
        phases.Remove(world);
        world.RemoveSystem(&input);
        physics.reset();
        host::SetInput(previous);
    }
    void Keep(Part part)
    {
        for (FollowAI* ai : drivers)
        {
            host::GameObject& root = ai->GetGameObject();
            if (part == Part::NoDriver)
            {
                ai->SetEnabled(false);
                VehicleParent& vp = *root.GetComponent<VehicleParent>();
                vp.SetAccel(0.5f);
                vp.SetSteer(0.3f);
            }
            else if (part == Part::BodiesOnly)
                DisableAllButBodies(root);
        }
    }
    static void DisableAllButBodies(host::GameObject& o)
    {
        for (const auto& c : o.Components())
            if (dynamic_cast<host::Rigidbody*>(c.get()) == nullptr && dynamic_cast<host::Collider*>(c.get()) == nullptr)
                c->SetEnabled(false);
        for (host::GameObject* child : o.Children())
            DisableAllButBodies(*child);
    }
    host::World world;
    host::InputRig input;
    host::InputRig* previous = nullptr;
    std::unique_ptr<host::PhysicsScene> physics;
    std::vector<FollowAI*> drivers;
    bench::FramePhaseTimer phases;
};

void Report(benchmark::State& state, int count)
{
    state.counters["vehicles"] = count;
    state.counters["s_per_vehicle"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void RunCrowd(benchmark::State& state, Part part)
{
    const int count = static_cast<int>(state.range(0));
    CrowdWorld crowd(count);
    crowd.Keep(part);
    for (int i = 0; i < 100; ++i) // settle and get going
        crowd.world.RunFrame(0.02f);
    crowd.phases.Reset();
    for (auto _ : state)
        crowd.world.RunFrame(0.02f);
    const double frames = static_cast<double>(state.iterations());
    state.counters["fixed_ms"] = crowd.phases.fixedUpdates * 1e3 / frames;
    state.counters["world_ms"] = crowd.phases.worldStep * 1e3 / frames;
    state.counters["step_ai_ms"] = (crowd.phases.fixedUpdates + crowd.phases.worldStep) * 1e3 / frames;
    state.counters["frame_ms"] = crowd.phases.frameWork * 1e3 / frames;
    float speed = 0.0f;
    for (FollowAI* ai : crowd.drivers)
        speed += ai->GetGameObject().GetComponent<host::Rigidbody>()->Velocity().Magnitude();
    state.counters["mean_speed_mps"] = crowd.drivers.empty() ? 0.0 : speed / static_cast<float>(crowd.drivers.size());
    Report(state, count);
}

void BM_FamilyCrowd(benchmark::State& state) { RunCrowd(state, Part::Everything); }
void BM_FamilyCrowdNoDriver(benchmark::State& state) { RunCrowd(state, Part::NoDriver); }
void BM_FamilyCrowdBodiesOnly(benchmark::State& state) { RunCrowd(state, Part::BodiesOnly); }

// The wheel casts of the crowd alone: four all-hits rays per vehicle against the lab's ground, past
// the vehicle's own body, as the wheels make them.
void BM_FamilyCrowdWheelCasts(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    CrowdWorld crowd(count);
    for (int i = 0; i < 50; ++i)
        crowd.world.RunFrame(0.02f);
    struct Cast
    {
        host::Vector3 origin;
        const host::Rigidbody* body;
    };
    std::vector<Cast> casts;
    for (FollowAI* ai : crowd.drivers)
        for (const host::Handle<Wheel>& w : ai->GetGameObject().GetComponent<VehicleParent>()->wheels)
            casts.push_back({w.Get()->GetTransform().Position() + host::Vector3(0.0f, 0.5f, 0.0f), w.Get()->rb});
    std::array<host::RaycastHit, 8> hits{};
    int found = 0;
    for (auto _ : state)
        for (const Cast& c : casts)
            found += crowd.physics->RaycastNonAlloc(c.origin, host::Vector3::Down(), std::span(hits), 1.5f,
                                                    GlobalControl::wheelCastMaskStatic, c.body);
    benchmark::DoNotOptimize(found);
    Report(state, count);
}

void BM_BulletRaycastVehicleCrowd(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const auto ground = host::CollisionMesh::Grid(600.0f, 600.0f, 40, 40, [](float, float) { return 0.0f; });
    bench::ReferenceChassis car; // car-sized, 1200 kg, circling on full lock
    car.mass = 1200.0f;
    car.halfExtents[0] = 0.85f;
    car.boxCenterY = 0.75f;
    car.wheelX = 0.78f;
    car.wheelZ = 1.3f;
    car.wheelRadius = 0.35f;
    bench::BulletReferenceVehicle crowd(*ground, car, bench::BulletReferenceVehicle::GridOrigins(count, 9.0f));
    crowd.SetInputs(1800.0f, 14.3f);
    for (int i = 0; i < 100; ++i)
        crowd.Step(0.02f);
    for (auto _ : state)
        crowd.Step(0.02f);
    state.counters["mean_speed_mps"] = crowd.MeanSpeed();
    Report(state, count);
}

void Sizes(benchmark::internal::Benchmark* b)
{
    for (int n : {100, 400, 800, 1000})
        b->Arg(n);
    b->Unit(benchmark::kMillisecond);
}

// A crowd changes as it runs: resting bodies fall asleep about two seconds after they settle, and
// driving ones gather speed and spread out. A run of as many iterations as fit a time measured a small
// crowd over thousands of frames (asleep, or at speed) and a large one over a few dozen: every size is
// timed over the same 150 frames after its spawn and settling instead.
void SameFrames(benchmark::internal::Benchmark* b)
{
    Sizes(b);
    b->Iterations(150);
}

BENCHMARK(BM_FamilyCrowd)->Apply(SameFrames);
BENCHMARK(BM_FamilyCrowdNoDriver)->Apply(SameFrames);
BENCHMARK(BM_FamilyCrowdBodiesOnly)->Apply(SameFrames);
BENCHMARK(BM_FamilyCrowdWheelCasts)->Apply(Sizes);
BENCHMARK(BM_BulletRaycastVehicleCrowd)->Apply(Sizes);

} // namespace
