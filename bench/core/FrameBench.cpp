// One frame of a world with many active objects, each carrying one updating component.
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

void BM_FrameWithUpdatingObjects(benchmark::State& state)
{
    const auto count = static_cast<int>(state.range(0));
    host::World world;
    for (int i = 0; i < count; ++i)
        world.CreateObject("spinner").AddComponent<Spinner>();
    world.RunFrame(1.0f / 60.0f); // runs the Start calls
    for (auto _ : state)
        world.RunFrame(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["ns_per_object"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithUpdatingObjects)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
