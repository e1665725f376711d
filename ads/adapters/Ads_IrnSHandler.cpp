// Ads_IrnSHandler: interstitials, rewarded videos and the bottom banner of the network "irns".
#include "ads/adapters/Ads_IrnSHandler.h"

#include "ads/adapters/AdsApplovinEventHandler.h"
#include "ads/dispatch/AdConfig.h"
#include "ads/dispatch/Adscaller.h"
#include "ads/dispatch/MainAdsManagerController.h"

#include "host/core/World.h"

using ads::AdEvent;
using ads::AdSlot;

namespace
{
// Turns requests for ads into calls on a borrowed network client, and the client's events into
// banner state and rewards. Awake finds the client and hands it the key, then OnEnable takes the
// slots, so events arrive until OnDisable gives them back. Requests read Check_AP anew through
// this gate, so a change in the reader counts from the next request. The banner runs on
// isbanneravailable: a load event sets or clears it, and loadbanner() and showbanner() read it to
// choose between loading, displaying and doing nothing.
bool Allowed()
{
    return ads::Config().Check_AP;
}
} // namespace

void Ads_IrnSHandler::Awake()
{
    instance = host::Handle<Ads_IrnSHandler>(this);
    GetWorld().DontDestroyOnLoad(GetGameObject());
    // The null listener and empty slot list make this only find the client; OnEnable takes the
    // slots, so an adapter that is disabled and enabled again listens again.
    m_client.Attach(GetWorld(), "irns", nullptr, {});
    // The client belongs to SimulatedAdNetworks and can already be initialized when an adapter
    // awakes, so the key goes only to one that is not.
    if (ads::SimulatedNetwork* client = Client(); client != nullptr && !client->Initialized())
        client->Initialize(ads::Config().IronSKey);
}

void Ads_IrnSHandler::OnEnable()
{
    if (ads::SimulatedNetwork* client = Client())
        for (const AdSlot slot : {AdSlot::Interstitial, AdSlot::Rewarded, AdSlot::Banner})
            client->SetListener(slot, this);
}

void Ads_IrnSHandler::OnDisable()
{
    m_client.Detach(this);
}

void Ads_IrnSHandler::OnDestroy()
{
    if (instance.Get() == this)
        instance.Reset();
}

bool Ads_IrnSHandler::check_inters() const
{
    const ads::SimulatedNetwork* client = Client();
    return client != nullptr && Allowed() && client->IsReady(AdSlot::Interstitial);
}

bool Ads_IrnSHandler::check_video() const
{
    const ads::SimulatedNetwork* client = Client();
    return client != nullptr && Allowed() && client->IsReady(AdSlot::Rewarded);
}

void Ads_IrnSHandler::load_instertital()
{
    ads::SimulatedNetwork* client = Client();
    if (client != nullptr && Allowed() && !client->IsReady(AdSlot::Interstitial))
        client->Load(AdSlot::Interstitial, "");
}

void Ads_IrnSHandler::show_instertitial()
{
    // check_inters() is true only with a client present, so the second Client() needs no test of
    // its own.
    if (check_inters())
        Client()->Show(AdSlot::Interstitial);
}

void Ads_IrnSHandler::load_rewardedvideo()
{
    // The network has no load of its own for rewarded videos (it loads them itself); asking for one
    // loads an interstitial instead.
    ads::SimulatedNetwork* client = Client();
    // With no rewarded video ready but an interstitial already waiting, load_instertital() finds
    // IsReady true and loads nothing.
    if (client != nullptr && Allowed() && !client->IsReady(AdSlot::Rewarded))
        load_instertital();
}

void Ads_IrnSHandler::show_rewardedvideo()
{
    if (check_video())
        Client()->Show(AdSlot::Rewarded);
}

void Ads_IrnSHandler::loadbanner()
{
    ads::SimulatedNetwork* client = Client();
    if (client == nullptr || !Allowed())
        return;
    // A first call finds the flag false and loads; once the Loaded event has set it, a second call
    // displays. The other networks' banners are hidden before that, so two do not show at once.
    if (isbanneravailable)
    {
        if (AdsApplovinEventHandler* applovin = AdsApplovinEventHandler::instance.Get())
            applovin->hidebanner();
        if (Adscaller* caller = Adscaller::instance.Get())
            caller->hide_admob_smartbanner();
        client->Display(AdSlot::Banner, true);
    }
    else
    {
        client->Load(AdSlot::Banner, "");
    }
}

void Ads_IrnSHandler::showbanner()
{
    if (ads::SimulatedNetwork* client = Client(); client != nullptr && Allowed() && isbanneravailable)
        client->Display(AdSlot::Banner, true);
}

void Ads_IrnSHandler::hidebanner()
{
    if (ads::SimulatedNetwork* client = Client(); client != nullptr && Allowed())
        client->Display(AdSlot::Banner, false);
}

void Ads_IrnSHandler::didCompleteRewardedVideofinal()
{
    if (MainAdsManagerController* manager = MainAdsManagerController::instance.Get())
        manager->give_Reward();
}

void Ads_IrnSHandler::didCompleteRewardedVideo() {}

void Ads_IrnSHandler::BannerAdLoadedEvent()
{
    if (AdsApplovinEventHandler* applovin = AdsApplovinEventHandler::instance.Get())
        applovin->hidebanner();
    isbanneravailable = true;
    hidebanner(); // stays hidden until loadbanner() or showbanner() displays it
}

void Ads_IrnSHandler::BannerAdLoadFailedEvent(std::string_view)
{
    // Clearing the flag makes the next loadbanner() load again instead of displaying.
    isbanneravailable = false;
    if (AdsApplovinEventHandler* applovin = AdsApplovinEventHandler::instance.Get())
        applovin->showBanner();
}

void Ads_IrnSHandler::OnAdEvent(AdSlot slot, AdEvent event, std::string_view message)
{
    if (slot == AdSlot::Banner)
    {
        if (event == AdEvent::Loaded)
            BannerAdLoadedEvent();
        else if (event == AdEvent::Failed)
            BannerAdLoadFailedEvent(message);
        // Banner events end here; interstitial events match neither branch below and are dropped.
        return;
    }
    if (slot == AdSlot::Rewarded && event == AdEvent::Rewarded)
        didCompleteRewardedVideofinal();
    else if (slot == AdSlot::Rewarded && event == AdEvent::Closed)
        didCompleteRewardedVideo();
}
