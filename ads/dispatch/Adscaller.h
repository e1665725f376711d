#pragma once
// Adscaller: the component of the dispatcher object. It offers the game's four ad placements (level
// selection, result panels, exit, and the pause rotation over lists 0, 1, 2), the banner entry points,
// and it is the adapter of the network "admob": top banner, medium rectangle, interstitial and
// rewarded video on the simulated "admob" client, with their readiness flags, retry and log lines.
//
// One instance: it registers in `instance` when it awakes, survives scene loads, and while it lives
// the game's placements reach it through game::AdsBridge. Placements do nothing unless the platform
// is "Android", and return at once while an ad card or the house interstitial is on screen (a second
// ad never stacks on the first). Every public operation catches what goes wrong and logs "ex-" plus
// the text. The "admob" client is borrowed from SimulatedAdNetworks. Main thread only.

#include "ads/adapters/NetworkLink.h"

#include "host/core/GameObject.h"

#include <cstdint>

class Adscaller final : public host::ComponentOf<Adscaller>, private ads::SimulatedAdListener
{
public:
    static inline host::Handle<Adscaller> instance;

    Adscaller() = default;
    Adscaller(const Adscaller& other);

    // The "admob" ads, as slots of its client (one banner, one rectangle, one interstitial and the
    // network's single shared rewarded-video service).
    bool checkisbanner = false;
    bool checkisrectangle = false;
    bool checkisinterstitial = false;
    bool checkisvideo = false;
    std::int32_t count_intertitialAttempt = 0;
    bool checkingbanad = false;
    bool checkingrecad = false;
    std::int32_t pausecount = 0; // position of the pause rotation, 0-2

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    // --- placements
    void on_levelselection();
    void on_fail_sucess_commercial_AD();
    void on_exit_AD();
    void on_pause_AD();

    // --- banner entry points
    void show_smartbanner();
    void hide_smartbanner();
    void hide_allbanner();
    void startupadscaller();
    void request_firstadscaller();

    // --- network "admob"
    void RequestInterstitial();
    void show_AdmobInsterstitial();
    void RequestVideo();
    void show_AdmobVideo();
    void request_admob_smartbanner();
    void show_admob_smartbanner();
    void hide_admob_smartbanner();
    void request_admob_mediumrectangle();
    void show_admob_mediumrectangle();
    void hide_admob_mediumrectangle();

    ads::SimulatedNetwork* Client() const { return m_client.Get(); }

private:
    void OnAdEvent(ads::AdSlot slot, ads::AdEvent event, std::string_view message) override;
    void OnInterstitialEvent(ads::AdEvent event, std::string_view message);
    void OnVideoEvent(ads::AdEvent event, std::string_view message);
    void OnBannerEvent(ads::AdEvent event, std::string_view message);
    void OnRectangleEvent(ads::AdEvent event, std::string_view message);
    // Runs a placement's steps: skip flag, master switch, platform, an ad already on screen.
    template <class Walk> void Placement(bool skip, Walk walk);

    ads::NetworkLink m_client;
};
