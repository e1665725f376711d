#pragma once
// FbStandInNetwork: the network "fb" until the network adapters bring their simulated one: it
// initialises and answers every interstitial load with the error "failed to load", one frame later.
//
// Stateless apart from the ads it hands out; those deliver their event through the scheduler of the
// object they were registered with. Main thread only.

#include "ads/FbNetworkClient.h"

namespace ads
{

class FbStandInNetwork final : public FbNetworkClient
{
public:
    static constexpr const char* kLoadError = "failed to load";

    void Initialize() override;
    std::shared_ptr<FbInterstitialAd> CreateInterstitial(const std::string& placementId) override;
};

} // namespace ads
