#pragma once
// AdscallerStandIn: the dispatcher component until the ad dispatcher lands: it survives scene loads
// like the real one and does nothing else.
//
// The reader creates the dispatcher object from its AdsCaller template; CreateAdsCallerStandInTemplate
// builds a template that carries this component, for the scenes and tests that run before the
// dispatcher exists. Main thread only.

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
