// AdsCallerTemplate: the dispatcher object's template.
#include "ads/dispatch/AdsCallerTemplate.h"

#include "ads/adapters/AdsApplovinEventHandler.h"
#include "ads/adapters/Ads_IrnSHandler.h"
#include "ads/adapters/FBEventHandler.h"
#include "ads/adapters/FB_BannerEventHandler.h"
#include "ads/adapters/SimulatedFbClient.h"
#include "ads/adapters/UnityAdsEventHandler.h"
#include "ads/dispatch/Adscaller.h"
#include "ads/dispatch/MainAdsManagerController.h"

#include "host/core/World.h"

namespace ads
{

namespace
{
// A program that can make the dispatcher shows ads through the simulated networks, the reader's start
// interstitial included: it registers before main, so every reader, however early, starts with it.
[[maybe_unused]] const bool kSimulatedFbRegistered = (SetDefaultFbNetworkMaker(&MakeSimulatedFbClient), true);
} // namespace

host::GameObject& CreateAdsCallerTemplate(host::World& world)
{
    host::GameObject& adsCaller = world.CreateTemplate("AdsCaller");
    // The manager first: the adapters' first loads and Adscaller's banners find it running.
    adsCaller.AddComponent<MainAdsManagerController>();
    adsCaller.AddComponent<FBEventHandler>();
    adsCaller.AddComponent<FB_BannerEventHandler>();
    adsCaller.AddComponent<UnityAdsEventHandler>();
    adsCaller.AddComponent<AdsApplovinEventHandler>();
    adsCaller.AddComponent<Ads_IrnSHandler>();
    adsCaller.AddComponent<Adscaller>();
    return adsCaller;
}

} // namespace ads
