// Next, restart and home from the level panels, and the stored values the level scene must survive.
#include "SessionHarness.h"

#include "game/AdsBridge.h"
#include "game/CarSelection.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
using session_test::SessionHarness;

// Runs past the opening countdown, completes the level and waits until the success panel is up, so
// the caller can press its buttons at once. A failed ASSERT leaves only this helper, not the
// calling test.
void FinishAndWait(SessionHarness& h)
{
    h.RunGame(4.0f);
    h.Session()->GameCompleted();
    h.RunGame(3.1f);
    ASSERT_TRUE(h.Shown("SuccessPanel"));
}

// When Next stays in the scene, expectLevel is level + 1; when it leads to the menu, the stored
// level must stay as it was.
struct NextCase
{
    const char* scene;
    int level;
    const char* expectScene; // where Next leads
    int expectLevel;         // "LevelSelected" afterwards
};

class NextButtonTable : public ::testing::TestWithParam<NextCase>
{
};

TEST_P(NextButtonTable, GoesToTheNextLevelOrBackToTheMenu)
{
    const NextCase& c = GetParam();
    SessionHarness h;
    ASSERT_TRUE(h.platform.Ready());
    h.StartLevel(c.scene, c.level, 0, 1);
    FinishAndWait(h);
    ASSERT_TRUE(h.Press("NextButton"));
    EXPECT_TRUE(h.Shown("Quality_loading1"));
    // The press puts up the loading picture straight away, but the new scene is in place only
    // after a frame, so the picture is checked before this and the scene name after it.
    h.Frame();
    EXPECT_EQ(h.SceneName(), c.expectScene) << c.scene << " level " << c.level;
    EXPECT_EQ(h.Store().GetInt("LevelSelected"), c.expectLevel);
    // One side has to be a std::string; comparing the two const char pointers would compare
    // addresses, not names.
    const bool continues = std::string(c.expectScene) == c.scene;
    // The event carries the number of the level being entered: from level 8 it is "Next_Btn9". On
    // the way to the menu it must not be sent.
    const std::string nextEvent = "Next_Btn" + std::to_string(c.level + 1);
    EXPECT_EQ(std::count(h.Events().begin(), h.Events().end(), nextEvent), continues ? 1 : 0);
    if (continues)
    {
        // One more frame lets the objects of the reloaded scene start; the current level and the
        // countdown panel are read after that.
        h.Frame();
        EXPECT_EQ(LevelManager_734::m_currentLevel, c.expectLevel);
        EXPECT_EQ(h.Panel(), 1) << "the reloaded scene starts with the countdown";
    }
}

// The rows sit on both sides of the points where Next stops. Level 9 ends a run in the stunt scene
// but leads on to 10 in the classic one, 14 leads to the menu in both, and stunt level 28 still
// leads to 29, the last of its list.
INSTANTIATE_TEST_SUITE_P(Levels, NextButtonTable,
                         ::testing::Values(NextCase{"MyStuntMobile", 8, "MyStuntMobile", 9},
                                           NextCase{"MyStuntMobile", 9, "MyMainMenu", 9},
                                           NextCase{"MyStuntMobile", 14, "MyMainMenu", 14},
                                           NextCase{"MyStuntMobile", 15, "MyMainMenu", 15},
                                           NextCase{"MySceneMobile", 9, "MySceneMobile", 10},
                                           NextCase{"MySceneMobile", 14, "MyMainMenu", 14},
                                           NextCase{"MyStuntMobile", 28, "MyStuntMobile", 29},
                                           NextCase{"MyStuntMobile", 29, "MyMainMenu", 29}),
                         [](const auto& info) {
                             // GoogleTest wants unique names made of letters, digits and
                             // underscores; scene plus number, as in MyStuntMobileLevel8, gives
                             // that.
                             return std::string(info.param.scene) + "Level" +
                                    std::to_string(info.param.level);
                         });

