#pragma once
// SplashHarness: the whole game on the "Android" platform, headless, from its first scene, with a
// loopback server for the online configuration copies and promotion images. One harness is one
// launch: the persistent folders can be handed from one launch to the next, and the process-wide
// flags of the first scene and the loaders are put back as a new process would find them.

#include "../promotion/PromotionTestSupport.h"

#include "ads/AdOrigin.h"
#include "ads/DispatcherLink.h"
#include "ads/adapters/SimulatedAdScreen.h"
#include "ads/dispatch/Adscaller.h"
#include "ads/DispatcherLink.h"
#include "ads/ReaderXMLController.h"
#include "ads/splash/AdLoaders.h"
#include "ads/splash/StartImagecontroller.h"
#include "game/GlobalScripts.h"
#include "scenes/GameScenes.h"

#include "host/audio/NullAudioDevice.h"
#include "host/core/Scene.h"
#include "host/physics/PhysicsScene.h"
#include "host/platform/KeyValueStore.h"
#include "host/platform/WebPollSystem.h"
#include "host/render/NullRenderer.h"
#include "host/ui/UiRect.h"

namespace splash_test
{

inline constexpr float kFrame = 1.0f / 60.0f;

struct LaunchSettings
{
    std::filesystem::path folder; // holds "data" and "streaming"; kept across launches
    host::Reachability reachability = host::Reachability::ViaLocalAreaNetwork;
};

class SplashHarness
{
public:
    explicit SplashHarness(const LaunchSettings& launch) : runtime(Settings(launch))
    {
        host::SetLogEchoLevel(host::LogLevel::Warning);
        // A new process: every process-wide flag as at start-up.
        StartImagecontroller::firstcount = 0;
        MainplayAdLoader::onetime = true;
        MainMenuadloader::onetime = true;
        ads::DispatcherLink::Clear();
        ReaderXMLController::adorderhandler.instance.ad_list.clear();
        GlobalScripts::analyticsReady = false;
        host::GlobalRandom().SetSeed(5);
        runtime.Install();
        RegisterGameScenes(catalogue);
        world = std::make_unique<host::World>();
        world->AddSystem(&input);
        world->AddSystem(&poll);
        physics = std::make_unique<host::PhysicsScene>(*world);
        world->AddSystem(&renderer);
        world->AddSystem(&ui);
        world->AddSystem(&audio);
        world->SetCatalogue(&catalogue);
        host::SetInput(&input);
    }
    ~SplashHarness()
    {
        world->DestroyAllObjects();
        physics.reset();
        world.reset();
        host::SetInput(nullptr);
        ads::DispatcherLink::Clear();
        ReaderXMLController::adorderhandler.instance.ad_list.clear();
        host::SetLogEchoLevel(host::LogLevel::Info);
    }

    bool Launch() { return world->LoadSceneNow("Splash"); }

    // Game time in frames of 1/60 s; the loopback server gets a moment each frame.
    void RunGame(float seconds)
    {
        const double end = world->GetTime().time + seconds - 1e-4;
        while (world->GetTime().time < end)
        {
            world->RunFrame(kFrame);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    void RunReal(float seconds)
    {
        const double end = world->GetTime().unscaledTime + seconds - 1e-4;
        while (world->GetTime().unscaledTime < end)
        {
            world->RunFrame(kFrame);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    bool RunUntil(const std::function<bool()>& done, float maxGameSeconds = 30.0f)
    {
        const double end = world->GetTime().time + maxGameSeconds;
        while (!done())
        {
            if (world->GetTime().time > end)
                return false;
            world->RunFrame(kFrame);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }

    bool Press(const std::string& button) { return host::UiSystem::PressButton(*world, button); }
    // Closes a simulated network's full-screen card (the start interstitial, or the one a placement
    // showed) with its close button, as a player would; nothing when none is open.
    void CloseAdCard()
    {
        if (Shown(ads::SimulatedAdScreen::kCloseButtonName))
        {
            ASSERT_TRUE(Press(ads::SimulatedAdScreen::kCloseButtonName));
            world->RunFrame(kFrame);
        }
    }
    // A player's press of button once any ad card in front of it is closed.
    bool PressPastAds(const std::string& button)
    {
        CloseAdCard();
        return Press(button);
    }
    // A tap at the middle of the object's rectangle, through the UI system's hit test.
    void TapOn(const std::string& object)
    {
        const host::GameObject* found = world->Find(object);
        ASSERT_NE(found, nullptr) << object;
        const host::Rect rect = found->GetComponent<host::UiRect>()->ScreenRect(ui.ScreenSize());
        ui.QueuePress({rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f});
        world->RunFrame(kFrame);
    }
    void BackKey()
    {
        input.PressKey(host::KeyCode::Escape);
        world->RunFrame(kFrame);
        input.ReleaseKey(host::KeyCode::Escape);
        world->RunFrame(kFrame);
        world->RunFrame(kFrame);
    }
    bool Shown(const std::string& object) const
    {
        const host::GameObject* found = world->Find(object, true);
        return found != nullptr && found->ActiveInHierarchy();
    }
    std::string SceneName() const { return world->ActiveScene() ? world->ActiveScene()->name : ""; }
    std::size_t Dispatchers() const
    {
        std::vector<Adscaller*> found;
        world->FindObjectsOfType(found, true);
        return found.size();
    }
    ReaderXMLController* Reader() const { return ReaderXMLController::instance.Get(); }
    std::filesystem::path DataDir() { return runtime.Folders().DataDir(); }

    host::PlatformRuntime runtime;
    host::SceneCatalogue catalogue;
    host::InputRig input;
    host::WebPollSystem poll{runtime.Web()};
    host::NullRenderer renderer;
    host::UiSystem ui;
    host::NullAudioDevice audio;
    std::unique_ptr<host::World> world;
    std::unique_ptr<host::PhysicsScene> physics;

private:
    static host::PlatformSettings Settings(const LaunchSettings& launch)
    {
        host::PlatformSettings settings;
        settings.folders.dataDir = launch.folder / "data";
        settings.folders.streamingAssetsDir = launch.folder / "streaming";
        settings.web.connectTimeoutSeconds = 2;
        settings.web.totalTimeoutSeconds = 5;
        settings.app.platformName = "Android";
        settings.app.packageIdentifier = "com.example.stuntdrive.test";
        settings.app.linkOpenerEnabled = false;
        settings.reachabilityOverride = launch.reachability;
        std::filesystem::create_directories(settings.folders.streamingAssetsDir);
        return settings;
    }
};

} // namespace splash_test
