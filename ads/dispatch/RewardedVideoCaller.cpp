// RewardedVideoCaller: the rewarded-video button and its one payment per video.
#include "ads/dispatch/RewardedVideoCaller.h"

#include "ads/AdLog.h"
#include "ads/dispatch/MainAdsManagerController.h"

#include "host/ui/Text.h"

#include <string>

void RewardedVideoCaller::showvideo()
{
    // Clearing first leaves this button as the sole subscriber: two presses before a video ends
    // pay 500, not 1000.
    MainAdsManagerController::removeall_rewardevent();
    MainAdsManagerController::SubscribeVideoComplete(
        [self = host::Handle<RewardedVideoCaller>(this)]
        {
            if (RewardedVideoCaller* caller = self.Get())
                caller->increasetext();
        });
    if (MainAdsManagerController* manager = MainAdsManagerController::instance.Get())
        manager->show_AD_Video();
    else
        ads::LogAdException("no MainAdsManagerController running");
}

void RewardedVideoCaller::increasetext()
{
    // The total grows even when no text display is attached.
    rewardamount += kReward;
    if (host::Text* text = Rewardtext.Get())
        text->text = std::to_string(rewardamount);
    MainAdsManagerController::removeall_rewardevent();
}
