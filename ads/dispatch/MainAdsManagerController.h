#pragma once
// MainAdsManagerController: walks the configured order lists for a placement and asks one network
// after the other to show its ad, falls back to the house full-screen ad ("FullScrenInstertitial",
// loaded on top of the current scene) when none is ready, runs the performance gate that decides
// which networks may act on this device, and raises `videocomplete` when a rewarded video pays.
//
// One instance: it registers in `instance` when it becomes active and survives scene loads. The
// order table is the reader's process-wide one; the switches are the reader's. A network whose
// adapter does not run ends the walk with an "ex-" line, as any failure inside a walk does. A tier
// the performance check measured before this instance existed is applied when it becomes active.
// A walk over networks none of which is ready allocates nothing once the adapters have warmed up.
// Main thread only.

#include "host/core/GameObject.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class MainAdsManagerController final : public host::ComponentOf<MainAdsManagerController>
{
public:
    static inline host::Handle<MainAdsManagerController> instance;
    static constexpr const char* kHouseScene = "FullScrenInstertitial";
    static constexpr const char* kNoEntry = "null";
    static constexpr std::int32_t kUnreadableThreshold = 18;

    using RewardHandler = std::function<void()>;
    // Raised with empty sender and arguments when a network reports a completed rewarded video.
    struct RewardEvent
    {
        std::vector<std::pair<int, RewardHandler>> subscribers;
        int nextId;
    };
    static inline RewardEvent videocomplete{{}, 1};

    std::string tempadorder_name; // the token being tried

    void OnEnable() override;
    void OnDestroy() override;

    void show_AD_Inster_NOW(int AdOrder);
    void show_AD_Video();
    std::string get_NetworkName(int adorder, int tempadordernumber) const;
    bool show_AD_NetworkInster(const std::string& networkname);
    bool show_AD_NetworkVideo(const std::string& networkname);

    bool show_Admob_Inster();
    bool show_FB_Inster();
    bool show_Unity_Inster();
    bool show_IrnS_Inster();
    bool show_Applovin_Inster();
    bool show_My_Inster();
    bool show_Admob_Video();
    bool show_FB_Video();
    bool show_Unity_Video();
    bool show_Irns_Video();
    bool show_Applovin_Video();

    void totalAddnetwork_traverse();
    void last_insterAd(int adorder);

    void Check_AD_performance(int index);
    std::int32_t get_FPSValue(int index) const;
    void give_Reward();

    // videocomplete subscriptions; the id unsubscribes.
    static int SubscribeVideoComplete(RewardHandler handler);
    static void UnsubscribeVideoComplete(int id);
    static void removeall_rewardevent();

    // --- shared with the performance check and the placements
    // Threshold index of list 5 read by the rule of get_FPSValue, with or without an instance.
    static std::int32_t ThresholdFromOrderTable(int index);
    // The performance check's tier, applied now when an instance runs, else when one becomes active.
    static void ReportPerformanceTier(int index);
    static inline int pendingPerformanceTier = -1;
    // An ad card or the house full-screen ad is on screen (or the house ad is on its way).
    bool AdOnScreen() const;

private:
    enum class Try : std::uint8_t
    {
        NotShown,
        Shown,
        NoAdapter, // the token's adapter does not run: the walk ends here
    };
    Try TryInterstitial(std::string_view token);
    Try TryVideo(std::string_view token);
    bool HouseAdAvailable() const;
    void ShowHouseAd();

    bool m_housePending = false; // asked for this frame; it loads once the frame's scene loads are done
};
