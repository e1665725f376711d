#include "app/GameHost.h"

#include "app/StartupMarks.h"

#include "host/audio/NullAudioDevice.h"
#include "host/audio/openal/OpenAlDevice.h"
#include "host/core/Log.h"
#include "host/core/World.h"
#include "host/physics/DebugDraw.h"
#include "host/physics/PhysicsScene.h"
#include "host/platform/Analytics.h"
#include "host/platform/AnalyticsSink.h"
#include "host/platform/HostSettings.h"
#include "host/platform/KeyValueStore.h"
#include "host/platform/PlatformRuntime.h"
#include "host/platform/WebPollSystem.h"
#include "host/render/NullRenderer.h"
#include "host/render/QualitySettings.h"
#include "host/render/gl/GlRenderer.h"
#include "host/render/gl/GlShaderCache.h"
#include "host/ui/Input.h"
#include "host/ui/InputRig.h"
#include "host/ui/UiSystem.h"
#include "host/ui/draw/UiDrawSystem.h"
#include "host/window/Window.h"
#include "host/window/WindowSystem.h"

#include <iostream>

namespace app
{

namespace
{
host::PlatformSettings SettingsFor(const LaunchOptions& options)
{
    host::PlatformSettings settings;
    settings.folders.dataDir = options.dataDir;
    settings.app.platformName = options.platform;
    // A run without a window has nobody to show a browser to.
    settings.app.linkOpenerEnabled = !options.headless;
    return settings;
}

// Debug lines drawn by physics and game code end up in the renderer's line list.
class RendererDebugDraw final : public host::DebugDraw
{
public:
    explicit RendererDebugDraw(host::Renderer& renderer) : m_renderer(renderer) {}
    void DrawLine(host::Vector3 from, host::Vector3 to, host::Color color, float durationSeconds) override
    {
        m_renderer.Lines().DrawLine(from, to, color, durationSeconds);
    }

private:
    host::Renderer& m_renderer;
};

std::unique_ptr<host::ClockSource> ClockFor(const LaunchOptions& options)
{
    if (options.headless || !options.scriptFile.empty())
        return std::make_unique<host::VirtualClock>();
    return std::make_unique<host::MonotonicClock>();
}
} // namespace

// The host systems. Devices come first: each may be missing (no display, no sound card), and the
// game then runs on its null form.
struct GameHost::Systems
{
    Systems(host::PlatformRuntime& platform, bool windowed) : webPoll(platform.Web())
    {
        if (windowed)
        {
            (void)host::gl::KeepDriverShaderCache(platform.Folders().DataDir() / "cache" / "gl-shaders");
            window = host::Window::Open(host::WindowSettings{});
            if (window)
                gl = host::CreateGlRenderer(
                    {window->IsGles() ? host::gl::GlslDialect::Es300 : host::gl::GlslDialect::Desktop330});
            openal = host::OpenAlDevice::Create();
            uiDraw = std::make_unique<host::UiDrawSystem>(gl.get());
        }
        renderer = gl ? static_cast<host::Renderer*>(gl.get()) : &nullRenderer;
        audio = openal ? static_cast<host::AudioDevice*>(openal.get()) : &nullAudio;
        if (window)
            windowSystem = std::make_unique<host::WindowSystem>(
                *window, host::WindowServices{&input, &ui, &platform.App(), renderer, uiDraw.get()});
        debugDraw = std::make_unique<RendererDebugDraw>(*renderer);
    }

