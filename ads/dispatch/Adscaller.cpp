// Adscaller: the game's ad placements and the banner entry points.
#include "ads/dispatch/Adscaller.h"

#include "ads/DispatcherLink.h"

#include "ads/AdLog.h"
#include "ads/AdPlatform.h"
#include "ads/adapters/FB_BannerEventHandler.h"
#include "ads/dispatch/AdConfig.h"
#include "ads/dispatch/MainAdsManagerController.h"
#include "game/AdsBridge.h"

#include "host/core/World.h"

#include <stdexcept>

using ads::AdSlot;

namespace
{
// Calls op on the running dispatcher; nothing when none runs.
std::function<void()> Hook(void (Adscaller::*op)())
{
    // The hook keeps only the member pointer and looks the dispatcher up on each call, so a hook
    // that outlives the dispatcher does nothing instead of touching a dead object.
    return [op]
    {
        if (Adscaller* caller = Adscaller::instance.Get())
            (caller->*op)();
    };
}

// Throws rather than returning null. Placement calls it inside its try block, so a missing manager
// ends as a log line and not as an error in the game.
MainAdsManagerController& Manager()
{
    MainAdsManagerController* manager = MainAdsManagerController::instance.Get();
    if (manager == nullptr)
        throw std::runtime_error("no MainAdsManagerController running");
    return *manager;
}
} // namespace

// Copies only the component base. Flags, counters and the client link start from their defaults,
// so a copy made from the template attaches its own client in Awake.
Adscaller::Adscaller(const Adscaller& other) : host::ComponentOf<Adscaller>(other) {}

void Adscaller::Awake()
{
    instance = host::Handle<Adscaller>(this);
    GetWorld().DontDestroyOnLoad(GetGameObject());
    m_client.Attach(GetWorld(), "admob", this,
                    {AdSlot::Interstitial, AdSlot::Rewarded, AdSlot::Banner, AdSlot::Rectangle});
    game::AdsHooks hooks;
    hooks.on_pause_AD = Hook(&Adscaller::on_pause_AD);
    hooks.on_fail_sucess_commercial_AD = Hook(&Adscaller::on_fail_sucess_commercial_AD);
    hooks.on_levelselection = Hook(&Adscaller::on_levelselection);
    hooks.on_exit_AD = Hook(&Adscaller::on_exit_AD);
    game::AdsBridge::Install(std::move(hooks));
    // The splash loaders and the house interstitial reach the banner request only through this link.
    ads::DispatcherLink::Install([self = instance] {
        if (Adscaller* caller = self.Get())
            caller->show_smartbanner();
    });
}

void Adscaller::OnEnable()
{
    // Enabling again forgets the loaded ads and starts a new retry series for the interstitial.
    checkisinterstitial = false;
    checkisbanner = false;
    checkisrectangle = false;
    count_intertitialAttempt = 0;
    try
    {
        if (!ads::Config().Check_AllOff)
        {
            startupadscaller();
            RequestInterstitial();
        }
    }
    catch (...)
    {
        ads::LogCurrentException();
    }
}

void Adscaller::OnDestroy()
{
    m_client.Detach(this);
    // Only the registered instance may clear the bridge and the link. If a newer dispatcher has
    // taken over, they belong to that one and stay installed.
    if (instance.Get() == this)
    {
        instance.Reset();
        game::AdsBridge::Clear();
        ads::DispatcherLink::Clear();
    }
}

template <class Walk> void Adscaller::Placement(bool skip, Walk walk)
{
    try
    {
        if (skip || ads::Config().Check_AllOff || !ads::IsAndroid())
            return;
        // Looked up after the switches, so a placement that is turned off logs nothing even when
        // no manager runs.
        MainAdsManagerController& manager = Manager();
        // Home, restart and next call here and load a scene in the same frame: the ad already on
        // screen stays, and a second one never stacks on it.
        if (manager.AdOnScreen())
            return;
        walk(manager);
    }
    catch (...)
    {
        ads::LogCurrentException();
    }
}

void Adscaller::on_levelselection()
{
    // A true checkFull flag means skip this placement. The number is the ad order list to walk: 0
    // here, 1 for the result panels, 2 for exit.
    Placement(ads::Config().checkFull_LevelMain,
              [](MainAdsManagerController& m) { m.show_AD_Inster_NOW(0); });
}

void Adscaller::on_fail_sucess_commercial_AD()
{
    Placement(ads::Config().checkFull_SuccessFail,
              [](MainAdsManagerController& m) { m.show_AD_Inster_NOW(1); });
}

void Adscaller::on_exit_AD()
{
    Placement(ads::Config().checkFull_Exit, [](MainAdsManagerController& m) { m.show_AD_Inster_NOW(2); });
}

void Adscaller::on_pause_AD()
{
    Placement(ads::Config().checkFull_Pause,
              [this](MainAdsManagerController& m)
              {
                  // The rotation moves only when the walk really starts, so a pause blocked by a
                  // switch or by an ad on screen does not use up a turn. It moves before the walk,
                  // whether or not an ad is then shown. With pausecount 2, list 2 is walked and
                  // the next pause uses (2 + 1) % 3 = 0.
                  const int list = pausecount;
                  pausecount = (pausecount + 1) % 3;
                  m.show_AD_Inster_NOW(list);
              });
}

void Adscaller::show_smartbanner()
{
    try
    {
        if (ads::Config().Check_AllOff || !ads::IsAndroid())
            return;
        FB_BannerEventHandler* banner = FB_BannerEventHandler::instance.Get();
        if (banner == nullptr)
            throw std::runtime_error("no FB_BannerEventHandler running");
        // A banner that is already on is left alone, so repeated calls do not load it again.
        if (!banner->is_baner_on)
            banner->load_Banner();
    }
    catch (...)
    {
        ads::LogCurrentException();
    }
}

void Adscaller::hide_smartbanner()
{
    try
    {
        if (ads::Config().Check_AllOff)
            return;
        // Unlike in show_smartbanner, a missing banner component is no error here: there is
        // nothing to destroy, and the admob banner must still be hidden. That one is only hidden,
        // so it stays loaded and can be shown again.
        if (FB_BannerEventHandler* banner = FB_BannerEventHandler::instance.Get())
            banner->ondestroy_Banner();
        hide_admob_smartbanner();
    }
    catch (...)
    {
        ads::LogCurrentException();
    }
}

void Adscaller::hide_allbanner()
{
    if (ads::Config().Check_AllOff)
        return;
    // Acts on the admob banner only; the fb banner is taken down by hide_smartbanner.
    if (checkisbanner)
        hide_admob_smartbanner();
}

void Adscaller::startupadscaller()
{
    if (ads::IsAndroid())
        show_smartbanner();
}

void Adscaller::request_firstadscaller()
{
    // Resets the readiness flag and the retry count but sends no request itself; the next failed
    // load may then be retried once more.
    checkisinterstitial = false;
    count_intertitialAttempt = 0;
}
