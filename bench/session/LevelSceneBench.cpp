// Level scene costs: reading a level file, and loading a whole level scene (all 30 levels' content,
// the HUD and the spawned car) as a restart or Next does.
#include "game/AssetPaths.h"
#include "host/platform/AuthoredFile.h"
#include "game/data/LevelFile.h"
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

namespace
{

void BM_ParseLevelFile(benchmark::State& state)
{
    std::string error;
    const auto file = game::LevelsDir() / "placeholder" / "level08.json";
    const std::optional<std::string> text = host::ReadAuthoredFile(file, error);
    if (!text)
    {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(game::ParseLevelFile(*text, file.string(), 8, error));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text->size()));
}
BENCHMARK(BM_ParseLevelFile);

void BM_ReloadLevelScene(benchmark::State& state)
{
    host::SetLogEchoLevel(host::LogLevel::Error);
    host::SceneCatalogue catalogue;
    RegisterGameScenes(catalogue);
    host::InputRig input;
    host::NullRenderer renderer;
    host::UiSystem ui;
    host::NullAudioDevice audio;
    {
        host::World world;
        world.AddSystem(&input);
        host::PhysicsScene physics(world); // registers itself; gone before the world
        world.AddSystem(&renderer);
        world.AddSystem(&ui);
        world.AddSystem(&audio);
        world.SetCatalogue(&catalogue);
        host::SetInput(&input);
        world.LoadSceneNow("MyStuntMobile"); // the first load also builds the car templates
        world.RunFrame(1.0f / 60.0f);
        for (auto _ : state)
        {
            world.LoadScene(scenes::kStuntSceneIndex); // what restart and Next do
            world.RunFrame(1.0f / 60.0f);              // the load, at the end of this frame
            world.RunFrame(1.0f / 60.0f);              // the session's start sequence
        }
        state.counters["objects"] = static_cast<double>(world.ObjectCount());
    }
    host::SetInput(nullptr);
}
BENCHMARK(BM_ReloadLevelScene)->Unit(benchmark::kMillisecond);

} // namespace
