// Headless simulation speed of a played level: MyStuntMobile level 0 (the store's default level)
// with car 0 driven by the autopilot, whole 1/60 s frames on the virtual clock. The figure is
// "sim_s_per_wall_s": simulated game seconds per wall-clock second.
#include "scenes/AutopilotLink.h"
#include "scenes/GameScenes.h"

#include "host/audio/NullAudioDevice.h"
#include "host/core/Log.h"
#include "host/core/Scene.h"
#include "host/core/World.h"
#include "host/physics/PhysicsScene.h"
#include "host/render/NullRenderer.h"
#include "host/ui/Input.h"
#include "host/ui/InputRig.h"
#include "host/ui/UiSystem.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace
{

void BM_DriveLevelWithAutopilot(benchmark::State& state)
{
    host::SetLogEchoLevel(host::LogLevel::Error);
    host::SceneCatalogue catalogue;
    RegisterGameScenes(catalogue);
    host::InputRig input;
    host::NullRenderer renderer;
    host::UiSystem ui;
    host::NullAudioDevice audio{host::NullAudioDevice::Records::Skip};
    constexpr float kFrame = 1.0f / 60.0f;
    constexpr int kFrames = 600; // 10 s of game: countdown, run-up and the first jump
    double simulated = 0.0;
    double wall = 0.0;
    for (auto _ : state)
    {
        host::World world;
        world.AddSystem(&input);
        host::PhysicsScene physics(world);
        world.AddSystem(&renderer);
        world.AddSystem(&ui);
        world.AddSystem(&audio);
        world.SetCatalogue(&catalogue);
        host::SetInput(&input);
        world.LoadSceneNow("MyStuntMobile");
        world.RunFrame(kFrame);
        scenes::EnableAutopilot(world);
        const auto begin = std::chrono::steady_clock::now();
        for (int i = 0; i < kFrames; ++i)
            world.RunFrame(kFrame);
        // Manual time: building and tearing down the world is not part of the figure.
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        state.SetIterationTime(seconds);
        wall += seconds;
        simulated += kFrames * kFrame;
    }
    state.counters["sim_s_per_wall_s"] = wall > 0.0 ? simulated / wall : 0.0;
    host::SetInput(nullptr);
}
BENCHMARK(BM_DriveLevelWithAutopilot)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

} // namespace
