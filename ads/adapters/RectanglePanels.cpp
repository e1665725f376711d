// The medium-rectangle panels of the menus.
#include "ads/adapters/RectanglePanels.h"

#include "ads/AdLog.h"
#include "ads/dispatch/AdConfig.h"
#include "ads/dispatch/Adscaller.h"

#include "host/core/Log.h"
#include "host/core/World.h"

using ads::AdEvent;
using ads::AdSlot;

namespace
{
// Ties rectangle ads to the life of menu panels: enabling a panel shows or requests its ad,
// disabling or destroying it takes the ad away. The panels share Adscaller's rectangle and banner;
// checkisrectangle decides between showing and requesting, and checkisbanner whether the banner is
// touched. Two of them swap the placeholder Adicon with the ad through this helper, which ignores
// an empty handle. One asks the "fb" client first and turns to Adscaller in on_fail() when that
// load fails.
void SetShown(const host::Handle<host::GameObject>& object, bool shown)
{
    if (host::GameObject* o = object.Get())
        o->SetActive(shown);
}
} // namespace

void AdmobNativeController::OnEnable()
{
    try
    {
        if (ads::Config().Check_AllOff)
            return;
        if (Adscaller* caller = Adscaller::instance.Get())
        {
            if (caller->checkisrectangle)
                caller->show_admob_mediumrectangle();
            else
                caller->request_admob_mediumrectangle();
        }
    }
    catch (...)
    {
        ads::LogCurrentException();
    }
}

void AdmobNativeController::OnDisable()
{
    if (Adscaller* caller = Adscaller::instance.Get(); caller != nullptr && caller->checkisrectangle)
        caller->hide_admob_mediumrectangle();
}

void AdsFBNativeADs::OnEnable()
{
    if (ads::Config().Check_AllOff)
        return;
    // The placeholder comes up before the dispatcher is looked for, so it also shows when none
    // runs.
    SetShown(Adicon, true);
    Adscaller* caller = Adscaller::instance.Get();
    if (caller == nullptr)
        return;
    if (caller->checkisrectangle)
    {
        SetShown(Adicon, false);
        caller->show_admob_mediumrectangle();
        // The banner makes room only if there is one; OnDisable() brings it back under the same
        // condition.
        if (caller->checkisbanner)
            caller->hide_allbanner();
    }
    else
    {
        caller->request_admob_mediumrectangle(); // the placeholder stays; it shows next time
    }
}

void AdsFBNativeADs::OnDisable()
{
    SetShown(Adicon, false);
    Adscaller* caller = Adscaller::instance.Get();
    if (caller != nullptr && caller->checkisrectangle)
    {
        caller->hide_admob_mediumrectangle();
        if (caller->checkisbanner)
            caller->show_admob_smartbanner();
    }
}

void AdsFBNativeADs::OnDestroy()
{
    if (Adscaller* caller = Adscaller::instance.Get(); caller != nullptr && caller->checkisrectangle)
        caller->hide_admob_mediumrectangle();
}

void Ads_BanNativeAds::Awake()
{
    // Finds the client without listening; OnEnable() takes the rectangle slot and OnDisable()
    // gives it back.
    m_client.Attach(GetWorld(), "fb", nullptr, {});
}

void Ads_BanNativeAds::OnEnable()
{
    SetShown(Adicon, true);
    // Taken on each enable because OnDisable() detaches; without it the result of LoadBanner()
    // would not reach OnAdEvent().
    if (ads::SimulatedNetwork* client = m_client.Get())
        client->SetListener(AdSlot::Rectangle, this);
    if (!ads::Config().Check_AllOff)
        LoadBanner();
}

void Ads_BanNativeAds::ReleaseRectangles()
{
    // The ad on show may come from either source, so both are cleared: the client's rectangle
    // first, then Adscaller's if it has one.
    if (ads::SimulatedNetwork* client = m_client.Get())
        client->Dispose(AdSlot::Rectangle);
    Adscaller* caller = Adscaller::instance.Get();
    if (caller != nullptr && caller->checkisrectangle)
    {
        caller->hide_admob_mediumrectangle();
        if (caller->checkisbanner)
            caller->show_admob_smartbanner();
    }
}

void Ads_BanNativeAds::OnDisable()
{
    SetShown(Adicon, false);
    ReleaseRectangles();
    m_client.Detach(this);
}

void Ads_BanNativeAds::OnDestroy()
{
    ReleaseRectangles();
    m_client.Detach(this);
}

void Ads_BanNativeAds::LoadBanner()
{
    ads::SimulatedNetwork* client = m_client.Get();
    if (client == nullptr)
        return;
    client->Dispose(AdSlot::Rectangle);
    const std::string& placement = ads::Config().FB_BannerRecId;
    host::LogInfo("print" + placement);
    client->Load(AdSlot::Rectangle, placement);
}

void Ads_BanNativeAds::on_fail()
{
    Adscaller* caller = Adscaller::instance.Get();
    // With nobody to fall back to, the placeholder stands in for the ad.
    if (caller == nullptr)
    {
        SetShown(Adicon, true);
        return;
    }
    if (caller->checkisrectangle)
    {
        SetShown(Adicon, false);
        caller->show_admob_mediumrectangle();
        if (caller->checkisbanner)
            caller->hide_allbanner();
    }
    else
    {
        // Nothing here shows the requested rectangle when it arrives; a later on_fail() does, if
        // it finds checkisrectangle true.
        caller->request_admob_mediumrectangle();
        SetShown(Adicon, true);
    }
}

void Ads_BanNativeAds::OnAdEvent(AdSlot, AdEvent event, std::string_view message)
{
    if (event == AdEvent::Loaded)
    {
        SetShown(Adicon, false);
        // The smart banner stays on beside this rectangle, whereas on_fail() hides the banners for
        // Adscaller's.
        if (Adscaller* caller = Adscaller::instance.Get(); caller != nullptr && caller->checkisbanner)
            caller->show_admob_smartbanner();
        currentScreenOrientation = ScreenOrientation::LandscapeLeft; // the game runs in landscape
        if (ads::SimulatedNetwork* client = m_client.Get())
            client->Display(AdSlot::Rectangle, true); // x 0, y 0, 300 x 250
    }
    else if (event == AdEvent::Failed)
    {
        host::LogInfo("BanMedium fb failed to load with error: " + std::string(message));
        on_fail();
    }
}
