// MainAdsManagerController: the interstitial and rewarded-video walks and the token dispatch.
#include "ads/dispatch/MainAdsManagerController.h"

#include "ads/AdLog.h"
#include "ads/ReaderXMLController.h"
#include "ads/adapters/AdsApplovinEventHandler.h"
#include "ads/adapters/Ads_IrnSHandler.h"
#include "ads/adapters/FBEventHandler.h"
#include "ads/adapters/UnityAdsEventHandler.h"
#include "ads/dispatch/AdConfig.h"
#include "ads/dispatch/Adscaller.h"

#include "host/core/World.h"

namespace
{
// Tokens are compared exactly, including case, with the names in the ad order rows. A new network
// needs its token here and a branch in TryInterstitial, TryVideo or both.
constexpr std::string_view kAdmob = "admob";
constexpr std::string_view kFb = "fb";
constexpr std::string_view kUnity = "unityad";
constexpr std::string_view kHouse = "myinster";
constexpr std::string_view kApplovin = "applovin";
constexpr std::string_view kIrns = "irns";

// Shared by the walks and the single-network calls, which report a known token whose adapter is
// not running. Unknown tokens do not come here; they count as not shown.
void LogNoAdapter(std::string_view token)
{
    std::string line = "no adapter running for network ";
    line += token;
    ads::LogAdException(line);
}
} // namespace

void MainAdsManagerController::OnEnable()
{
    instance = host::Handle<MainAdsManagerController>(this);
    GetWorld().DontDestroyOnLoad(GetGameObject());
    tempadorder_name.reserve(64);
    // A tier of 0 or more is waiting to be applied; a negative value means none.
    if (pendingPerformanceTier >= 0)
    {
        const int tier = pendingPerformanceTier;
        // Cleared before the call, so the same tier is not applied again the next time the
        // component is enabled.
        pendingPerformanceTier = -1;
        Check_AD_performance(tier);
    }
}

void MainAdsManagerController::OnDestroy()
{
    // Leaves the handle alone when another manager has registered since.
    if (instance.Get() == this)
        instance.Reset();
}

// Scans all rows, so they need no sorting; when two rows share the same pair of numbers, the first
// one wins. A pair without a row gives kNoEntry, which is how the walks find the end of a list.
// Positions must therefore run from 0 without gaps: with rows 0, 1 and 3, a walk stops at 2 and
// never reaches 3.
std::string MainAdsManagerController::get_NetworkName(int adorder, int tempadordernumber) const
{
    for (const AdOrderData& row : ReaderXMLController::adorderhandler.instance.ad_list)
        if (row.AdOrder == adorder && row.AdNumber == tempadordernumber)
            return row.AdOrderName;
    return kNoEntry;
}

// Walks one list in order of position until a network shows something. If list 0 holds "admob"
// then "fb" and admob has nothing ready, admob is asked to load, fb is tried next, and an fb ad
// that is ready ends the walk.
void MainAdsManagerController::show_AD_Inster_NOW(int AdOrder)
{
    try
    {
        if (ads::Config().Check_AllOff)
            return;
        int position = 0;
        tempadorder_name = get_NetworkName(AdOrder, position);
        while (tempadorder_name != kNoEntry)
        {
            // Three outcomes steer the loop: Shown ends it, NotShown moves to the next position,
            // and NoAdapter ends it with a log line.
            const Try result = TryInterstitial(tempadorder_name);
            if (result == Try::Shown)
                return;
            if (result == Try::NoAdapter)
            {
                LogNoAdapter(tempadorder_name); // the walk ends here, without the house ad
                return;
            }
            tempadorder_name = get_NetworkName(AdOrder, ++position);
        }
        // Reached only when the list has run out, which includes a list with no row at position 0.
        totalAddnetwork_traverse();
    }
    catch (...)
    {
        ads::LogCurrentException();
    }
}

