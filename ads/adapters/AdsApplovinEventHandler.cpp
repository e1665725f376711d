// AdsApplovinEventHandler: interstitials, rewarded videos and the banner of the network "applovin".
#include "ads/adapters/AdsApplovinEventHandler.h"

#include "ads/dispatch/AdConfig.h"
#include "ads/dispatch/MainAdsManagerController.h"

#include "host/core/Log.h"
#include "host/core/World.h"

using ads::AdEvent;
using ads::AdSlot;

namespace
{
// Asked again on each request, show and readiness check rather than stored, so these follow the
// setting as it stands at that moment.
bool Allowed()
{
    return ads::Config().Check_AP;
}

// The texts the network reports its ads' events with.
const char* EventText(AdSlot slot, AdEvent event)
{
    const bool rewarded = slot == AdSlot::Rewarded;
    switch (event)
    {
    case AdEvent::Loaded:
        return slot == AdSlot::Banner ? "LOADEDBANNER" : rewarded ? "LOADEDREWARDED" : "LOADEDINTER";
    case AdEvent::Failed:
        return slot == AdSlot::Banner ? "LOADBANNERFAILED"
               : rewarded             ? "LOADREWARDEDFAILED"
                                      : "LOADINTERFAILED";
    case AdEvent::Opened:
        return rewarded ? "DISPLAYEDREWARDED" : "DISPLAYEDINTER";
    case AdEvent::Rewarded:
        return "REWARDAPPROVED";
    case AdEvent::Skipped:
        return "USERCLOSEDEARLY";
    case AdEvent::Closed:
        return rewarded ? "HIDDENREWARDED" : "HIDDENINTER";
    default:
        // No text for this event; OnAdEvent then reports nothing.
        return nullptr;
    }
}
} // namespace

// Sets up what the other methods rely on: the key that OnEnable passes on, and the client attached
// for the three slots whose events arrive in OnAdEvent.
void AdsApplovinEventHandler::Awake()
{
    instance = host::Handle<AdsApplovinEventHandler>(this);
    GetWorld().DontDestroyOnLoad(GetGameObject());
    m_sdkKey = ads::Config().ApplovinKey;
    m_client.Attach(GetWorld(), "applovin", this, {AdSlot::Interstitial, AdSlot::Rewarded, AdSlot::Banner});
}

void AdsApplovinEventHandler::OnEnable()
{
    // Enabling can happen more than once, so a client that is already initialized is left alone.
    if (ads::SimulatedNetwork* client = Client(); client != nullptr && !client->Initialized())
        client->Initialize(m_sdkKey);
    m_consent = true;
    m_userName = "demo_user";
}

void AdsApplovinEventHandler::OnDestroy()
{
    m_client.Detach(this);
    // Another handler may have put itself here in its own Awake; only the current holder clears
    // the handle.
    if (instance.Get() == this)
        instance.Reset();
}

void AdsApplovinEventHandler::requestInterstitial()
{
    if (ads::SimulatedNetwork* client = Client(); client != nullptr && Allowed())
        client->Load(AdSlot::Interstitial, "");
}

// False covers three cases alike: no client, the network switched off by the configuration, or no
// interstitial ready.
bool AdsApplovinEventHandler::is_AvailableInstertitial() const
{
    const ads::SimulatedNetwork* client = Client();
    return client != nullptr && Allowed() && client->IsReady(AdSlot::Interstitial);
}

void AdsApplovinEventHandler::ShowInterstitial()
{
    if (ads::SimulatedNetwork* client = Client(); client != nullptr && Allowed())
        client->Show(AdSlot::Interstitial);
}

void AdsApplovinEventHandler::requestRewardedInsterstitial()
{
    if (ads::SimulatedNetwork* client = Client(); client != nullptr && Allowed())
        client->Load(AdSlot::Rewarded, "");
}

bool AdsApplovinEventHandler::is_AvailablerewardedVideo() const
{
    const ads::SimulatedNetwork* client = Client();
    return client != nullptr && Allowed() && client->IsReady(AdSlot::Rewarded);
}

void AdsApplovinEventHandler::ShowRewardedInterstitial()
{
    if (ads::SimulatedNetwork* client = Client(); client != nullptr && Allowed())
        client->Show(AdSlot::Rewarded);
}

// Shows the banner at once if it is loaded; otherwise starts a load, unless one is already
// running, and leaves the showing to OnAdEvent.
void AdsApplovinEventHandler::showBanner()
{
    ads::SimulatedNetwork* client = Client();
    if (client == nullptr || !Allowed())
        return;
    // Despite its name, hideban records that a banner has been asked for before, so the first call
    // has nothing to take down.
    if (hideban)
        client->Display(AdSlot::Banner, false);
    hideban = true;
    // Set before Load, so that the Loaded event finds the wish in place however soon it arrives.
    m_bannerWanted = true; // the network's own banner position: its top strip
    if (client->IsReady(AdSlot::Banner))
        client->Display(AdSlot::Banner, true);
    else if (!client->IsLoading(AdSlot::Banner))
        client->Load(AdSlot::Banner, "");
}

// Does nothing until showBanner has got past its checks once. It does not ask Allowed, so a banner
// on screen can still be taken down after the network is switched off.
void AdsApplovinEventHandler::hidebanner()
{
    if (!hideban)
        return;
    // Cleared so that a load still under way does not bring the banner back when it finishes.
    m_bannerWanted = false;
    if (ads::SimulatedNetwork* client = Client())
        client->Display(AdSlot::Banner, false);
}

// Completes a showBanner call that had to wait for its load, then passes the event on as text. A
// banner hidden in the meantime stays hidden, because m_bannerWanted is false by then.
void AdsApplovinEventHandler::OnAdEvent(AdSlot slot, AdEvent event, std::string_view)
{
    if (slot == AdSlot::Banner)
    {
        if (event == AdEvent::Loaded && m_bannerWanted)
            if (ads::SimulatedNetwork* client = Client())
                client->Display(AdSlot::Banner, true);
    }
    if (const char* text = EventText(slot, event))
        onAppLovinEventReceived(text);
}

// Acts on three texts and only logs the rest. They must match those in EventText exactly: a
// changed spelling there would silently stop the reward or the preloading.
void AdsApplovinEventHandler::onAppLovinEventReceived(std::string_view ev)
{
    host::LogInfo("ev-" + std::string(ev));
    if (ev == "REWARDAPPROVED")
    {
        host::LogInfo("apploving event reward receeived");
        // The reward hangs on the approval event, not on the closing of the video, so closing
        // early does not grant it here.
        if (MainAdsManagerController* manager = MainAdsManagerController::instance.Get())
            manager->give_Reward();
    }
    else if (ev == "HIDDENINTER")
    {
        host::LogInfo("interstiital closed. preload the interstitial");
        // Keeps the next ad on its way: a closed interstitial arrives as "HIDDENINTER" and starts
        // a new load, provided the network is still allowed.
        requestInterstitial();
    }
    else if (ev == "HIDDENREWARDED")
    {
        host::LogInfo("rewarded video closed. Preload the next video");
        requestRewardedInsterstitial();
    }
}
