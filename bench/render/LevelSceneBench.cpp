// Frames of a played level at 1280 x 720 with the GL renderer in a real window (software GL under a
// virtual X server where there is no display): MyStuntMobile level 0 with its scenery, car 0 driven
// by the autopilot, each frame waited for to the end. Real time is the frame time; CPU time is the
// main thread's share of it (the rest is the driver's rasteriser threads); allCpuMs is the CPU time of
// every thread per frame, which a busy machine inflates less than the frame time. The bare-course run
// switches the sky and the course dressing off, to show their share. Fix LP_NUM_THREADS so figures
// compare between machines.
//   LP_NUM_THREADS=8 bench_render --benchmark_filter=LevelScene

#include "scenes/AutopilotLink.h"
#include "scenes/GameScenes.h"

#include "host/audio/NullAudioDevice.h"
#include "host/core/Log.h"
#include "host/core/Scene.h"
#include "host/core/World.h"
#include "host/physics/PhysicsScene.h"
#include "host/render/QualitySettings.h"
#include "host/render/gl/GlRenderer.h"
#include "host/ui/Input.h"
#include "host/ui/InputRig.h"
#include "host/ui/UiSystem.h"
#include "host/ui/draw/UiDrawSystem.h"
#include "host/window/Window.h"
#include "host/window/WindowSystem.h"

#include <benchmark/benchmark.h>

#include <ctime>

namespace
{

// CPU time of the whole process (every thread) so far, in milliseconds.
double ProcessCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

void BM_LevelSceneFrameGl(benchmark::State& state)
{
    host::SetLogEchoLevel(host::LogLevel::Error);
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
    host::SceneCatalogue catalogue;
    RegisterGameScenes(catalogue);
    host::InputRig input;
    host::UiSystem ui;
    host::UiDrawSystem uiDraw(renderer.get());
    host::NullAudioDevice audio;
    {
        host::World world;
        host::WindowSystem windowSystem(*window, host::WindowServices{&input, &ui, nullptr, renderer.get(), &uiDraw});
        world.AddSystem(&windowSystem);
        host::PhysicsScene physics(world);
        world.AddSystem(renderer.get());
        world.AddSystem(&ui);
        world.AddSystem(&uiDraw);
        world.AddSystem(&audio);
        world.SetCatalogue(&catalogue);
        host::SetInput(&input);
        world.LoadSceneNow("MyStuntMobile");
        world.RunFrame(1.0f / 60.0f);
        scenes::EnableAutopilot(world);
        // Past the countdown and onto the course.
        for (int i = 0; i < 300; ++i)
            world.RunFrame(1.0f / 60.0f);
        if (state.range(1) == 0)
        {
            // The bare course: without the sky dome and the course dressing, to show what they cost.
            for (const char* name : {"Sky", "Scenery"})
                if (host::GameObject* object = world.Find(name))
                    object->SetActive(false);
        }
        renderer->Finish();
        const double cpuBefore = ProcessCpuMs();
        for (auto _ : state)
        {
            world.RunFrame(1.0f / 60.0f);
            renderer->Finish();
        }
        state.counters["fps"] =
            benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
        // Every thread's share, the rasteriser's included: steadier than the frame time on a busy machine.
        state.counters["allCpuMs"] = (ProcessCpuMs() - cpuBefore) / static_cast<double>(state.iterations());
        state.counters["draws"] = static_cast<double>(renderer->LastFrame().drawSubmissions);
        world.RemoveSystem(&uiDraw);
        world.RemoveSystem(&ui);
        world.RemoveSystem(renderer.get());
        world.RemoveSystem(&audio);
        world.RemoveSystem(&windowSystem);
    }
    host::SetInput(nullptr);
    state.SetLabel(renderer->DriverName() + ", quality " + std::to_string(state.range(0)) +
                   (state.range(1) != 0 ? ", dressed" : ", bare course"));
    (void)host::QualitySettings::SetQualityLevel(host::QualitySettings::kDefaultLevel);
}
// Arguments: quality level, dressed (1) or bare course (0).
BENCHMARK(BM_LevelSceneFrameGl)
    ->Args({0, 1})
    ->Args({3, 1})
    ->Args({5, 1})
    ->Args({3, 0})
    ->Iterations(240)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
