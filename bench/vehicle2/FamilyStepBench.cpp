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
#include "FramePhaseTimer.h"

#include "vehicle2/GlobalControl.h"
#include "vehicle2/GroundSurface.h"
#include "vehicle2/Suspension.h"
#include "vehicle2/VehicleBuilder.h"
#include "vehicle2/VehicleFile.h"
#include "vehicle2/VehicleParent.h"
#include "vehicle2/Wheel.h"

#include "game/AssetPaths.h"

#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/core/Scene.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/physics/BoxCollider.h"
#include "host/physics/Collider.h"
#include "host/physics/PhysicsScene.h"
#include "host/physics/Rigidbody.h"
#include "host/ui/Input.h"
#include "host/ui/InputRig.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cmath>
#include <span>

namespace
{
constexpr float kStep = 0.02f;
constexpr float kSpacing = 30.0f; // (m) between vehicles on the grid: their circles do not meet
constexpr float kCruise = 12.0f;  // (m/s) as Bullet's vehicles below

class FamilyCrowd
{
public:
    explicit FamilyCrowd(int count)
    {
        host::SetLogEchoLevel(host::LogLevel::Error);
        m_world.AddSystem(&m_input);
        host::SetInput(&m_input);
        phases.Before(m_world);
        // Ten colliders a car (body parts and the hard rim and compress colliders).
        host::PhysicsWorldSettings capacity;
        capacity.maxBodies = 1100;
        capacity.maxColliders = 12000;
        capacity.maxContactPairs = 8192;
        capacity.maxContactPoints = 32768;
        m_physics = std::make_unique<host::PhysicsScene>(m_world, capacity);
        phases.After(m_world);
        (void)m_catalogue.Add("Bench", 1, [](host::World&) {});
        m_world.SetCatalogue(&m_catalogue);
        (void)m_world.LoadSceneNow("Bench");
        host::GameObject& ground = m_world.CreateObject("Ground");
        auto& box = ground.AddComponent<host::BoxCollider>();
        box.SetSize({2000.0f, 1.0f, 2000.0f});
        box.SetCenter({0.0f, -0.5f, 0.0f});
        host::GameObject& settings = m_world.CreateObject("Vehicle Settings");
        settings.AddComponent<GlobalControl>();
        settings.AddComponent<GroundSurfaceMaster>().surfaceTypes.push_back(GroundSurface{});
        std::string error;
        std::optional<VehicleFile> car =
            LoadVehicleFile(game::AssetsRoot() / "vehicles2" / "car.json", error);
        if (!car)
        {
            host::LogError(error);
            return;
        }
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
        for (int i = 0; i < count; ++i)
            m_roots.push_back(&BuildVehicle(m_world, *car, nullptr,
                                            {(static_cast<float>(i % side) - side * 0.5f) * kSpacing, 0.3f,
                                             (static_cast<float>(i / side) - side * 0.5f) * kSpacing},
                                            host::Quaternion::Identity()));
        m_input.SetAxis("Vertical", 0.6f);
        m_input.SetAxis("Horizontal", 0.3f);
        if (!m_roots.empty())
            m_lead = m_roots.front()->GetComponent<VehicleParent>();
        Step(250); // settled and cruising
    }
    ~FamilyCrowd()
    {
        m_world.DestroyAllObjects();
        phases.Remove(m_world);
        m_world.RemoveSystem(&m_input);
        m_physics.reset();
        host::SetInput(nullptr);
    }

    // Frames of one step each. Every car starts alike on flat ground and hears the same pedal, so one
    // car's speed holds them all near the cruising speed Bullet's vehicles are held at.
    void Step(int n = 1)
    {
        for (int i = 0; i < n; ++i)
        {
            m_world.RunFrame(kStep);
            if (m_lead != nullptr)
                m_input.SetAxis("Vertical", m_lead->velMag < kCruise ? 0.6f : 0.0f);
        }
    }

    // Switches every component of the vehicles off but bodies and colliders: what is left is the world.
    void FamilyOff()
    {
        for (host::GameObject* root : m_roots)
            Disable(*root);
    }

    // The wheel casts of one step on their own, as the wheels make them: one all-hits ray per wheel
    // into a reused buffer, past the vehicle's own body.
    int CastAll()
    {
        if (m_mounts.empty())
            for (host::GameObject* root : m_roots)
                for (const host::Handle<Wheel>& w : root->GetComponent<VehicleParent>()->wheels)
                    m_mounts.push_back(w.Get()->suspensionParent);
        int hits = 0;
        for (const Suspension* s : m_mounts)
            hits += m_physics->RaycastNonAlloc(s->maxCompressPoint, s->springDirection, std::span(m_hits), 0.65f,
                                               GlobalControl::wheelCastMaskStatic, s->rb);
        return hits;
    }

    float MeanSpeed() const
    {
        float sum = 0.0f;
        for (const host::GameObject* root : m_roots)
            sum += root->GetComponent<VehicleParent>()->velMag;
        return m_roots.empty() ? 0.0f : sum / static_cast<float>(m_roots.size());
    }

    bench::FramePhaseTimer phases;

private:
    static void Disable(host::GameObject& o)
    {
        for (const auto& c : o.Components())
            if (dynamic_cast<host::Collider*>(c.get()) == nullptr &&
                dynamic_cast<host::Rigidbody*>(c.get()) == nullptr)
                c->SetEnabled(false);
        for (host::GameObject* child : o.Children())
            Disable(*child);
    }

    host::InputRig m_input;
    host::World m_world;
    std::unique_ptr<host::PhysicsScene> m_physics;
    host::SceneCatalogue m_catalogue;
    std::vector<host::GameObject*> m_roots;
    const VehicleParent* m_lead = nullptr;
    std::vector<const Suspension*> m_mounts;
    std::array<host::RaycastHit, Wheel::kMaxHits> m_hits{};
};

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
