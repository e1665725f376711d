#pragma once
// SessionHarness: a whole game world for scenario tests: a fresh platform (store, analytics) in a
// temporary folder, the game's scene catalogue, the headless host systems (input rig, null renderer,
// UI system, null audio device) and a virtual clock driven by whole frames of 1/60 s.

#include "game/GameTestSupport.h"

#include "game/CanvasControl_734.h"
#include "game/LevelManager_734.h"
#include "scenes/GameScenes.h"

#include "host/audio/AudioSettings.h"
#include "host/audio/NullAudioDevice.h"
#include "host/core/Log.h"
#include "host/core/Scene.h"
#include "host/core/World.h"
#include "host/physics/PhysicsScene.h"
#include "host/render/NullRenderer.h"
#include "host/ui/Input.h"
#include "host/ui/InputRig.h"
#include "host/ui/Text.h"
#include "host/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace session_test
{

inline constexpr float kFrame = 1.0f / 60.0f;

class SessionHarness
{
public:
    SessionHarness()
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
    ~SessionHarness()
    {
        physics.reset(); // it must not outlive its world
        world.reset();   // before the systems it calls into
        host::SetInput(nullptr);
        host::SetLogEchoLevel(host::LogLevel::Info);
    }
    SessionHarness(const SessionHarness&) = delete;
    SessionHarness& operator=(const SessionHarness&) = delete;

    // Stores the menu's choices, opens scene and runs its first frame (the session starts there).
    void StartLevel(const std::string& scene, int level, int car = 0, int mode = 0)
    {
        Store().SetInt("LevelSelected", level);
        Store().SetInt("CarSelected", car);
        Store().SetInt("Mode", mode);
        ASSERT_TRUE(world->LoadSceneNow(scene));
        world->RunFrame(kFrame);
    }

    // Runs whole frames until at least seconds of game time have passed (at most maxFrames).
    void RunGame(float seconds, int maxFrames = 100000)
    {
        const double end = world->GetTime().time + seconds - 1e-4;
        for (int i = 0; i < maxFrames && world->GetTime().time < end; ++i)
            world->RunFrame(kFrame);
    }
    // Runs whole frames for seconds of real time (game time stands still while paused).
    void RunReal(float seconds) { world->RunFor(seconds, kFrame); }
    void Frame() { world->RunFrame(kFrame); }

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
    LevelManager_734* Session() const { return LevelManager_734::Instance(); }
    CanvasControl_734* Canvas() const { return world->FindObjectOfType<CanvasControl_734>(); }
    int Panel() const { return Canvas() ? Canvas()->m_currentPanel : -1; }
    host::KeyValueStore& Store() { return platform.Store(); }
    const std::vector<std::string>& Events() const { return platform.events.Events(); }

    game_test::TestPlatform platform;
    host::SceneCatalogue catalogue;
    host::InputRig input;
    host::NullRenderer renderer;
    host::UiSystem ui;
    host::NullAudioDevice audio;
    std::unique_ptr<host::World> world;
    std::unique_ptr<host::PhysicsScene> physics;
};

} // namespace session_test
