#pragma once
// DispatchHarness: one test's world for the ad dispatcher and the adapters: a fresh platform on the
// "Android" platform, the input rig and the UI system a player's presses go through, the simulated
// networks with the test's settings, a running configuration reader whose switches and order lists
// the test sets, and the dispatcher object copied from its template as the reader would. A house
// scene "FullScrenInstertitial" stands in the catalogue so the house fallback can be watched.

#include "game/GameTestSupport.h"

#include "ads/ReaderXMLController.h"
#include "ads/adapters/AdsApplovinEventHandler.h"
#include "ads/adapters/SimulatedAdNetworks.h"
#include "ads/dispatch/AdsCallerTemplate.h"
#include "ads/dispatch/Adscaller.h"
#include "ads/dispatch/MainAdsManagerController.h"

#include "host/core/Log.h"
#include "host/core/Scene.h"
#include "host/core/World.h"
#include "host/platform/AppServices.h"
#include "host/ui/Input.h"
#include "host/ui/InputRig.h"
#include "host/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace dispatch_test
{

inline constexpr float kFrame = 1.0f / 60.0f;

// Every network fills with this rate, answers after one frame's worth of time.
inline ads::SimulatedAdSettings Fill(float rate, float loadSeconds = 0.0f)
{
    ads::SimulatedAdSettings settings = ads::SimulatedAdSettings::Defaults();
    settings.seed = 7;
    for (ads::SimulatedNetworkSettings& network : settings.networks)
    {
        network.fillRate = rate;
        network.loadSeconds = loadSeconds;
        network.rewardSeconds = 1.0f;
    }
    return settings;
}

class DispatchHarness
{
public:
    explicit DispatchHarness(ads::SimulatedAdSettings settings = Fill(0.0f),
                             const std::string& platform = "Android")
    {
        host::SetLogEchoLevel(host::LogLevel::Error);
        ReaderXMLController::adorderhandler.instance.ad_list.clear();
        MainAdsManagerController::pendingPerformanceTier = -1;
        MainAdsManagerController::removeall_rewardevent();
        AdsApplovinEventHandler::hideban = false;
        platform_.runtime->App().SetPlatformName(platform);
        catalogue.Add(MainAdsManagerController::kHouseScene, 7,
                      [](host::World& w) { w.CreateObject("HouseAdRoot"); });
        catalogue.Add("Gameplay", 3, [](host::World& w) { w.CreateObject("GameplayRoot"); });
        world = std::make_unique<host::World>();
        world->AddSystem(&input);
        world->AddSystem(&ui);
        world->SetCatalogue(&catalogue);
        host::SetInput(&input);
        networks = &ads::SimulatedAdNetworks::Create(*world, std::move(settings));
        reader = &world->CreateObject("ReaderXML").AddComponent<ReaderXMLController>();
        ReaderXMLController::adorderhandler.instance.ad_list.clear(); // the shipped copy is not this test's
    }
    ~DispatchHarness()
    {
        world.reset();
        host::SetInput(nullptr);
        ReaderXMLController::adorderhandler.instance.ad_list.clear();
        MainAdsManagerController::removeall_rewardevent();
        MainAdsManagerController::pendingPerformanceTier = -1;
        host::SetLogEchoLevel(host::LogLevel::Info);
    }
    DispatchHarness(const DispatchHarness&) = delete;
    DispatchHarness& operator=(const DispatchHarness&) = delete;

    // The dispatcher object, copied from its template as the reader's chain does.
    host::GameObject& CreateDispatcher()
    {
        host::GameObject& adsCaller = world->Instantiate(ads::CreateAdsCallerTemplate(*world));
        return adsCaller;
    }
    void List(int order, const std::string& value) { reader->add_adorderHandler(order, value); }
    // All networks may act (the gate's "no" tier).
    void AllowAll()
    {
        reader->Check_AB = true;
        reader->Check_AP = true;
    }
    void Frame() { world->RunFrame(kFrame); }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Frame();
    }
    void RunReal(float seconds) { world->RunFor(seconds, kFrame); }
    bool Press(const std::string& button) { return host::UiSystem::PressButton(*world, button); }

    ads::SimulatedNetwork& Network(const std::string& token) { return *networks->Network(token); }
    int Loads(const std::string& token, ads::AdSlot slot) { return Network(token).LoadCount(slot); }
    bool CardOpen() { return networks->Screen().CardOpen(); }
    std::string CardNetwork()
    {
        const ads::SimulatedNetwork* n = networks->Screen().CardNetwork();
        return n ? n->Token() : "";
    }
    bool HouseShown() { return world->FindScene(MainAdsManagerController::kHouseScene) != nullptr; }
    // The reader says the chain is done and a house image is cached.
    void CacheHouseImage()
    {
        reader->is_ParsingDone = true;
        reader->fullinters_firstload = true;
    }
    Adscaller& Caller() { return *Adscaller::instance.Get(); }
    MainAdsManagerController& Manager() { return *MainAdsManagerController::instance.Get(); }
    int LogCount(const std::string& line) const
    {
        return static_cast<int>(std::count_if(log.Lines().begin(), log.Lines().end(),
                                              [&](const host::LogLine& l) { return l.text == line; }));
    }

    game_test::TestPlatform platform_;
    host::SceneCatalogue catalogue;
    host::InputRig input;
    host::UiSystem ui;
    std::unique_ptr<host::World> world;
    ads::SimulatedAdNetworks* networks = nullptr;
    ReaderXMLController* reader = nullptr;
    host::LogCapture log;
};

} // namespace dispatch_test
