// One frame of a world with many active objects: each carrying one updating component, and the same
// with five further components that only hold data and a child whose world pose the update reads
// (the shape of a vehicle's parts, where most components are settings and mounts).
#include "host/core/Transform.h"
#include "host/core/World.h"

#include <benchmark/benchmark.h>

namespace
{

class Spinner : public host::ComponentOf<Spinner>
{
public:
    float angle = 0.0f;
    float speed = 90.0f; // (degrees/s)
    void Update() override { angle += speed * GetWorld().GetTime().deltaTime; }
};

class Settings : public host::ComponentOf<Settings>
{
public:
    float values[8] = {};
};

class MountReader : public host::ComponentOf<MountReader>
{
public:
    const host::Transform* mount = nullptr;
    host::Vector3 seen;
    void Update() override { seen = mount->Position() + mount->Up(); }
};

void PerObject(benchmark::State& state, int count)
{
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["ns_per_object"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_FrameWithUpdatingObjects(benchmark::State& state)
{
    const auto count = static_cast<int>(state.range(0));
    host::World world;
    for (int i = 0; i < count; ++i)
        world.CreateObject("spinner").AddComponent<Spinner>();
    world.RunFrame(1.0f / 60.0f); // runs the Start calls
    for (auto _ : state)
        world.RunFrame(1.0f / 60.0f);
    PerObject(state, count);
}
BENCHMARK(BM_FrameWithUpdatingObjects)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FrameWithSettingsAndMounts(benchmark::State& state)
{
    const auto count = static_cast<int>(state.range(0));
    host::World world;
    for (int i = 0; i < count; ++i)
    {
        host::GameObject& body = world.CreateObject("body");
        body.GetTransform().SetLocalPosition({static_cast<float>(i), 0.0f, 0.0f});
        host::GameObject& arm = world.CreateObject("arm", &body);
        arm.GetTransform().SetLocalRotation(host::Quaternion::Euler({0.0f, 30.0f, 0.0f}));
        host::GameObject& mount = world.CreateObject("mount", &arm);
        mount.GetTransform().SetLocalPosition({0.8f, -0.3f, 1.2f});
        for (int k = 0; k < 5; ++k)
            body.AddComponent<Settings>();
        body.AddComponent<MountReader>().mount = &mount.GetTransform();
    }
    world.RunFrame(1.0f / 60.0f);
    for (auto _ : state)
        world.RunFrame(1.0f / 60.0f);
    PerObject(state, count);
}
BENCHMARK(BM_FrameWithSettingsAndMounts)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
