#pragma once
// Ads_IrnSHandler: the adapter of the network "irns": interstitials it loads on request, rewarded
// videos the network loads itself, and a bottom banner that falls back to the "applovin" banner when
// it fails. Every operation is gated by the reader's Check_AP. The banner operations have no caller
// in the game; panels may bind them.
//
// The application key (the reader's IronSKey) is handed over when the adapter is created and never
// logged. It listens to the network's events while enabled. One instance, registered in `instance`
// when it awakes, riding on the dispatcher object. Main thread only.

#include "ads/adapters/NetworkLink.h"

#include "host/core/GameObject.h"

class Ads_IrnSHandler final : public host::ComponentOf<Ads_IrnSHandler>, private ads::SimulatedAdListener
{
public:
    static inline host::Handle<Ads_IrnSHandler> instance;

    Ads_IrnSHandler() = default;
    Ads_IrnSHandler(const Ads_IrnSHandler& other) : host::ComponentOf<Ads_IrnSHandler>(other) {}

    bool isbanneravailable = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    bool check_inters() const;
    bool check_video() const;
    void load_instertital();
    void show_instertitial();
    void load_rewardedvideo();
    void show_rewardedvideo();
    void loadbanner();
    void showbanner();
    void hidebanner();

    // The network's events.
    void didCompleteRewardedVideofinal();
    void didCompleteRewardedVideo();
    void BannerAdLoadedEvent();
    void BannerAdLoadFailedEvent(std::string_view error);

    ads::SimulatedNetwork* Client() const { return m_client.Get(); }

private:
    void OnAdEvent(ads::AdSlot slot, ads::AdEvent event, std::string_view message) override;

    ads::NetworkLink m_client;
};
