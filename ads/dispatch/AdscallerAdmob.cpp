// Adscaller: the adapter of the network "admob" (banner, rectangle, interstitial, rewarded video).
#include "ads/dispatch/Adscaller.h"

#include "ads/AdLog.h"
#include "ads/AdPlatform.h"
#include "ads/dispatch/AdConfig.h"
#include "ads/dispatch/MainAdsManagerController.h"

#include "host/core/Log.h"

#include <exception>
#include <string>

using ads::AdEvent;
using ads::AdSlot;

namespace
{
// Gates new loads: Check_AB must be on and Check_AllOff off. While no reader runs every switch is
// false, so Check_AB blocks the requests.
bool RequestsAllowed()
{
    const AdConfigProperties& config = ads::Config();
    return !config.Check_AllOff && config.Check_AB;
}
// Gates showing and hiding, not loading. Check_AB is left out on purpose of the test, so a banner
// that is already loaded can still be shown or hidden while new requests are barred.
bool BannersAllowed()
{
    return !ads::Config().Check_AllOff && ads::IsAndroid();
}
} // namespace

void Adscaller::RequestInterstitial()
{
    ads::SimulatedNetwork* client = Client();
    if (client == nullptr || !RequestsAllowed())
        return;
    // A new interstitial replaces the old one, even while that one is on screen.
    client->Load(AdSlot::Interstitial, ads::Config().AdmobInter);
}

void Adscaller::show_AdmobInsterstitial()
{
    // A shown interstitial is used up: the opening handler loads the next one.
    if (ads::SimulatedNetwork* client = Client(); client != nullptr && client->Show(AdSlot::Interstitial))
        checkisinterstitial = false;
}

void Adscaller::RequestVideo()
{
    // Reached from the manager's video walk when no video is ready. The answer arrives later in
    // OnVideoEvent, so this request can only serve a later walk.
    ads::SimulatedNetwork* client = Client();
    if (client == nullptr || !RequestsAllowed())
        return;
    client->Load(AdSlot::Rewarded, ads::Config().AdmobVideo);
}

void Adscaller::show_AdmobVideo()
{
    // A shown video is used up; the next video walk asks for a new one.
    if (ads::SimulatedNetwork* client = Client(); client != nullptr && client->Show(AdSlot::Rewarded))
        checkisvideo = false;
}

// Three cases: a loaded banner is displayed again, a request in flight is left to finish, and
// otherwise the old banner is disposed of and a new one is loaded.
void Adscaller::request_admob_smartbanner()
{
    ads::SimulatedNetwork* client = Client();
    if (client == nullptr || !RequestsAllowed() || !ads::IsAndroid())
        return;
    if (checkisbanner)
    {
        show_admob_smartbanner();
        return;
    }
    if (checkingbanad)
        return; // a request is in flight
    client->Dispose(AdSlot::Banner);
    // Raised before the load and lowered by either answer in OnBannerEvent. While it is up,
    // further calls return above, so one request at a time is in flight.
    checkingbanad = true;
    client->Load(AdSlot::Banner, ads::Config().Admobbanner);
}

void Adscaller::show_admob_smartbanner()
{
    if (ads::SimulatedNetwork* client = Client(); client != nullptr && BannersAllowed() && checkisbanner)
        client->Display(AdSlot::Banner, true);
}

void Adscaller::hide_admob_smartbanner()
{
    // Hiding keeps checkisbanner true, so the next request displays the loaded banner instead of
    // loading another.
    if (ads::SimulatedNetwork* client = Client(); client != nullptr && BannersAllowed() && checkisbanner)
        client->Display(AdSlot::Banner, false);
}

// Follows the same three cases as request_admob_smartbanner, with the rectangle's own two flags.
// The difference comes after loading: a new rectangle stays hidden until it is asked for.
void Adscaller::request_admob_mediumrectangle()
{
    ads::SimulatedNetwork* client = Client();
    if (client == nullptr || !RequestsAllowed() || !ads::IsAndroid())
        return;
    if (checkisrectangle)
    {
        show_admob_mediumrectangle();
        return;
    }
    if (checkingrecad)
        return;
    client->Dispose(AdSlot::Rectangle);
    checkingrecad = true;
    client->Load(AdSlot::Rectangle, ads::Config().AdmobRec);
}

void Adscaller::show_admob_mediumrectangle()
{
    // Errors derived from std::exception are logged as a warning here, so they do not reach the
    // caller.
    try
    {
        if (ads::SimulatedNetwork* client = Client();
            client != nullptr && BannersAllowed() && checkisrectangle)
            client->Display(AdSlot::Rectangle, true);
    }
    catch (const std::exception& e)
    {
        host::LogWarning(std::string("\xC3\xABx-") + e.what());
    }
}

