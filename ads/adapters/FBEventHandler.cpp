// FBEventHandler: interstitials and rewarded videos of the network "fb".
#include "ads/adapters/FBEventHandler.h"

#include "ads/AdLog.h"
#include "ads/AdPlatform.h"
#include "ads/dispatch/AdConfig.h"
#include "ads/dispatch/MainAdsManagerController.h"

#include "host/core/Log.h"
#include "host/core/World.h"

using ads::AdEvent;
using ads::AdSlot;

// Holds an interstitial and a rewarded video of a borrowed client, with a flag for each telling
// whether it can be shown. Awake attaches to the client, OnEnable clears both flags and starts an
// interstitial load, and from then on events drive the work: a load sets the flag, a failed
// interstitial moves to the next placement, a close loads the next ad. firstIDcheck and
// secondIDcheck carry the position in the placement series from the event handler to
// LoadInterstitial(). Rewarded videos wait for a first outside call of LoadRewardedVideo().
void FBEventHandler::Awake()
{
    instance = host::Handle<FBEventHandler>(this);
    GetWorld().DontDestroyOnLoad(GetGameObject());
    m_client.Attach(GetWorld(), "fb", this, {AdSlot::Interstitial, AdSlot::Rewarded});
}

void FBEventHandler::OnEnable()
{
    is_Available_Interest = false;
    is_Available_RewardVideo = false;
    try
    {
        // Nothing is preloaded when ads are off or the platform is not Android; an exception on
        // the way is logged below instead of leaving OnEnable.
        if (!ads::Config().Check_AllOff && ads::IsAndroid())
            LoadInterstitial();
    }
    catch (...)
    {
        ads::LogCurrentException();
    }
}

void FBEventHandler::OnDestroy()
{
    if (ads::SimulatedNetwork* client = Client())
    {
        // The client is not owned and can outlive this adapter, so both ads are taken down
        // explicitly.
        client->Dispose(AdSlot::Interstitial);
        client->Dispose(AdSlot::Rewarded);
    }
    m_client.Detach(this);
    host::LogInfo("InterstitialAdTest was destroyed!");
    if (instance.Get() == this)
        instance.Reset();
}

void FBEventHandler::LoadInterstitial()
{
    ads::SimulatedNetwork* client = Client();
    if (client == nullptr)
        return;
    const AdConfigProperties& config = ads::Config();
    // No flag set picks FB_InterId, firstIDcheck alone FB_2InterId, both flags FB_3InterId.
    const std::string& placement =
        !firstIDcheck ? config.FB_InterId : (!secondIDcheck ? config.FB_2InterId : config.FB_3InterId);
    client->Dispose(AdSlot::Interstitial);
    client->Load(AdSlot::Interstitial, placement);
}

void FBEventHandler::ShowInterstitial()
{
    if (!is_Available_Interest)
        return;
    // The flag drops only when Show() returns true, so a refused show can be tried again.
    if (ads::SimulatedNetwork* client = Client(); client != nullptr && client->Show(AdSlot::Interstitial))
        is_Available_Interest = false;
}

void FBEventHandler::LoadRewardedVideo()
{
    ads::SimulatedNetwork* client = Client();
    if (client == nullptr)
        return;
    client->Dispose(AdSlot::Rewarded);
    client->Load(AdSlot::Rewarded, ads::Config().FB_VideoId);
}

void FBEventHandler::ShowRewardedVideo()
{
    if (!is_Available_RewardVideo)
        return;
    // The flag stays set after a show; the Closed event clears it in OnVideoEvent().
    if (ads::SimulatedNetwork* client = Client())
        client->Show(AdSlot::Rewarded);
}

void FBEventHandler::OnAdEvent(AdSlot slot, AdEvent event, std::string_view message)
{
    if (slot == AdSlot::Interstitial)
        OnInterstitialEvent(event, message);
    else
        OnVideoEvent(event, message);
}

void FBEventHandler::OnInterstitialEvent(AdEvent event, std::string_view message)
{
    switch (event)
    {
    case AdEvent::Loaded:
        host::LogInfo("Interstitial ad fb loaded.");
        is_Available_Interest = true;
        // A success ends the series, so the next load starts again from the first placement.
        firstIDcheck = false;
        secondIDcheck = false;
        break;
    case AdEvent::Failed:
        host::LogInfo("Interstitial ad fb failed to load with error: " + std::string(message));
        is_Available_Interest = false;
        // Each flag is set before the load because LoadInterstitial() chooses the placement from
        // it. The first failure sets firstIDcheck and loads the second placement, the second sets
        // secondIDcheck and loads the third, and the third finds both set and requests nothing.
        if (!firstIDcheck)
        {
            firstIDcheck = true;
            LoadInterstitial();
        }
        else if (!secondIDcheck)
        {
            secondIDcheck = true;
            LoadInterstitial();
        }
        break;
    case AdEvent::Impression:
        host::LogInfo("Interstitial ad fb logged impression.");
        break;
    case AdEvent::Closed:
        host::LogInfo("Interstitial ad did close.");
        LoadInterstitial(); // disposes the closed one first
        break;
    default:
        break;
    }
}

void FBEventHandler::OnVideoEvent(AdEvent event, std::string_view message)
{
    switch (event)
    {
    case AdEvent::Loaded:
        host::LogInfo("RewardedVideo ad loaded.");
        is_Available_RewardVideo = true;
        break;
    case AdEvent::Failed:
        host::LogInfo("RewardedVideo ad failed to load with error: " + std::string(message));
        // Rewarded videos have one placement, so a failure ends here; a new try needs another
        // LoadRewardedVideo().
        is_Available_RewardVideo = false;
        break;
    case AdEvent::Impression:
        host::LogInfo("RewardedVideo ad logged impression.");
        break;
    case AdEvent::RewardValidated:
        host::LogInfo("Rewarded video ad validated by server");
        if (MainAdsManagerController* manager = MainAdsManagerController::instance.Get())
            manager->give_Reward();
        break;
    case AdEvent::Rewarded:
        host::LogInfo("Rewarded video ad Completed by server");
        if (MainAdsManagerController* manager = MainAdsManagerController::instance.Get())
            manager->give_Reward();
        break;
    case AdEvent::Closed:
        host::LogInfo("Rewarded video ad did close.");
        // Cleared before the reload so that ShowRewardedVideo() does nothing until the next video
        // has loaded.
        is_Available_RewardVideo = false;
        LoadRewardedVideo(); // disposes the closed one first
        break;
    default:
        break;
    }
}
