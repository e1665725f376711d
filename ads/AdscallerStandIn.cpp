#include "ads/AdscallerStandIn.h"

#include "host/core/World.h"

namespace ads
{

void AdscallerStandIn::Awake()
{
    GetWorld().DontDestroyOnLoad(GetGameObject());
}

host::GameObject& CreateAdsCallerStandInTemplate(host::World& world)
{
    host::GameObject& adsCaller = world.CreateTemplate("AdsCaller");
    adsCaller.AddComponent<AdscallerStandIn>();
    return adsCaller;
}

} // namespace ads
