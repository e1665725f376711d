// Frames of the showroom test scene at 1280 x 720: with the GL renderer in a real window (software GL
// under a virtual X server where there is no display), each frame waited for to the end so the time
// is what the driver really takes; and the same frame on the null renderer, the CPU work of a frame
// outside the GL driver (gathering, particles, UI layout, the scene's updates).
//   bench_render [--benchmark_filter=...]

#include "content/Showroom.h"
#include "host/core/Log.h"
#include "host/core/World.h"
#include "host/render/NullRenderer.h"
#include "host/render/QualitySettings.h"
#include "host/render/gl/GlRenderer.h"
#include "host/ui/Input.h"
#include "host/ui/InputRig.h"
#include "host/ui/UiSystem.h"
#include "host/ui/draw/UiDrawSystem.h"
#include "host/window/VirtualDisplay.h"
#include "host/window/Window.h"
#include "host/window/WindowSystem.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{

struct Host
{
    explicit Host(host::Renderer& renderer, host::UiDrawBackend* backend) : uiDraw(backend)
    {
        host::SetInput(&input);
        world.AddSystem(&input);
        world.AddSystem(&renderer);
        world.AddSystem(&ui);
        world.AddSystem(&uiDraw);
        (void)content::BuildShowroom(world);
        this->renderer = &renderer;
    }
    ~Host()
    {
        host::SetInput(nullptr);
        world.RemoveSystem(&uiDraw);
        world.RemoveSystem(&ui);
        world.RemoveSystem(renderer);
        world.RemoveSystem(&input);
    }
    host::World world;
    host::InputRig input;
    host::UiSystem ui;
    host::UiDrawSystem uiDraw;
    host::Renderer* renderer = nullptr;
};

void BM_ShowroomFrameGl(benchmark::State& state)
{
    host::WindowSettings settings;
    settings.vsync = false;
    settings.resizable = false;
    auto window = host::Window::Open(settings);
    auto renderer = window ? host::CreateGlRenderer() : nullptr;
    if (!renderer)
    {
        state.SkipWithError("no window or GL context");
        return;
    }
    (void)host::QualitySettings::SetQualityLevel(static_cast<int>(state.range(0)));
    Host h(*renderer, renderer.get());
    host::WindowSystem windowSystem(
        *window, host::WindowServices{&h.input, &h.ui, nullptr, renderer.get(), &h.uiDraw});
    h.world.RemoveSystem(&h.input);
    h.world.AddSystem(&windowSystem); // events and the buffer swap first, as in the game
    for (int i = 0; i < 10; ++i)
        h.world.RunFrame(1.0f / 60.0f);
    renderer->Finish();
    for (auto _ : state)
    {
        h.world.RunFrame(1.0f / 60.0f);
        renderer->Finish();
    }
    h.world.RemoveSystem(&windowSystem);
    h.world.AddSystem(&h.input);
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetLabel(renderer->DriverName() + ", quality " + std::to_string(state.range(0)));
    (void)host::QualitySettings::SetQualityLevel(host::QualitySettings::kDefaultLevel);
}
BENCHMARK(BM_ShowroomFrameGl)->Arg(0)->Arg(2)->Arg(3)->Arg(5)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ShowroomFrameCpu(benchmark::State& state)
{
    host::NullRenderer renderer;
    Host h(renderer, nullptr);
    for (int i = 0; i < 10; ++i)
        h.world.RunFrame(1.0f / 60.0f);
    for (auto _ : state)
        h.world.RunFrame(1.0f / 60.0f);
    state.counters["uiQuads"] = static_cast<double>(h.uiDraw.LastFrame().QuadCount());
}
BENCHMARK(BM_ShowroomFrameCpu)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    const host::RelaunchResult relaunch = host::RelaunchUnderVirtualDisplay(argc, argv);
    if (relaunch.relaunched)
        return relaunch.exitCode;
    host::SetLogEchoLevel(host::LogLevel::Warning);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
