// UnityAdsEventHandler: interstitials and rewarded videos of the network "unityad".
#include "ads/adapters/UnityAdsEventHandler.h"

#include "ads/AdPlatform.h"
#include "ads/dispatch/MainAdsManagerController.h"

#include "host/core/Log.h"
#include "host/core/World.h"

#ifndef STUNT_UNITYAD_GAME_ID
// Used only when the build has not defined STUNT_UNITYAD_GAME_ID, so a value passed by the build
// takes precedence over this one.
#define STUNT_UNITYAD_GAME_ID "0000000"
#endif

using ads::AdEvent;
using ads::AdSlot;

const char* UnityAdsEventHandler::BuildGameId()
{
    return STUNT_UNITYAD_GAME_ID;
}

void UnityAdsEventHandler::Awake()
{
    instance = host::Handle<UnityAdsEventHandler>(this);
    GetWorld().DontDestroyOnLoad(GetGameObject());
    // Only these two slots are attached, and their events come back to this object through
    // OnAdEvent.
    m_client.Attach(GetWorld(), "unityad", this, {AdSlot::Interstitial, AdSlot::Rewarded});
}

void UnityAdsEventHandler::OnEnable()
{
    if (!ads::IsAndroid())
        return;
    // A component can be enabled more than once, so a client that is already initialized is left
    // as it is.
    if (ads::SimulatedNetwork* client = Client(); client != nullptr && !client->Initialized())
        client->Initialize(BuildGameId());
}

void UnityAdsEventHandler::OnDestroy()
{
    m_client.Detach(this);
    // Another instance may have registered since; its handle must survive the end of this one.
    if (instance.Get() == this)
        instance.Reset();
}

bool UnityAdsEventHandler::is_interestitialAD_Available() const
{
    const ads::SimulatedNetwork* client = Client();
    return client != nullptr && client->IsReady(AdSlot::Interstitial);
}

bool UnityAdsEventHandler::is_VideoAD_Available() const
{
    const ads::SimulatedNetwork* client = Client();
    return client != nullptr && client->IsReady(AdSlot::Rewarded);
}

void UnityAdsEventHandler::show_Interst_Ad()
{
    // The readiness check also proves that Client() is not null, so it must stay on the left of
    // the &&. With nothing ready the call does nothing and logs nothing.
    if (is_interestitialAD_Available() && !Client()->Show(AdSlot::Interstitial))
        host::LogInfo("Ad unityInterstFailed");
}

void UnityAdsEventHandler::show_RewardVideo_Ad()
{
    if (is_VideoAD_Available() && !Client()->Show(AdSlot::Rewarded))
        host::LogInfo("Ad VideoFailed");
}

void UnityAdsEventHandler::OnAdEvent(AdSlot slot, AdEvent event, std::string_view)
{
    // The result of a shown placement: finished, skipped (closed early) or failed.
    if (slot == AdSlot::Interstitial)
    {
        if (event == AdEvent::Closed)
            host::LogInfo("Ad unityInterstFinished");
        else if (event == AdEvent::Skipped)
            host::LogInfo("Ad unityInterstSkipped");
        // Interstitial events stop here and can never reach the reward branch below.
        return;
    }
    if (event == AdEvent::Rewarded)
    {
        host::LogInfo("Ad VideoFinished");
        // The manager is looked up when the event arrives; if none runs by then, the video is
        // logged but no reward is given.
        if (MainAdsManagerController* manager = MainAdsManagerController::instance.Get())
            manager->give_Reward();
    }
    else if (event == AdEvent::Skipped)
    {
        host::LogInfo("Ad VideoSkipped");
    }
}
