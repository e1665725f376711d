#pragma once
// AdsApplovinEventHandler: the adapter of the network "applovin": preloaded interstitials and
// rewarded videos without zones, a banner, and the network's events as texts ("HIDDENINTER",
// "HIDDENREWARDED", "REWARDAPPROVED", ...). Every operation is gated by the reader's Check_AP.
//
// The SDK key (the reader's ApplovinKey) is handed over when the adapter is created, so it is the key
// of the configuration stage that ran before the dispatcher object was made; it is never logged.
// One instance, registered in `instance` when it awakes, riding on the dispatcher object.
// Main thread only.

#include "ads/adapters/NetworkLink.h"

#include "host/core/GameObject.h"

#include <string>
#include <string_view>

class AdsApplovinEventHandler final : public host::ComponentOf<AdsApplovinEventHandler>,
                                      private ads::SimulatedAdListener
{
public:
    static inline host::Handle<AdsApplovinEventHandler> instance;
    static inline bool hideban = false; // the banner has been shown at least once

    AdsApplovinEventHandler() = default;
    AdsApplovinEventHandler(const AdsApplovinEventHandler& other)
        : host::ComponentOf<AdsApplovinEventHandler>(other)
    {
    }

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void requestInterstitial();
    bool is_AvailableInstertitial() const;
    void ShowInterstitial();
    void requestRewardedInsterstitial();
    bool is_AvailablerewardedVideo() const;
    void ShowRewardedInterstitial();
    void showBanner();
    void hidebanner();

    // What the network's event texts arrive at.
    void onAppLovinEventReceived(std::string_view ev);

    ads::SimulatedNetwork* Client() const { return m_client.Get(); }
    const std::string& UserName() const { return m_userName; }
    bool ConsentGiven() const { return m_consent; }

private:
    void OnAdEvent(ads::AdSlot slot, ads::AdEvent event, std::string_view message) override;

    ads::NetworkLink m_client;
    std::string m_sdkKey;
    std::string m_userName;
    bool m_consent = false;
    bool m_bannerWanted = false; // shown as soon as it loads
};
