#pragma once
// SimulatedFbClient: the reader's view of the network "fb" (its start interstitial) on the simulated
// "fb" network of SimulatedAdNetworks: the interstitial loads for its placement with the network's
// fill rate and load time, answers on a later frame, and shows the full-screen card.
//
// A program that links the dispatcher's template (ads/dispatch/AdsCallerTemplate.cpp) makes it the
// default "fb" client of every reader (ads::SetDefaultFbNetworkMaker). Stateless; each interstitial it hands
// out finds the networks through the world of the object it is registered with (starting them when none run)
// and uses the network's start-interstitial slot, one at a time: a newer interstitial takes the slot over.
// Main thread only.

#include "ads/FbNetworkClient.h"

namespace ads
{

class SimulatedFbClient final : public FbNetworkClient
{
public:
    void Initialize() override;
    std::shared_ptr<FbInterstitialAd> CreateInterstitial(const std::string& placementId) override;
};

std::shared_ptr<FbNetworkClient> MakeSimulatedFbClient();

} // namespace ads
