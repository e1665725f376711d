#pragma once
// FbStandInNetwork: the network "fb" where the simulated networks are not linked in (the publisher's
// tool, the reader's own tests): it initialises and answers every interstitial load with the error
// "failed to load", one frame later. The game's readers get ads::SimulatedFbClient instead.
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