void MainAdsManagerController::show_AD_Video()
{
    try
    {
        if (ads::Config().Check_AllOff)
            return;
        int position = 0;
        // Rewarded videos always use list 3; the interstitial placements use lists 0 to 2.
        tempadorder_name = get_NetworkName(3, position);
        while (tempadorder_name != kNoEntry)
        {
            const Try result = TryVideo(tempadorder_name);
            if (result == Try::Shown)
                return;
            if (result == Try::NoAdapter)
            {
                LogNoAdapter(tempadorder_name);
                return;
            }
            // When the list runs out the walk simply ends: there is no fallback for videos as
            // there is for interstitials. The networks that were not ready may have been asked to
            // load, so a later call can succeed.
            tempadorder_name = get_NetworkName(3, ++position);
        }
    }
    catch (...)
    {
        ads::LogCurrentException();
    }
}

MainAdsManagerController::Try MainAdsManagerController::TryInterstitial(std::string_view token)
{
    // The show step runs only when the adapter exists. This keeps a missing adapter, which stops a
    // walk, apart from an adapter with no ad ready, which lets it go on; the bool from the show
    // functions alone could not tell the two apart.
    const auto tried = [](bool adapterRuns, auto show) {
        return !adapterRuns ? Try::NoAdapter : show() ? Try::Shown : Try::NotShown;
    };
    if (token == kAdmob)
        return tried(Adscaller::instance.Get() != nullptr, [this] { return show_Admob_Inster(); });
    if (token == kFb)
        return tried(FBEventHandler::instance.Get() != nullptr, [this] { return show_FB_Inster(); });
    if (token == kUnity)
        return tried(UnityAdsEventHandler::instance.Get() != nullptr, [this] { return show_Unity_Inster(); });
    // The house interstitial needs no network adapter, so it can give only Shown or NotShown.
    if (token == kHouse)
        return show_My_Inster() ? Try::Shown : Try::NotShown;
    if (token == kApplovin)
        return tried(AdsApplovinEventHandler::instance.Get() != nullptr,
                     [this] { return show_Applovin_Inster(); });
    if (token == kIrns)
        return tried(Ads_IrnSHandler::instance.Get() != nullptr, [this] { return show_IrnS_Inster(); });
    return Try::NotShown; // "unity", "adcolony" and every other token match no network
}

// Works like TryInterstitial, but has no branch for the house token: in a video list "myinster"
// counts as not shown and the walk moves on.
MainAdsManagerController::Try MainAdsManagerController::TryVideo(std::string_view token)
{
    const auto tried = [](bool adapterRuns, auto show) {
        return !adapterRuns ? Try::NoAdapter : show() ? Try::Shown : Try::NotShown;
    };
    if (token == kFb)
        return tried(FBEventHandler::instance.Get() != nullptr, [this] { return show_FB_Video(); });
    if (token == kUnity)
        return tried(UnityAdsEventHandler::instance.Get() != nullptr, [this] { return show_Unity_Video(); });
    if (token == kAdmob)
        return tried(Adscaller::instance.Get() != nullptr, [this] { return show_Admob_Video(); });
    if (token == kIrns)
        return tried(Ads_IrnSHandler::instance.Get() != nullptr, [this] { return show_Irns_Video(); });
    if (token == kApplovin)
        return tried(AdsApplovinEventHandler::instance.Get() != nullptr,
                     [this] { return show_Applovin_Video(); });
    return Try::NotShown;
}

// Tries a single network, without a list or a fallback. Check_AllOff is not read here and
// exceptions are not caught here, so both are left to the caller. False covers a missing adapter,
// an unknown token and an ad that is not ready; only the first is logged.
bool MainAdsManagerController::show_AD_NetworkInster(const std::string& networkname)
{
    const Try result = TryInterstitial(networkname);
    if (result == Try::NoAdapter)
        LogNoAdapter(networkname);
    return result == Try::Shown;
}

bool MainAdsManagerController::show_AD_NetworkVideo(const std::string& networkname)
{
    const Try result = TryVideo(networkname);
    if (result == Try::NoAdapter)
        LogNoAdapter(networkname);
    return result == Try::Shown;
}

