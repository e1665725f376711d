/*
 * Installs a banner handler that only counts requests, from Awake until OnDestroy clears the link;
 * the object survives scene loads so the link stays in place.
 */
#include "ads/AdscallerStandIn.h"

#include "ads/DispatcherLink.h"
#include "host/core/World.h"

namespace ads
{

void AdscallerStandIn::Awake()
{
    GetWorld().DontDestroyOnLoad(GetGameObject());
    DispatcherLink::Install([] { ++bannerRequests; });
}

void AdscallerStandIn::OnDestroy() { DispatcherLink::Clear(); }

host::GameObject& CreateAdsCallerStandInTemplate(host::World& world)
{
    host::GameObject& adsCaller = world.CreateTemplate("AdsCaller");
    adsCaller.AddComponent<AdscallerStandIn>();
    return adsCaller;
}

} // namespace ads
