#pragma once
// GameWorldHarness: a whole game world for scenario tests: a fresh platform (store, analytics, app
// services, phone bridge) in a temporary folder, the game's scene catalogue, the headless host systems
// (input rig, physics, null renderer, UI system, null audio) and a virtual clock driven by whole frames
// of 1/60 s. Buttons are pressed by name, as a player's tap would press them. The session and menu
// harnesses add what their scenes need.

#include "game/GameTestSupport.h"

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
#include <vector>

namespace scenario_test
{

inline constexpr float kFrame = 1.0f / 60.0f;

class GameWorldHarness
{
public:
    GameWorldHarness()
    {
        host::SetLogEchoLevel(host::LogLevel::Warning);
        host::AudioSettings::SetMasterVolume(1.0f);
        RegisterGameScenes(catalogue);
        world = std::make_unique<host::World>();
        world->AddSystem(&input); // first: it latches the frame's input before anyone reads it
        physics = std::make_unique<host::PhysicsScene>(*world); // registers itself with the world
        world->AddSystem(&renderer);
        world->AddSystem(&ui);
        world->AddSystem(&audio);
        world->SetCatalogue(&catalogue);
        host::SetInput(&input);
    }
    virtual ~GameWorldHarness()
    {
        physics.reset(); // it must not outlive its world
        world.reset();   // before the systems it calls into
        host::SetInput(nullptr);
        host::SetLogEchoLevel(host::LogLevel::Info);
    }
    GameWorldHarness(const GameWorldHarness&) = delete;
    GameWorldHarness& operator=(const GameWorldHarness&) = delete;

    void Frame() { world->RunFrame(kFrame); }
    // Runs whole frames until at least seconds of game time have passed (at most maxFrames).
    void RunGame(float seconds, int maxFrames = 100000)
    {
        const double end = world->GetTime().time + seconds - 1e-4;
        for (int i = 0; i < maxFrames && world->GetTime().time < end; ++i)
            world->RunFrame(kFrame);
    }
    // Runs whole frames for seconds of real time (game time stands still while paused).
    void RunReal(float seconds) { world->RunFor(seconds, kFrame); }

    bool Press(const std::string& button) { return host::UiSystem::PressButton(*world, button); }
    bool Shown(const std::string& object) const
    {
        const host::GameObject* found = world->Find(object);
        return found != nullptr && found->ActiveInHierarchy();
    }
    std::string TextOf(const std::string& object) const
    {
        const host::Text* text = host::UiSystem::FindText(*world, object);
        return text ? text->text : "<no label " + object + ">";
    }
    std::string SceneName() const { return world->ActiveScene() ? world->ActiveScene()->name : ""; }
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

} // namespace scenario_test
