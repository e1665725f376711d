// MainAdsManagerController: the house full-screen fallback, the performance gate, the frame-rate
// thresholds and the reward event.
#include "ads/dispatch/MainAdsManagerController.h"

#include "ads/AdImageCache.h"
#include "ads/AdLog.h"
#include "ads/ReaderXMLController.h"
#include "ads/adapters/SimulatedAdNetworks.h"
#include "ads/dispatch/AdConfig.h"
#include "ads/dispatch/Adscaller.h"

#include "host/core/Log.h"
#include "host/core/Scene.h"
#include "host/core/World.h"

#include <cstdint>
#include <limits>
#include <optional>

namespace
{
// Plain ASCII test: '\t' to '\r' takes in tab, line feed, vertical tab, form feed and carriage
// return, and the locale plays no part.
bool IsBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// A decimal 32-bit integer with optional blanks around it and an optional sign; nullopt otherwise
// (empty, not a number, or out of range).
std::optional<std::int32_t> ParseWholeNumber(std::string_view text)
{
    // Trimming moves only the view's ends, so the text in the order table stays as it is and
    // nothing is allocated.
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-'))
    {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Catches blank text and a lone sign; without this test "-" would come out as 0.
    if (text.empty())
        return std::nullopt;
    std::int64_t value = 0;
    for (const char c : text)
    {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
        // Tested after each digit, so the 64-bit value cannot overflow however long the text is.
        // One above the 32-bit maximum is let through because "-2147483648" needs 2147483648
        // before its sign is applied.
        if (value > static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max()) + 1)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    // Turns away the one value the loop let through too generously: 2147483648 without a minus
    // sign.
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}
} // namespace

bool MainAdsManagerController::HouseAdAvailable() const
{
    const ReaderXMLController* reader = ads::RunningReader();
    return reader != nullptr && reader->is_ParsingDone && reader->imageCache != nullptr &&
           reader->imageCache->HasHouseImage(*reader);
}

// The pending flag covers the gap between the request and the scene load, when no house scene can
// be found yet.
bool MainAdsManagerController::AdOnScreen() const
{
    if (m_housePending || GetWorld().FindScene(kHouseScene) != nullptr)
        return true;
    const ads::SimulatedAdNetworks* networks = ads::SimulatedAdNetworks::instance.Get();
    return networks != nullptr && networks->Screen().CardOpen();
}

void MainAdsManagerController::ShowHouseAd()
{
    // Done before the early return below, so the banner is hidden even when a house ad is already
    // open or on its way.
    if (Adscaller* caller = Adscaller::instance.Get())
        caller->hide_smartbanner();
    if (m_housePending || GetWorld().FindScene(kHouseScene) != nullptr)
        return; // one house ad at a time
    m_housePending = true;
    // Loaded on the next frame's delayed calls, after any scene load the caller asks for in this
    // frame (home, restart, next), so the house ad lands on top of the new scene instead of going
    // down with the old one.
    Invoke(
        [this]
        {
            // Cleared before the load, so a load that throws does not leave the flag set and block
            // every later house ad.
            m_housePending = false;
            GetWorld().LoadScene(kHouseScene, host::LoadSceneMode::Additive);
        },
        0.0f);
}

// True means a house ad is up or has been asked for, not that it is visible yet; a call made while
// one is pending also returns true.
bool MainAdsManagerController::show_My_Inster()
{
    if (!HouseAdAvailable())
        return false;
    ShowHouseAd();
    return true;
}

void MainAdsManagerController::totalAddnetwork_traverse()
{
    if (HouseAdAvailable())
        ShowHouseAd();
}

// The list number is ignored: the house ad is the same for whichever order list ran out.
void MainAdsManagerController::last_insterAd(int)
{
    totalAddnetwork_traverse();
}

std::int32_t MainAdsManagerController::ThresholdFromOrderTable(int index)
{
    // With no matching row the text stays "null", which fails to parse, so a missing row is logged
    // and answered with 18 like an unreadable one.
    std::string_view piece = kNoEntry;
    // The first row with list 5 and this index wins; later duplicates are not looked at.
    for (const AdOrderData& row : ReaderXMLController::adorderhandler.instance.ad_list)
        if (row.AdOrder == 5 && row.AdNumber == index)
        {
            piece = row.AdOrderName;
            break;
        }
    // For example, " 25 " gives 25, while "25fps" is logged and gives 18.
    if (const std::optional<std::int32_t> value = ParseWholeNumber(piece))
        return *value;
    std::string line = "frame-rate threshold ";
    line += std::to_string(index);
    line += " is not a whole number: \"";
    line += piece;
    line += "\"";
    ads::LogAdException(line);
    return kUnreadableThreshold;
}

std::int32_t MainAdsManagerController::get_FPSValue(int index) const
{
    return ThresholdFromOrderTable(index);
}

// Only one tier is held back: a second report before a dispatcher is active replaces the first.
void MainAdsManagerController::ReportPerformanceTier(int index)
{
    if (MainAdsManagerController* manager = instance.Get())
        manager->Check_AD_performance(index);
    else
        pendingPerformanceTier = index; // applied when the dispatcher becomes active
}

// Turns the token at this index of list 4 into the shared configuration switches. A token other
// than the four below leaves them unchanged, and so does a failed lookup, which is logged here and
// does not reach the caller.
void MainAdsManagerController::Check_AD_performance(int index)
{
    try
    {
        AdConfigProperties& config = ads::Config();
        // "all" is final as far as this method goes: once everything is off, a later tier cannot
        // turn anything back on.
        if (config.Check_AllOff)
            return;
        const std::string tier = get_NetworkName(4, index);
        if (tier == "all")
        {
            config.Check_AllOff = true;
        }
        else if (tier == "ap")
        {
            config.Check_AB = false;
            config.Check_AP = false;
        }
        else if (tier == "ab")
        {
            config.Check_AB = false;
            config.Check_AP = true;
        }
        else if (tier == "no")
        {
            config.Check_AB = true;
            config.Check_AP = true;
        }
    }
    catch (...)
    {
        ads::LogCurrentException();
    }
}

void MainAdsManagerController::give_Reward()
{
    host::LogInfo("Manager Controller Give Reward.");
    if (videocomplete.subscribers.empty())
        return;
    // A copy: a subscriber may drop every subscriber (the reward button does) while it runs.
    const auto subscribers = videocomplete.subscribers;
    // Since the loop walks the copy, a handler removed during this pass still runs in it, and one
    // added during it waits for the next reward. Empty handlers are skipped because calling one
    // would throw.
    for (const auto& [id, handler] : subscribers)
        if (handler)
            handler();
}

int MainAdsManagerController::SubscribeVideoComplete(RewardHandler handler)
{
    // The counter is not reset when subscribers are removed, so an old id cannot unsubscribe
    // someone who joined later.
    const int id = videocomplete.nextId++;
    videocomplete.subscribers.emplace_back(id, std::move(handler));
    return id;
}

void MainAdsManagerController::UnsubscribeVideoComplete(int id)
{
    // An id that is unknown or already removed changes nothing.
    std::erase_if(videocomplete.subscribers, [id](const auto& entry) { return entry.first == id; });
}

void MainAdsManagerController::removeall_rewardevent()
{
    videocomplete.subscribers.clear();
}