// The pattern for networks that load on request: show what is ready and return true, or ask for a
// load and return false so that the walk tries the next network now and this one may be ready
// later.
bool MainAdsManagerController::show_Admob_Inster()
{
    Adscaller* caller = Adscaller::instance.Get();
    if (caller == nullptr)
        return false;
    // The result follows this flag, not the outcome of the show call, so an ad marked as ready
    // ends the walk.
    if (caller->checkisinterstitial)
    {
        caller->show_AdmobInsterstitial();
        return true;
    }
    caller->RequestInterstitial();
    return false;
}

bool MainAdsManagerController::show_FB_Inster()
{
    FBEventHandler* fb = FBEventHandler::instance.Get();
    if (fb == nullptr)
        return false;
    // This flag belongs to the fb adapter; here it is only read to choose between showing and
    // loading.
    if (fb->is_Available_Interest)
    {
        fb->ShowInterstitial();
        return true;
    }
    fb->LoadInterstitial();
    return false;
}

bool MainAdsManagerController::show_Unity_Inster()
{
    UnityAdsEventHandler* unity = UnityAdsEventHandler::instance.Get();
    // No load is asked for on a miss, because this network loads its placements by itself.
    if (unity == nullptr || !unity->is_interestitialAD_Available())
        return false;
    unity->show_Interst_Ad();
    return true;
}

bool MainAdsManagerController::show_IrnS_Inster()
{
    Ads_IrnSHandler* irns = Ads_IrnSHandler::instance.Get();
    if (irns == nullptr)
        return false;
    if (irns->check_inters())
    {
        irns->show_instertitial();
        return true;
    }
    // The walk does not wait for this load; it goes on to the next network at once.
    irns->load_instertital();
    return false;
}

bool MainAdsManagerController::show_Applovin_Inster()
{
    AdsApplovinEventHandler* applovin = AdsApplovinEventHandler::instance.Get();
    if (applovin == nullptr)
        return false;
    if (applovin->is_AvailableInstertitial())
    {
        applovin->ShowInterstitial();
        return true;
    }
    applovin->requestInterstitial();
    return false;
}

bool MainAdsManagerController::show_Admob_Video()
{
    Adscaller* caller = Adscaller::instance.Get();
    if (caller == nullptr)
        return false;
    // This flag is raised by the adapter's Loaded event and lowered by a failure or an accepted
    // show, so after each shown video the next walk comes to the request below.
    if (caller->checkisvideo)
    {
        caller->show_AdmobVideo();
        return true;
    }
    caller->RequestVideo();
    return false;
}

bool MainAdsManagerController::show_FB_Video()
{
    FBEventHandler* fb = FBEventHandler::instance.Get();
    if (fb == nullptr)
        return false;
    // Interstitials and videos have separate flags in the fb adapter, so one kind being ready says
    // nothing about the other.
    if (fb->is_Available_RewardVideo)
    {
        fb->ShowRewardedVideo();
        return true;
    }
    fb->LoadRewardedVideo();
    return false;
}

bool MainAdsManagerController::show_Unity_Video()
{
    UnityAdsEventHandler* unity = UnityAdsEventHandler::instance.Get();
    if (unity == nullptr || !unity->is_VideoAD_Available())
        return false;
    // Whether the reward is paid is decided later, in the adapter's OnAdEvent; true here does not
    // mean that the video ran to its end.
    unity->show_RewardVideo_Ad();
    return true;
}

bool MainAdsManagerController::show_Irns_Video()
{
    Ads_IrnSHandler* irns = Ads_IrnSHandler::instance.Get();
    if (irns == nullptr)
        return false;
    if (irns->check_video())
    {
        irns->show_rewardedvideo();
        return true;
    }
    // Requests only the video; the interstitial of this network is requested by show_IrnS_Inster.
    irns->load_rewardedvideo();
    return false;
}

bool MainAdsManagerController::show_Applovin_Video()
{
    AdsApplovinEventHandler* applovin = AdsApplovinEventHandler::instance.Get();
    if (applovin == nullptr)
        return false;
    // Readiness is asked of the adapter at each call, so no copy of it is kept in the manager that
    // could go stale.
    if (applovin->is_AvailablerewardedVideo())
    {
        applovin->ShowRewardedInterstitial();
        return true;
    }
    applovin->requestRewardedInsterstitial();
    return false;
}
