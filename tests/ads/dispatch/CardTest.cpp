// The simulated full-screen card: it opens for the ad a placement shows, blocks the screen beneath,
// never stacks, survives the scene load of the same frame, closes by its button or the back key, raises
// no focus change, and a rewarded video counts down before it pays once.
#include "dispatch/DispatchHarness.h"

#include "ads/adapters/FBEventHandler.h"
#include "ads/dispatch/RewardedVideoCaller.h"
#include "game/AdsBridge.h"

#include "host/ui/Button.h"
#include "host/ui/KeyCode.h"
#include "host/ui/Text.h"
#include "host/ui/UiLayout.h"

namespace dispatch_test
{
namespace
{
using ads::AdSlot;

// A dispatcher whose "fb" interstitial and video are loaded, and a scene button beneath.
struct CardFixture
{
    CardFixture() : h(Fill(1.0f))
    {
        h.AllowAll();
        h.List(1, "fb");
        h.List(3, "fb");
        h.CreateDispatcher();
        host::GameObject& canvas = host::MakeCanvas(*h.world, "SceneCanvas", 0);
        host::GameObject& object = h.world->CreateObject("SceneButton", &canvas);
        host::PlaceRect(object, {});
        object.AddComponent<host::Button>().onClick.AddListener([this] { ++scenePresses; });
        h.Frames(3);
    }
    DispatchHarness h;
    int scenePresses = 0;
};

TEST(AdCard, OpensOverTheSceneAndTakesItsPresses)
{
    CardFixture f;
    ASSERT_TRUE(f.h.Press("SceneButton"));
    game::AdsBridge::on_fail_sucess_commercial_AD();
    ASSERT_TRUE(f.h.CardOpen());
    EXPECT_EQ(f.h.CardNetwork(), "fb");
    EXPECT_FALSE(f.h.Press("SceneButton")) << "the card blocks the scene beneath";
    EXPECT_EQ(f.scenePresses, 1);
    // A press anywhere on the screen lands on the card, not on the scene.
    f.h.ui.QueuePress({640.0f, 360.0f});
    f.h.Frame();
    EXPECT_EQ(f.scenePresses, 1);
    ASSERT_TRUE(f.h.Press(ads::SimulatedAdScreen::kCloseButtonName));
    EXPECT_FALSE(f.h.CardOpen());
    EXPECT_TRUE(f.h.Press("SceneButton"));
    f.h.Frames(2);
    EXPECT_EQ(f.h.LogCount("Interstitial ad did close."), 1);
}

TEST(AdCard, ASecondShowDoesNotStack)
{
    CardFixture f;
    game::AdsBridge::on_fail_sucess_commercial_AD();
    ASSERT_TRUE(f.h.CardOpen());
    f.h.Frames(3); // the next "fb" interstitial has loaded behind the card
    const int loads = f.h.Loads("fb", AdSlot::Interstitial);
    game::AdsBridge::on_fail_sucess_commercial_AD();
    game::AdsBridge::on_pause_AD();
    EXPECT_EQ(f.h.Loads("fb", AdSlot::Interstitial), loads);
    EXPECT_EQ(f.h.Caller().pausecount, 0) << "a placement that returned at once does not turn the rotation";
    ASSERT_TRUE(f.h.Press(ads::SimulatedAdScreen::kCloseButtonName));
    EXPECT_FALSE(f.h.CardOpen()) << "one close, one card";
}

TEST(AdCard, SurvivesTheSceneLoadOfTheSameFrame)
{
    CardFixture f;
    game::AdsBridge::on_fail_sucess_commercial_AD(); // the result panel's next button...
    f.h.world->LoadScene("Gameplay");                // ...then reloads the level in the same frame
    f.h.Frames(2);
    EXPECT_NE(f.h.world->Find("GameplayRoot"), nullptr);
    EXPECT_TRUE(f.h.CardOpen());
    EXPECT_NE(f.h.world->Find(ads::SimulatedAdScreen::kCloseButtonName), nullptr);
}

TEST(AdCard, HouseAdLandsOnTopOfTheSceneLoadedInTheSameFrame)
{
    DispatchHarness h;
    h.CacheHouseImage();
    h.List(1, "fb");
    h.CreateDispatcher();
    h.Frames(3);
    game::AdsBridge::on_fail_sucess_commercial_AD();
    h.world->LoadScene("Gameplay");
    h.Frames(3);
    EXPECT_NE(h.world->Find("GameplayRoot"), nullptr);
    EXPECT_TRUE(h.HouseShown());
    game::AdsBridge::on_fail_sucess_commercial_AD();
    h.Frames(2);
    const auto scenes = h.world->LoadedScenes();
    EXPECT_EQ(std::count_if(scenes.begin(), scenes.end(),
                            [](const host::Scene* s)
                            { return s->name == MainAdsManagerController::kHouseScene; }),
              1)
        << "no second house scene";
}

TEST(AdCard, BackKeyClosesItAndNoFocusChangeIsRaised)
{
    CardFixture f;
    int appEvents = 0;
    host::AppEventSubscription subscription =
        f.h.platform_.runtime->App().Subscribe([&](host::AppEvent) { ++appEvents; });
    game::AdsBridge::on_fail_sucess_commercial_AD();
    ASSERT_TRUE(f.h.CardOpen());
    f.h.input.PressKey(host::KeyCode::Escape);
    f.h.Frame();
    f.h.input.ReleaseKey(host::KeyCode::Escape);
    f.h.Frames(2);
    EXPECT_FALSE(f.h.CardOpen());
    EXPECT_EQ(appEvents, 0);
}

TEST(AdCard, RewardedVideoCountsDownAndPaysOnce)
{
    CardFixture f;
    host::GameObject& canvas = host::MakeCanvas(*f.h.world, "RewardCanvas", 1);
    host::GameObject& label = f.h.world->CreateObject("RewardText", &canvas);
    auto& text = label.AddComponent<host::Text>();
    host::GameObject& buttonObject = f.h.world->CreateObject("RewardButton", &canvas);
    host::PlaceRect(buttonObject, {});
    auto& caller = buttonObject.AddComponent<RewardedVideoCaller>();
    caller.Rewardtext = host::Handle<host::Text>(&text);
    auto& button = buttonObject.AddComponent<host::Button>();
    button.onClick.AddListener([&caller] { caller.showvideo(); });
    f.h.Manager().show_AD_Video(); // the first walk asks "fb" for a video
    f.h.Frames(3);
    ASSERT_TRUE(FBEventHandler::instance->is_Available_RewardVideo);

    ASSERT_TRUE(f.h.Press("RewardButton"));
    ASSERT_TRUE(f.h.CardOpen());
    EXPECT_EQ(host::UiSystem::FindText(*f.h.world, ads::SimulatedAdScreen::kCountdownName)->text,
              "Reward in 1 s");
    f.h.RunReal(0.5f);
    EXPECT_EQ(caller.rewardamount, 0) << "no reward before the countdown ends";
    f.h.RunReal(0.7f);
    // The "fb" network reports both the server validation and the completion.
    EXPECT_EQ(f.h.LogCount("Rewarded video ad validated by server"), 1);
    EXPECT_EQ(f.h.LogCount("Rewarded video ad Completed by server"), 1);
    EXPECT_EQ(f.h.LogCount("Manager Controller Give Reward."), 2);
    EXPECT_EQ(caller.rewardamount, RewardedVideoCaller::kReward);
    EXPECT_EQ(text.text, "500");
    ASSERT_TRUE(f.h.Press(ads::SimulatedAdScreen::kCloseButtonName));
    f.h.Frames(2);
    EXPECT_EQ(caller.rewardamount, RewardedVideoCaller::kReward);
    EXPECT_FALSE(f.h.CardOpen());
    EXPECT_EQ(f.h.LogCount("Rewarded video ad did close."), 1);
    EXPECT_EQ(f.h.Loads("fb", AdSlot::Rewarded), 2) << "a closed video preloads the next";
}

TEST(AdCard, RewardedVideoClosedEarlyPaysNothing)
{
    CardFixture f;
    auto& caller = f.h.world->CreateObject("RewardButton").AddComponent<RewardedVideoCaller>();
    f.h.Manager().show_AD_Video();
    f.h.Frames(3);
    caller.showvideo();
    ASSERT_TRUE(f.h.CardOpen());
    f.h.RunReal(0.3f);
    ASSERT_TRUE(f.h.Press(ads::SimulatedAdScreen::kCloseButtonName));
    f.h.RunReal(2.0f);
    EXPECT_EQ(caller.rewardamount, 0);
    EXPECT_EQ(f.h.LogCount("Manager Controller Give Reward."), 0);
}

} // namespace
} // namespace dispatch_test
