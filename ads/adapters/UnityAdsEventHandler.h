#pragma once
// UnityAdsEventHandler: the adapter of the network "unityad". The network loads its two placements
// itself ("video" for interstitials, "rewardedVideo" for rewarded videos); the adapter only asks
// whether one is ready and shows it. Only a video that ran to its end pays. It starts the client
// with its own game identifier, a build setting (STUNT_UNITYAD_GAME_ID), never the reader's UnityId,
// and never logs it.
//
// One instance, registered in `instance` when it awakes, riding on the dispatcher object.
// Main thread only.

#include "ads/adapters/NetworkLink.h"

#include "host/core/GameObject.h"

class UnityAdsEventHandler final : public host::ComponentOf<UnityAdsEventHandler>,
                                   private ads::SimulatedAdListener
{
public:
    static inline host::Handle<UnityAdsEventHandler> instance;
    static constexpr const char* kInterstitialPlacement = "video";
    static constexpr const char* kVideoPlacement = "rewardedVideo";

    UnityAdsEventHandler() = default;
    UnityAdsEventHandler(const UnityAdsEventHandler& other) : host::ComponentOf<UnityAdsEventHandler>(other)
    {
    }

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    bool is_interestitialAD_Available() const;
    bool is_VideoAD_Available() const;
    void show_Interst_Ad();
    void show_RewardVideo_Ad();

    // The game identifier the build carries.
    static const char* BuildGameId();

    ads::SimulatedNetwork* Client() const { return m_client.Get(); }

private:
    void OnAdEvent(ads::AdSlot slot, ads::AdEvent event, std::string_view message) override;

    ads::NetworkLink m_client;
};
