#pragma once
// AdscallerStandIn: a dispatcher component that survives scene loads like the real one and does
// nothing else, for the publisher's tool and the reader's tests, which run the configuration chain
// without showing ads. The game's template is ads::CreateAdsCallerTemplate (ads/dispatch).
//
// The reader creates the dispatcher object from its AdsCaller template; CreateAdsCallerStandInTemplate
// builds a template that carries this component, for the scenes and tests that run before the
// dispatcher exists. Like the real one it links itself (DispatcherLink.h) while it lives; its banner
// request only counts. Main thread only.

#include "host/core/GameObject.h"

namespace ads
{

class AdscallerStandIn final : public host::ComponentOf<AdscallerStandIn>
{
public:
    // Banner requests that reached a stand-in in this process.
    static inline int bannerRequests = 0;

    void Awake() override;
    void OnDestroy() override;
};

// A template object "AdsCaller" carrying an AdscallerStandIn (lives as long as the world).
host::GameObject& CreateAdsCallerStandInTemplate(host::World& world);

} // namespace ads
