#pragma once
// MenuHarness: a whole game world around the main menu for scenario tests: a fresh platform (store,
// analytics, app services, phone bridge) in a temporary folder, the game's scene catalogue, the
// headless host systems (input rig, physics, null renderer, UI system, null audio) and
// a virtual clock driven by whole frames of 1/60 s. Buttons are pressed by name, as a player's tap
// would press them.

#include "game/GameTestSupport.h"

#include "menu/MainMenuScript_734.h"
#include "scenes/CarTemplates.h"
#include "scenes/GameScenes.h"

#include "host/audio/AudioSettings.h"
#include "host/audio/NullAudioDevice.h"
#include "host/core/Log.h"
#include "host/core/Scene.h"
#include "host/core/World.h"
#include "host/physics/PhysicsScene.h"
#include "host/platform/AppServices.h"
#include "host/platform/PhoneBridge.h"
#include "host/render/NullRenderer.h"
#include "host/ui/Input.h"
#include "host/ui/InputRig.h"
#include "host/ui/Text.h"
#include "host/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace menu_test
{

inline constexpr float kFrame = 1.0f / 60.0f;

class MenuHarness
{
public:
    MenuHarness()
    {
        host::SetLogEchoLevel(host::LogLevel::Warning);
        host::AudioSettings::SetMasterVolume(1.0f);
        GlobalScripts::Appquit = false;
        RegisterGameScenes(catalogue);
        world = std::make_unique<host::World>();
        world->AddSystem(&input);
        physics = std::make_unique<host::PhysicsScene>(*world); // the level the menu loads drives a car
        world->AddSystem(&renderer);
        world->AddSystem(&ui);
        world->AddSystem(&audio);
        world->SetCatalogue(&catalogue);
        host::SetInput(&input);
    }
    ~MenuHarness()
    {
        physics.reset();
        world.reset();
        host::SetInput(nullptr);
        GlobalScripts::Appquit = false;
        host::SetLogEchoLevel(host::LogLevel::Info);
    }
    MenuHarness(const MenuHarness&) = delete;
    MenuHarness& operator=(const MenuHarness&) = delete;

    // Opens the menu scene and runs its first frame (the menu starts there).
    void OpenMenu()
    {
        ASSERT_TRUE(world->LoadSceneNow("MyMainMenu_734"));
        world->RunFrame(kFrame);
    }
    // Press on the main panel's Play: the garage with the current car.
    void OpenGarage()
    {
        OpenMenu();
        ASSERT_TRUE(Press("PlayButton"));
        Frame();
    }

    void Frame() { world->RunFrame(kFrame); }
    // Whole frames for seconds of real time (the menu counts real time).
    void RunReal(float seconds) { world->RunFor(seconds, kFrame); }

    bool Press(const std::string& button) { return host::UiSystem::PressButton(*world, button); }
    bool Shown(const std::string& object) const
    {
        const host::GameObject* found = world->Find(object, true);
        return found != nullptr && found->ActiveInHierarchy();
    }
    std::string TextOf(const std::string& object) const
    {
        const host::Text* text = host::UiSystem::FindText(*world, object);
        return text ? text->text : "<no label " + object + ">";
    }
    std::string SceneName() const { return world->ActiveScene() ? world->ActiveScene()->name : ""; }
    MainMenuScript_734* Menu() const { return world->FindObjectOfType<MainMenuScript_734>(); }
    int Panel() const { return Menu() ? Menu()->m_currentPanel : -1; }
    host::KeyValueStore& Store() { return platform.Store(); }
    const std::vector<std::string>& Events() const { return platform.events.Events(); }
    host::AppServices& App() { return platform.runtime->App(); }
    host::PhoneBridge& Phone() { return platform.runtime->Phone(); }

    game_test::TestPlatform platform;
    host::SceneCatalogue catalogue;
    host::InputRig input;
    host::NullRenderer renderer;
    host::UiSystem ui;
    host::NullAudioDevice audio;
    std::unique_ptr<host::World> world;
    std::unique_ptr<host::PhysicsScene> physics;
};

} // namespace menu_test
