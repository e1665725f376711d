#pragma once
// AdscallerStandIn: a dispatcher component that survives scene loads like the real one and does
// nothing else, for the publisher's tool and the reader's tests, which run the configuration chain
// without showing ads. The game's template is ads::CreateAdsCallerTemplate (ads/dispatch).
//
// CreateAdsCallerStandInTemplate builds a template "AdsCaller" that carries this component.
// Main thread only.

#include "host/core/GameObject.h"

namespace ads
{

class AdscallerStandIn final : public host::ComponentOf<AdscallerStandIn>
{
public:
    void Awake() override;
};

// A template object "AdsCaller" carrying an AdscallerStandIn (lives as long as the world).
host::GameObject& CreateAdsCallerStandInTemplate(host::World& world);

} // namespace ads