TEST(NextButtonTest, EndOfTierLeavesTheTimeScaleAsItWas)
{
    SessionHarness h;
    h.StartLevel("MyStuntMobile", 9);
    FinishAndWait(h);
    h.Canvas()->timeee(); // a scene control stopped the clock
    h.Canvas()->NextButton();
    // Read before the next frame on purpose: 0 here and 1 after the scene change show that the
    // menu restores the clock, not the button.
    EXPECT_EQ(h.world->GetTime().timeScale, 0.0f) << "the panel leaves the clock alone";
    h.Frame();
    EXPECT_EQ(h.SceneName(), "MyMainMenu");
    EXPECT_EQ(h.world->GetTime().timeScale, 1.0f) << "the menu's ad loader starts the clock again";
}

struct LeaveCase
{
    const char* what;
    const char* panelButton; // pressed on the panel named below
    bool fromPause;          // else from the failure panel
    // Home leads to "MyMainMenu_734", while Next at the end of a run leads to "MyMainMenu": two
    // scene names that cannot be swapped.
    const char* expectScene;
    const char* event;
};

class LeaveButtonTable : public ::testing::TestWithParam<LeaveCase>
{
};

TEST_P(LeaveButtonTable, RestoresNormalSpeed)
{
    const LeaveCase& c = GetParam();
    SessionHarness h;
    ASSERT_TRUE(h.platform.Ready());
    h.StartLevel("MyStuntMobile", 5);
    h.RunGame(4.0f);
    if (c.fromPause)
        ASSERT_TRUE(h.Press("PauseButton"));
    else
    {
        h.Session()->GameEnded();
        h.RunGame(1.1f);
        // The pause button stops the clock itself; on the failure path the test stops it by hand,
        // so both paths start from a time scale of 0.
        h.Canvas()->timeee();
    }
    ASSERT_EQ(h.world->GetTime().timeScale, 0.0f);
    ASSERT_TRUE(h.Press(c.panelButton)) << c.what;
    // Checked before the frame: these buttons restore the speed themselves, unlike Next, which
    // leaves that to the menu.
    EXPECT_EQ(h.world->GetTime().timeScale, 1.0f) << c.what;
    h.Frame();
    EXPECT_EQ(h.SceneName(), c.expectScene) << c.what;
    EXPECT_EQ(h.Events().back(), c.event) << c.what;
    const float before = h.world->GetTime().time;
    // One real second must add more than 0.9 seconds of game time. With the clock still stopped it
    // would add none; the 0.1 is room for frame steps.
    h.RunReal(1.0f);
    EXPECT_GT(h.world->GetTime().time, before + 0.9f) << c.what << ": the next scene runs at normal speed";
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, LeaveButtonTable,
    ::testing::Values(
        LeaveCase{"restart from pause", "RestartButtonPause", true, "MyStuntMobile", "Restart5"},
        LeaveCase{"home from pause", "HomeButtonPause", true, "MyMainMenu_734", "Home5"},
        LeaveCase{"restart after failure", "RestartButtonFail", false, "MyStuntMobile", "Restart5"},
        LeaveCase{"home after failure", "HomeButtonFail", false, "MyMainMenu_734", "Home5"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(LeaveButtonTest, HomeAfterAFailureLetsTheMenuRestoreTheSound)
{
    SessionHarness h;
    // 0.4 is neither the 0 of a failure nor full volume, so finding it again at the end shows that
    // it came from the store.
    h.Store().SetFloat("Volume", 0.4f);
    h.StartLevel("MyStuntMobile", 5);
    h.RunGame(4.0f);
    h.Session()->GameEnded();
    h.RunGame(1.1f);
    ASSERT_TRUE(h.Press("HomeButtonFail"));
    h.Frame();
    h.Frame();
    EXPECT_FLOAT_EQ(host::AudioSettings::MasterVolume(), 0.4f);
}

TEST(LeaveButtonTest, SuccessPanelButtonsCallTheResultAdAndPauseButtonsThePauseAd)
{
    std::vector<std::string> calls;
    game::AdsHooks hooks;
    // The hooks keep a reference to calls, which is therefore declared outside the inner block and
    // outlives the harness.
    hooks.on_pause_AD = [&] { calls.push_back("pause"); };
    hooks.on_fail_sucess_commercial_AD = [&] { calls.push_back("result"); };
    game::AdsBridge::Install(hooks);
    {
        SessionHarness h;
        h.StartLevel("MyStuntMobile", 5);
        h.RunGame(4.0f);
        ASSERT_TRUE(h.Press("PauseButton"));
        ASSERT_TRUE(h.Press("RestartButtonPause"));
        h.Frame();
        FinishAndWait(h);
        ASSERT_TRUE(h.Press("RestartButtonSuccess"));
        h.Frame();
        FinishAndWait(h);
        ASSERT_TRUE(h.Press("HomeButtonSuccess"));
    }
    // The hooks are installed for the whole program, so without this later tests would call into
    // the destroyed list.
    game::AdsBridge::Clear();
    // Four buttons are pressed but three calls are expected: the two presses around the pause
    // panel add one "pause" together, and each press on the success panel adds one "result".
    EXPECT_EQ(calls, (std::vector<std::string>{"pause", "result", "result"}));
}

TEST(StoredChoiceTest, ALevelOutsideTheListPlaysLevelZeroAndEarnsAndUnlocksNothing)
{
    SessionHarness h;
    // The capture has to exist before StartLevel, since the message about the level is logged
    // during the load.
    host::LogCapture log;
    h.StartLevel("MyStuntMobile", 99, 0, 2);
    EXPECT_EQ(LevelManager_734::m_currentLevel, 0);
    EXPECT_TRUE(log.ContainsSubstring("LevelSelected 99 is not in MyStuntMobile's level list"));
    EXPECT_TRUE(h.Shown("Level00"));
    EXPECT_EQ(h.Store().GetInt("LevelSelected"), 99) << "the stored key is not rewritten";
    h.RunGame(4.0f);
    // A coin and a finish, both of which would normally pay. Level 0 is what is played, but the
    // stored 99 is outside the list, so neither is paid.
    h.Session()->CoinsAdder();
    h.Session()->GameCompleted();
    EXPECT_EQ(h.Store().GetInt("TotalCoins"), 0);
    EXPECT_FALSE(h.Store().HasKey("LevelUnlocked"));
    EXPECT_EQ(h.TextOf("RewardText"), "0 Coins");
    EXPECT_EQ(h.TextOf("RewardText2"), "0");
    EXPECT_TRUE(log.ContainsSubstring("it earns and unlocks nothing"));
    h.RunGame(3.1f);
    h.Canvas()->NextButton();
    h.Frame();
    EXPECT_EQ(h.SceneName(), "MyMainMenu") << "level 100 does not exist";
}

TEST(StoredChoiceTest, StoredLevelsAtTheEdgesOfTheListsEarnNothingAndOverflowNothing)
{
    // 30 and -1 lie just outside the list, which runs from 0 to 29. The two extremes are there for
    // the arithmetic: adding 1 to the largest int would overflow.
    for (const int level : {30, -1, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()})
    {
        SCOPED_TRACE(level);
        SessionHarness h;
        // With room for only 10 more coins, a larger reward paid by mistake would either change
        // this total or overflow it.
        h.Store().SetInt("TotalCoins", std::numeric_limits<int>::max() - 10);
        h.StartLevel("MyStuntMobile", level, 0, 2);
        h.Session()->GameCompleted();
        EXPECT_EQ(h.Store().GetInt("TotalCoins"), std::numeric_limits<int>::max() - 10);
        EXPECT_FALSE(h.Store().HasKey("LevelUnlocked"));
    }
    SessionHarness h;
    h.Store().SetInt("TotalCoins", std::numeric_limits<int>::max() - 10);
    h.StartLevel("MyStuntMobile", 29, 0, 2);
    h.Session()->GameCompleted();
    // Level 29 is valid and does pay, but its reward does not fit into the remaining 10, so the
    // total stops at the largest int.
    EXPECT_EQ(h.Store().GetInt("TotalCoins"), std::numeric_limits<int>::max())
        << "a full purse stays full instead of turning negative";
    // The unlocked number is the finished level plus one, 29 + 1 = 30, even though the list ends
    // at 29.
    EXPECT_EQ(h.Store().GetInt("LevelUnlocked"), 30);
}

TEST(StoredChoiceTest, ANegativeLevelAndACarOutsideTheListAreCaughtToo)
{
    SessionHarness h;
    host::LogCapture log;
    h.StartLevel("MyStuntMobile", -3, 42);
    EXPECT_EQ(LevelManager_734::m_currentLevel, 0);
    EXPECT_TRUE(log.ContainsSubstring("CarSelected 42 is not in the spawn list"));
    EXPECT_NE(h.world->Find("Car0"), nullptr) << "car 0 is spawned instead";
    // As with the level, the fallback applies to this run only and the stored choice stays 42.
    EXPECT_EQ(h.Store().GetInt("CarSelected"), 42);
}

TEST(SpawnTest, TheChosenCarStandsOnTheStartMarkerAndTheCameraFollowsIt)
{
    SessionHarness h;
    h.StartLevel("MySceneMobile", 7, 3);
    host::GameObject* car = h.world->Find("Car3");
    ASSERT_NE(car, nullptr);
    host::GameObject* marker = h.world->Find("Level07 Start");
    ASSERT_NE(marker, nullptr);
    // A marker without a parent has the same local and world rotation, which is what allows
    // LocalRotation to be compared with the car's world rotation below.
    EXPECT_EQ(marker->Parent(), nullptr);
    EXPECT_LT(host::Vector3::Distance(car->GetTransform().Position(), marker->GetTransform().Position()),
              0.05f);
    EXPECT_LT(host::Quaternion::Angle(car->GetTransform().Rotation(), marker->GetTransform().LocalRotation()),
              0.01f);
    EXPECT_EQ(car->Layer(), 11);
    const CarSelection* spawner = h.world->FindObjectOfType<CarSelection>();
    ASSERT_NE(spawner, nullptr);
    EXPECT_LT(host::Vector3::Distance(spawner->spawnPoint, marker->GetTransform().Position()), 1e-4f);
    EXPECT_TRUE(h.Shown("Level07")) << "the chosen level's content is switched on";
    EXPECT_FALSE(h.Shown("Level06"));
    EXPECT_EQ(h.world->Find("Car0"), nullptr) << "only the chosen car is spawned";
}

TEST(RegistrationTest, AControllerOfAnUnloadedSceneIsNotLive)
{
    SessionHarness h;
    h.StartLevel("MyStuntMobile", 1);
    LevelManager_734* first = h.Session();
    ASSERT_NE(first, nullptr);
    // Additive loading keeps the first scene, so two scenes with a controller each are alive at
    // once. The first stays registered; the second does not replace it.
    ASSERT_TRUE(h.world->LoadScene("MySceneMobile", host::LoadSceneMode::Additive));
    h.Frame();
    h.Frame();
    EXPECT_EQ(h.Session(), first) << "a live controller keeps its registration";
    ASSERT_TRUE(h.world->UnloadScene("MyStuntMobile"));
    // Asked before a frame has passed: the controller stops counting as live when the unload is
    // requested. From here on the pointer in first must not be used.
    EXPECT_EQ(h.Session(), nullptr) << "its scene is on the way out: not live any more";
    h.Frame();
    // The additively loaded scene is still there, but its controller does not move up into the
    // free place; only a fresh load below registers one.
    EXPECT_EQ(h.Session(), nullptr);
    ASSERT_TRUE(h.world->LoadScene("MySceneMobile"));
    h.Frame();
    h.Frame();
    ASSERT_NE(h.Session(), nullptr) << "the next start registers its own controller";
    EXPECT_EQ(h.Session()->GetGameObject().GetScene()->name, "MySceneMobile");
}

} // namespace
