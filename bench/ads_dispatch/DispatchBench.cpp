// One result placement walking five networks of which none has an ad ready, with no house image
// cached: each network is asked to load and the walk ends without a show. Reports the time of one
// placement call and the heap allocations it makes (counted by the replaced operator new).
#include "game/GameTestSupport.h"
#include "support/AllocationCounter.h"

#include "ads/ReaderXMLController.h"
#include "ads/adapters/SimulatedAdNetworks.h"
#include "ads/dispatch/AdsCallerTemplate.h"
#include "ads/dispatch/Adscaller.h"

#include "host/core/Log.h"
#include "host/core/World.h"
#include "host/platform/AppServices.h"

#include <benchmark/benchmark.h>

namespace
{

void BM_ResultPlacementNoNetworkReady(benchmark::State& state)
{
    host::SetLogEchoLevel(host::LogLevel::Error);
    game_test::TestPlatform platform;
    platform.runtime->App().SetPlatformName("Android");
    host::World world;
    ads::SimulatedAdSettings settings = ads::SimulatedAdSettings::Defaults();
    for (ads::SimulatedNetworkSettings& network : settings.networks)
    {
        network.fillRate = 0.0f;
        network.loadSeconds = 0.0f;
    }
    ads::SimulatedAdNetworks::Create(world, settings);
    auto& reader = world.CreateObject("ReaderXML").AddComponent<ReaderXMLController>();
    ReaderXMLController::adorderhandler.instance.ad_list.clear();
    reader.Check_AB = true;
    reader.Check_AP = true;
    reader.add_adorderHandler(1, "fb,unityad,admob,applovin,irns");
    world.Instantiate(ads::CreateAdsCallerTemplate(world));
    for (int i = 0; i < 10; ++i)
        world.RunFrame(1.0f / 60.0f); // the start-up preloads fail and settle
    Adscaller& caller = *Adscaller::instance.Get();
    caller.on_fail_sucess_commercial_AD(); // warm: every slot's placement text has its room

    ads::SimulatedNetwork& fb = *ads::SimulatedAdNetworks::instance->Network("fb");
    const int fbLoads = fb.LoadCount(ads::AdSlot::Interstitial);
    test_support::SetAllocationCounting(true);
    const std::uint64_t before = test_support::CountedAllocations();
    for (auto _ : state)
        caller.on_fail_sucess_commercial_AD();
    const std::uint64_t allocations = test_support::CountedAllocations() - before;
    test_support::SetAllocationCounting(false);
    if (fb.LoadCount(ads::AdSlot::Interstitial) - fbLoads != static_cast<int>(state.iterations()))
        state.SkipWithError("the walk did not ask \"fb\" to load once per call");
    state.counters["allocs_per_call"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["loads_per_call"] =
        benchmark::Counter(4.0); // fb, admob, applovin, irns; unityad loads itself
    ReaderXMLController::adorderhandler.instance.ad_list.clear();
    world.DestroyAllObjects();
    host::SetLogEchoLevel(host::LogLevel::Info);
}
BENCHMARK(BM_ResultPlacementNoNetworkReady);

} // namespace