void Adscaller::hide_admob_mediumrectangle()
{
    // Does not test checkisrectangle, so the hide is passed on to the client whether or not a
    // rectangle is loaded.
    if (ads::SimulatedNetwork* client = Client(); client != nullptr && BannersAllowed())
        client->Display(AdSlot::Rectangle, false);
}

void Adscaller::OnAdEvent(AdSlot slot, AdEvent event, std::string_view message)
{
    // Events come from the network's side, so whatever a handler throws is logged here and does
    // not travel back into the client.
    try
    {
        switch (slot)
        {
        case AdSlot::Interstitial:
            OnInterstitialEvent(event, message);
            break;
        case AdSlot::Rewarded:
            OnVideoEvent(event, message);
            break;
        case AdSlot::Banner:
            OnBannerEvent(event, message);
            break;
        case AdSlot::Rectangle:
            OnRectangleEvent(event, message);
            break;
        default:
            break;
        }
    }
    catch (...)
    {
        ads::LogCurrentException();
    }
}

void Adscaller::OnInterstitialEvent(AdEvent event, std::string_view message)
{
    switch (event)
    {
    case AdEvent::Loaded:
        count_intertitialAttempt = 0;
        checkisinterstitial = true;
        host::LogInfo("HandleInterstitialLoaded admob event received.");
        break;
    case AdEvent::Failed:
        checkisinterstitial = false;
        // Counting comes before the test. From 0, the first failure makes the count 1 and asks
        // again; a second makes it 2 and stops. Later failures ask no more until a load succeeds,
        // the component is enabled again or request_firstadscaller sets the count to 0.
        ++count_intertitialAttempt;
        if (count_intertitialAttempt <= 1)
            RequestInterstitial(); // one retry per series
        host::LogInfo("HandleInterstitialFailedToLoad admob event received with message: " +
                      std::string(message));
        break;
    case AdEvent::Opened:
        // Loading the next interstitial as soon as this one opens gives it the viewing time to
        // arrive, so a later placement may find it ready.
        RequestInterstitial();
        host::LogInfo("HandleInterstitialOpened admob event received");
        break;
    case AdEvent::Closed:
        host::LogInfo("HandleInterstitialClosed admob event received");
        break;
    default:
        break;
    }
}

void Adscaller::OnVideoEvent(AdEvent event, std::string_view message)
{
    switch (event)
    {
    case AdEvent::Loaded:
        checkisvideo = true;
        host::LogInfo("HandleVideoLoaded admob event received.");
        break;
    case AdEvent::Failed:
        // No retry here, unlike the interstitial: the next video walk that finds checkisvideo
        // false sends the new request.
        checkisvideo = false;
        host::LogInfo("HandleVideoFailedToLoad admob event received with message: " + std::string(message));
        break;
    case AdEvent::Opened:
        host::LogInfo("HandleVideoOpened admob event received");
        break;
    case AdEvent::Closed:
        host::LogInfo("HandleVideoClosed admob event received");
        break;
    case AdEvent::Rewarded:
        // The reward hangs on this event alone; Closed only writes a log line, so closing a video
        // does not pay by itself.
        if (MainAdsManagerController* manager = MainAdsManagerController::instance.Get())
            manager->give_Reward();
        break;
    default:
        break;
    }
}

void Adscaller::OnBannerEvent(AdEvent event, std::string_view message)
{
    if (event == AdEvent::Loaded)
    {
        // Both answers must lower this flag, or every later banner request would stop at the
        // in-flight test.
        checkingbanad = false;
        checkisbanner = true;
        host::LogInfo("HandleAdLoaded event received.");
        // The network displays its banner when it loads.
        if (ads::SimulatedNetwork* client = Client())
            client->Display(AdSlot::Banner, true);
    }
    else if (event == AdEvent::Failed)
    {
        checkisbanner = false;
        checkingbanad = false;
        host::LogInfo("HandleFailedToReceiveAd event received with message: " + std::string(message));
    }
}

void Adscaller::OnRectangleEvent(AdEvent event, std::string_view message)
{
    if (event == AdEvent::Loaded)
    {
        checkisrectangle = true;
        hide_admob_mediumrectangle(); // visible only through show_admob_mediumrectangle()
        checkingrecad = false;
        host::LogInfo("HandleAdLoaded event received.");
    }
    else if (event == AdEvent::Failed)
    {
        // With both flags down, the next request_admob_mediumrectangle starts a fresh load;
        // nothing is retried here.
        checkisrectangle = false;
        checkingrecad = false;
        host::LogInfo("HandleFailedToReceiveAd event received with message: " + std::string(message));
    }
}
