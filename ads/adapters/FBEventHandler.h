#pragma once
// FBEventHandler: the adapter of the network "fb" for interstitials and rewarded videos. An
// interstitial load series tries the first, second and third placement in turn and stops after the
// third failure until the dispatcher asks again; a closed ad preloads the next. A rewarded video may
// report both its server validation and its completion; each calls give_Reward and the reward
// subscriber pays once.
//
// One instance, registered in `instance` when it awakes, surviving scene loads (it rides on the
// dispatcher object). Placements are read from the reader at every load. The "fb" client is borrowed
// from SimulatedAdNetworks. Main thread only.

#include "ads/adapters/NetworkLink.h"

#include "host/core/GameObject.h"

class FBEventHandler final : public host::ComponentOf<FBEventHandler>, private ads::SimulatedAdListener
{
public:
    static inline host::Handle<FBEventHandler> instance;

    FBEventHandler() = default;
    FBEventHandler(const FBEventHandler& other) : host::ComponentOf<FBEventHandler>(other) {}

    bool is_Available_Interest = false;
    bool is_Available_RewardVideo = false;
    bool firstIDcheck = false;
    bool secondIDcheck = false;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void LoadInterstitial();
    void ShowInterstitial();
    void LoadRewardedVideo();
    void ShowRewardedVideo();

    ads::SimulatedNetwork* Client() const { return m_client.Get(); }

private:
    void OnAdEvent(ads::AdSlot slot, ads::AdEvent event, std::string_view message) override;
    void OnInterstitialEvent(ads::AdEvent event, std::string_view message);
    void OnVideoEvent(ads::AdEvent event, std::string_view message);

    ads::NetworkLink m_client;
};
