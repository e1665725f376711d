// Main menu costs: one menu frame (the coin line reads the store every frame), loading the menu scene
// as the home buttons do, and the stunt tracker's per-step tally.
#include "game/StuntTally.h"
#include "scenes/GameScenes.h"

#include "host/audio/NullAudioDevice.h"
#include "host/core/Log.h"
#include "host/core/Scene.h"
#include "host/core/World.h"
#include "host/physics/PhysicsScene.h"
#include "host/platform/PlatformRuntime.h"
#include "host/render/NullRenderer.h"
#include "host/ui/Input.h"
#include "host/ui/InputRig.h"
#include "host/ui/UiSystem.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace
{

// A world with the game's catalogue, headless systems and a platform in a temporary folder.
class MenuWorld
{
public:
    MenuWorld()
    {
        host::SetLogEchoLevel(host::LogLevel::Error);
        std::string pattern = (std::filesystem::temp_directory_path() / "stunt-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            m_dir = pattern;
        host::PlatformSettings settings;
        settings.folders = {m_dir / "data", m_dir / "streaming"};
        settings.app.linkOpenerEnabled = false;
        m_platform = std::make_unique<host::PlatformRuntime>(settings);
        m_platform->Install();
        RegisterGameScenes(m_catalogue);
        world = std::make_unique<host::World>();
        world->AddSystem(&m_input);
        m_physics = std::make_unique<host::PhysicsScene>(*world);
        world->AddSystem(&m_renderer);
        world->AddSystem(&m_ui);
        world->AddSystem(&m_audio);
        world->SetCatalogue(&m_catalogue);
        host::SetInput(&m_input);
    }
    ~MenuWorld()
    {
        m_physics.reset();
        world.reset();
        host::SetInput(nullptr);
        m_platform.reset();
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }

    std::unique_ptr<host::World> world;

private:
    std::filesystem::path m_dir;
    std::unique_ptr<host::PlatformRuntime> m_platform;
    host::SceneCatalogue m_catalogue;
    host::InputRig m_input;
    host::NullRenderer m_renderer;
    host::UiSystem m_ui;
    host::NullAudioDevice m_audio;
    std::unique_ptr<host::PhysicsScene> m_physics;
};

void BM_MenuFrame(benchmark::State& state)
{
    MenuWorld w;
    w.world->LoadSceneNow("MyMainMenu_734");
    w.world->RunFrame(1.0f / 60.0f);
    for (auto _ : state)
        w.world->RunFrame(1.0f / 60.0f);
    state.counters["objects"] = static_cast<double>(w.world->ObjectCount());
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);

void BM_LoadMenuScene(benchmark::State& state)
{
    MenuWorld w;
    w.world->LoadSceneNow("MyMainMenu_734"); // the first load also builds the car templates
    w.world->RunFrame(1.0f / 60.0f);
    for (auto _ : state)
    {
        w.world->LoadScene("MyMainMenu_734"); // what the home buttons do
        w.world->RunFrame(1.0f / 60.0f);      // the load, at the end of this frame
        w.world->RunFrame(1.0f / 60.0f);      // the menu's start
    }
}
BENCHMARK(BM_LoadMenuScene)->Unit(benchmark::kMillisecond);

void BM_StuntTallyStep(benchmark::State& state)
{
    game::StuntTally tally;
    game::StuntMotion motion{
        true, {3.0f, 1.0f, 20.0f}, {4.0f, 0.2f, 1.0f}, host::Vector3::Right(), host::Vector3::Forward()};
    int step = 0;
    for (auto _ : state)
    {
        motion.airborne = (++step & 64) != 0; // alternate air and ground every 64 steps
        tally.Step(motion, 0.02f);
        benchmark::DoNotOptimize(tally);
    }
}
BENCHMARK(BM_StuntTallyStep);

} // namespace
