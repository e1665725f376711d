// FB_BannerEventHandler: the "fb" top banner and its fallback to "admob".
#include "ads/adapters/FB_BannerEventHandler.h"

#include "ads/dispatch/AdConfig.h"
#include "ads/dispatch/Adscaller.h"

#include "host/core/Log.h"
#include "host/core/World.h"

using ads::AdEvent;
using ads::AdSlot;

// Loads and shows a top banner through a borrowed client and hands over to Adscaller's banner when
// it cannot. Awake takes the banner slot; load_Banner() starts a load, and OnAdEvent() later gets
// the result and either sets is_baner_on or falls back through on_failbanner(). ondestroy_Banner()
// takes down the banner only while is_baner_on is set.
void FB_BannerEventHandler::Awake()
{
    instance = host::Handle<FB_BannerEventHandler>(this);
    GetWorld().DontDestroyOnLoad(GetGameObject());
    m_client.Attach(GetWorld(), "fb", this, {AdSlot::Banner});
}

void FB_BannerEventHandler::OnEnable()
{
    if (!ads::Config().Check_AllOff)
        is_baner_on = false;
}

void FB_BannerEventHandler::OnDestroy()
{
    // Detach clears a slot only if this object still holds it, so a newer listener keeps its
    // place.
    m_client.Detach(this);
    if (instance.Get() == this)
        instance.Reset();
}

void FB_BannerEventHandler::load_Banner()
{
    const std::string& placement = ads::Config().FB_BannerId;
    // An empty placement takes the same path as a failed load, without asking the client.
    if (placement.empty())
    {
        on_failbanner();
        return;
    }
    if (ads::SimulatedNetwork* client = Client())
    {
        client->Dispose(AdSlot::Banner);
        client->Load(AdSlot::Banner, placement);
    }
}

void FB_BannerEventHandler::on_failbanner()
{
    is_baner_on = false;
    if (Adscaller* caller = Adscaller::instance.Get())
        caller->request_admob_smartbanner();
}

void FB_BannerEventHandler::ondestroy_Banner()
{
    if (is_baner_on)
    {
        is_baner_on = false;
        if (ads::SimulatedNetwork* client = Client())
            client->Dispose(AdSlot::Banner);
    }
    host::LogInfo("AdViewTest was destroyed!");
}

void FB_BannerEventHandler::OnAdEvent(AdSlot, AdEvent event, std::string_view message)
{
    if (event == AdEvent::Loaded)
    {
        host::LogInfo("Ad viewbaner loaded.");
        is_baner_on = true;
        // The other banner is hidden before this one is displayed, so the two do not overlap.
        if (Adscaller* caller = Adscaller::instance.Get())
            caller->hide_admob_smartbanner();
        if (ads::SimulatedNetwork* client = Client())
            client->Display(AdSlot::Banner, true);
    }
    else if (event == AdEvent::Failed)
    {
        on_failbanner();
        host::LogInfo("Ad viewbaver failed to load with error: " + std::string(message));
    }
}