    std::unique_ptr<host::Window> window; // declared before the renderer, so it closes after it
    std::unique_ptr<host::GlRenderer> gl;
    host::NullRenderer nullRenderer;
    host::Renderer* renderer = nullptr;
    std::unique_ptr<host::OpenAlDevice> openal;
    host::NullAudioDevice nullAudio{host::NullAudioDevice::Records::Skip}; // nobody reads the records here
    host::AudioDevice* audio = nullptr;
    host::InputRig input;
    host::WebPollSystem webPoll;
    std::unique_ptr<host::PhysicsScene> physics; // joins the world when made, so it is made in order
    host::UiSystem ui;
    std::unique_ptr<host::UiDrawSystem> uiDraw;
    std::unique_ptr<host::WindowSystem> windowSystem;
    std::unique_ptr<RendererDebugDraw> debugDraw;
    std::unique_ptr<StartupMarks> startupMarks; // --report-startup
};

GameHost::GameHost(const LaunchOptions& options, const host::SceneCatalogue& catalogue)
    : m_options(options),
      m_platform(std::make_unique<host::PlatformRuntime>(SettingsFor(options))),
      m_events(std::make_unique<host::MemoryAnalyticsSink>(kKeptEvents)),
      m_world(std::make_unique<host::World>(ClockFor(options)))
{
    m_platform->Install();
    // The host's default quality: the launch option, else the host settings file, else the table's.
    const int quality = options.quality.value_or(
        m_platform->Settings().GetInt("quality", host::QualitySettings::kDefaultLevel));
    if (!host::QualitySettings::SetQualityLevel(quality))
        (void)host::QualitySettings::SetQualityLevel(host::QualitySettings::kDefaultLevel);
    m_platform->AnalyticsLog().AddSink(m_events.get());
    m_systems = std::make_unique<Systems>(*m_platform, !options.headless);
    host::SetInput(&m_systems->input);
    host::SetDebugDraw(m_systems->debugDraw.get());
    // Frame order: window events, input latch, web, physics, then drawing, UI presses, UI drawing, audio.
    if (m_systems->windowSystem)
        m_world->AddSystem(m_systems->windowSystem.get());
    m_world->AddSystem(&m_systems->input);
    m_world->AddSystem(&m_systems->webPoll);
    m_systems->physics = std::make_unique<host::PhysicsScene>(*m_world);
    m_world->AddSystem(m_systems->renderer);
    m_world->AddSystem(&m_systems->ui);
    if (m_systems->uiDraw)
        m_world->AddSystem(m_systems->uiDraw.get());
    m_world->AddSystem(m_systems->audio);
    if (options.reportStartup)
    {
        m_systems->startupMarks = std::make_unique<StartupMarks>(std::cout, m_systems->window != nullptr);
        m_world->AddSystem(m_systems->startupMarks.get());
    }
    m_world->SetCatalogue(&catalogue);
}

GameHost::~GameHost()
{
    // Scenes end (OnDestroy runs) while the systems and services they use still exist; the physics
    // scene must not outlive its world, so it goes right after the objects.
    m_world->DestroyAllObjects();
    m_systems->physics.reset();
    m_world.reset();
    host::SetInput(nullptr);
    host::SetDebugDraw(nullptr);
    m_systems.reset();
    m_platform->AnalyticsLog().RemoveSink(m_events.get());
}

bool GameHost::OpenFirstScene()
{
    host::KeyValueStore& store = m_platform->Store();
    {
        // One commit for the command line's keys: each durable write on its own waits for the disk.
        host::KeyValueStore::Batch batch(store);
        if (m_options.level)
            store.SetInt("LevelSelected", *m_options.level);
        if (m_options.car)
            store.SetInt("CarSelected", *m_options.car);
        if (m_options.mode)
            store.SetInt("Mode", *m_options.mode);
        // Always written, so a crowd asked for once does not come back on a later run.
        store.SetInt("LabCrowd", m_options.crowd.value_or(0));
        (void)batch.Commit();
    }

    const host::SceneCatalogue* catalogue = m_world->GetCatalogue();
    const host::SceneCatalogue::Entry* first =
        m_options.scene.empty() ? catalogue->FindByIndex(0) : catalogue->FindByName(m_options.scene);
    if (first == nullptr)
    {
        host::LogError(m_options.scene.empty() ? std::string("the scene catalogue has no build index 0")
                                               : "no scene named \"" + m_options.scene + "\"");
        return false;
    }
    return m_world->LoadSceneNow(first->name);
}

void GameHost::Frame()
{
    if (m_world->GetVirtualClock() != nullptr)
        m_world->RunFrame(kHeadlessFrame);
    else
        m_world->RunFrame();
}

bool GameHost::QuitRequested() const { return m_platform->App().QuitRequested(); }

double GameHost::RealSeconds() const { return m_world->GetTime().unscaledTime; }

host::InputRig& GameHost::Input() { return m_systems->input; }
host::UiSystem& GameHost::Ui() { return m_systems->ui; }
host::Renderer& GameHost::Renderer() { return *m_systems->renderer; }
bool GameHost::HasWindow() const { return m_systems->window != nullptr; }

} // namespace app
