// GM_FPS_Decider: the start-up frame-rate check and its performance classes.
#include "menu/GM_FPS_Decider.h"

#include "ads/dispatch/MainAdsManagerController.h"
#include "game/GameAnalytics.h"
#include "game/GlobalScripts.h"

#include "host/core/Log.h"
#include "host/core/World.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace
{
// The dispatcher is looked up on each call, so one Classify can take its thresholds only from
// whichever source exists at that moment.
std::int32_t Threshold(int index)
{
    if (const MainAdsManagerController* manager = MainAdsManagerController::instance.Get())
        return manager->get_FPSValue(index);
    return MainAdsManagerController::ThresholdFromOrderTable(index);
}
} // namespace

// The sum is cleared before the routine starts because Sample adds straight into average_val;
// without this a second activation would count the previous average as well.
void GM_FPS_Decider::OnEnable()
{
    average_val = 0;
    StartRoutine(Sample());
}

host::Routine GM_FPS_Decider::Sample()
{
    if (count_wait < 1)
        host::LogWarning(Describe() + ": count_wait " + std::to_string(count_wait) +
                         " is below 1; measuring one sample");
    // The lower bound of 1 also keeps the division after the loop from dividing by zero.
    const int samples = std::max(1, count_wait);
    for (int i = 0; i < samples; ++i)
    {
        const host::Time& time = GetWorld().GetTime();
        const std::int64_t startFrame = time.frameCount;
        const double startReal = time.unscaledTime;
        co_await host::Wait(frequency);
        const host::Time& now = GetWorld().GetTime();
        // 59 frames in 1.02 s give 57.8, stored as 58. A sample with no elapsed real time counts
        // as 0 and pulls the average down.
        const double elapsed = static_cast<double>(now.unscaledTime) - startReal;
        const double frames = static_cast<double>(now.frameCount - startFrame);
        average_val += elapsed > 0.0 ? static_cast<int>(std::lround(frames / elapsed)) : 0;
    }
    // Integer division drops the fraction: a sum of 297 over 5 samples gives 59.
    average_val /= samples;
    host::LogInfo("average_val" + std::to_string(average_val));
    Classify(average_val);
}

// The tests run in order and expect rising thresholds. With 20, 30 and 45, an average of 19 is too
// slow, 20 is low, 30 and 45 are medium, and 46 is high.
void GM_FPS_Decider::Classify(int average)
{
    if (average < Threshold(0))
    {
        GlobalScripts::Appquit = true;
    }
    else if (average < Threshold(1))
    {
        game::SendEvent("APPQUIT_SM");
        MainAdsManagerController::ReportPerformanceTier(0);
    }
    else if (average <= Threshold(2))
    {
        game::SendEvent("APPQUIT_MM");
        MainAdsManagerController::ReportPerformanceTier(1);
    }
    else
    {
        game::SendEvent("APPQUIT_HH");
        MainAdsManagerController::ReportPerformanceTier(2);
    }
}
