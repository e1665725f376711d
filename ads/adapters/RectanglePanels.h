#pragma once
// The medium-rectangle panels: components on UI panels that show a 300 x 250 rectangle ad while
// their panel is shown and take it away when it hides.
//
//   AdmobNativeController  the "admob" rectangle: shown when loaded, else requested.
//   AdsFBNativeADs         the "admob" rectangle in place of the placeholder `Adicon`; the top
//                          banner steps aside while the rectangle shows.
//   Ads_BanNativeAds       the "fb" rectangle, falling back to the "admob" one, with `Adicon` as the
//                          placeholder while neither shows.
//
// They reach the dispatcher (Adscaller, the "admob" adapter) through its instance and do nothing of
// it while none runs. `Adicon` is an authored reference into the panel. Main thread only.

#include "ads/adapters/NetworkLink.h"

#include "host/core/GameObject.h"

class AdmobNativeController final : public host::ComponentOf<AdmobNativeController>
{
public:
    void OnEnable() override;
    void OnDisable() override;
};

class AdsFBNativeADs final : public host::ComponentOf<AdsFBNativeADs>
{
public:
    host::Handle<host::GameObject> Adicon;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

class Ads_BanNativeAds final : public host::ComponentOf<Ads_BanNativeAds>, private ads::SimulatedAdListener
{
public:
    enum class ScreenOrientation
    {
        Unknown,
        Portrait,
        LandscapeLeft,
    };

    Ads_BanNativeAds() = default;
    Ads_BanNativeAds(const Ads_BanNativeAds& other)
        : host::ComponentOf<Ads_BanNativeAds>(other), Adicon(other.Adicon)
    {
    }

    host::Handle<host::GameObject> Adicon;
    ScreenOrientation currentScreenOrientation = ScreenOrientation::Unknown;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void LoadBanner();
    void on_fail();

private:
    void OnAdEvent(ads::AdSlot slot, ads::AdEvent event, std::string_view message) override;
    void ReleaseRectangles();

    ads::NetworkLink m_client; // the "fb" rectangle view
};
