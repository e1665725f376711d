// Level lists and the level load: locks per tier, the long overlay, the 10-second wait, the quit rule
// and the free-mode drive button.
#include "MenuHarness.h"

#include "game/BestTimes.h"
#include "game/LevelManager_734.h"

#include "host/ui/Button.h"
#include "host/ui/Image.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace
{
using menu_test::MenuHarness;

// Builds the object name of a level button with at least two digits: 7 gives "Level07" and 12
// gives "Level12". Suffixes such as "Lock", "Best" and "Medal" are added to it to find the
// button's parts.
std::string LevelName(int level)
{
    char text[16];
    std::snprintf(text, sizeof text, "Level%02d", level);
    return text;
}

// One tier button, the stored key that should govern its locks, and the levels expected to be
// open.
struct LockCase
{
    const char* tierButton;
    const char* key;
    int keyValue; // -1: no key stored
    int firstLevel;
    int openLevels; // tier-local levels 0 .. openLevels - 1 show no lock
};

class TierLocks : public ::testing::TestWithParam<LockCase>
{
};

// Checks the lock picture and the button's own state for all ten levels of a tier, since a level
// could show no lock and still refuse the press, or the reverse.
TEST_P(TierLocks, ShowLevelsUpToTheTierKeyOpen)
{
    const LockCase& c = GetParam();
    MenuHarness h;
    // A negative value leaves the key unset, which tests a new player's state rather than a stored
    // number.
    if (c.keyValue >= 0)
        h.Store().SetInt(c.key, c.keyValue);
    h.OpenMenu();
    h.Menu()->ChangeToSpecific(8);
    ASSERT_TRUE(h.Press(c.tierButton));
    h.Frame();
    for (int k = 0; k < 10; ++k)
    {
        // k counts within the tier while the button names run through all tiers. In the second
        // row, firstLevel 10 with k = 2 gives Level12, the last open one, and k = 3 gives Level13,
        // which is locked.
        const std::string level = LevelName(c.firstLevel + k);
        const bool open = k < c.openLevels;
        EXPECT_EQ(h.Shown(level + "Lock"), !open) << level;
        EXPECT_EQ(host::UiSystem::FindButton(*h.world, level)->CanPress(), open) << level;
    }
}

// The stored value is the highest open level within the tier, so 2 opens three levels and 9 opens
// all ten. Without a key the first level is still open. The last row stores 5 under the hard
// tier's key and expects the impossible tier to stay at one open level.
INSTANTIATE_TEST_SUITE_P(Tiers, TierLocks,
                         ::testing::Values(LockCase{"HardTierButton", "LevelUnlocked", 2, 0, 3},
                                           LockCase{"ImpossibleTierButton", "LevelUnlocked2", 2, 10, 3},
                                           LockCase{"EasyTierButton", "LevelUnlocked3", 2, 20, 3},
                                           LockCase{"HardTierButton", "LevelUnlocked", -1, 0, 1},
                                           LockCase{"EasyTierButton", "LevelUnlocked3", 9, 20, 10},
                                           LockCase{"ImpossibleTierButton", "LevelUnlocked", 5, 10,
                                                    1})); // another tier's key

TEST(LevelChoice, LevelButtonsShowTheChosenCarsBestTimeAndAMedalWhenItBeatsPar)
{
    MenuHarness h;
    h.Store().SetInt("LevelUnlocked", 9);
    // This matches the third argument of the Record calls below, which is the car. Times of other
    // cars must not appear in the list.
    h.Store().SetInt("CarSelected", 1);
    {
        game::BestTimes times(*game::BestTimes::DefaultFile());
        times.Load();
        ASSERT_TRUE(times.Record("MyStuntMobile", 0, 1, 20.04f)); // par 25.8: a medal
        ASSERT_TRUE(times.Record("MyStuntMobile", 1, 1, 30.0f));  // par 26.4: a time, no medal
        ASSERT_TRUE(times.Record("MyStuntMobile", 3, 0, 9.0f));   // another car's
        ASSERT_TRUE(times.Record("MySceneMobile", 4, 1, 9.0f));   // another scene's
    }
    h.OpenMenu();
    h.Menu()->ChangeToSpecific(8);
    ASSERT_TRUE(h.Press("HardTierButton"));
    h.Frame();
    struct Row
    {
        int level;
        const char* best;
        bool medal;
    };
    // Level 2 has no record, level 3 has one for car 0 and level 4 has one in another scene, so
    // all three show an empty text and no medal. The 20.04 seconds of level 0 appear with one
    // decimal.
    for (const Row r : {Row{0, "0:20.0", true}, Row{1, "0:30.0", false}, Row{2, "", false}, Row{3, "", false},
                        Row{4, "", false}})
    {
        EXPECT_EQ(h.TextOf(LevelName(r.level) + "Best"), r.best) << r.level;
        EXPECT_EQ(h.Shown(LevelName(r.level) + "Medal"), r.medal) << r.level;
    }

    // A new best set elsewhere shows the next time the list opens.
    {
        game::BestTimes times(*game::BestTimes::DefaultFile());
        // Loading first brings in the earlier 30.0, so 25.0 is recorded as an improvement on it.
        // It is also below the par of 26.4, which earns the medal that this level lacked before.
        times.Load();
        ASSERT_TRUE(times.Record("MyStuntMobile", 1, 1, 25.0f));
    }
    ASSERT_TRUE(h.Press("HardBackButton"));
    h.RunReal(3.5f);
    ASSERT_TRUE(h.Press("HardTierButton"));
    h.Frame();
    EXPECT_EQ(h.TextOf("Level01Best"), "0:25.0");
    EXPECT_TRUE(h.Shown("Level01Medal"));
}

// No key is stored, so Level05 is locked. The refused press must also leave no trace: no loading
// overlay and no chosen level in the store.
TEST(LevelChoice, ALockedLevelCannotBePressed)
{
    MenuHarness h;
    h.OpenMenu();
    h.Menu()->ChangeToSpecific(8);
    ASSERT_TRUE(h.Press("HardTierButton"));
    h.Frame();
    host::LogCapture quiet;
    EXPECT_FALSE(h.Press("Level05"));
    EXPECT_FALSE(h.Shown("Main_Quality_loading"));
    EXPECT_FALSE(h.Store().HasKey("LevelSelected"));
}

TEST(LevelChoice, ALevelLoadsTheStuntSceneTenSecondsOfRealTimeLater)
{
    MenuHarness h;
    ASSERT_TRUE(h.platform.Ready());
    h.Store().SetInt("LevelUnlocked", 9);
    h.OpenMenu();
    h.Menu()->ChangeToSpecific(8);
    ASSERT_TRUE(h.Press("HardTierButton"));
    h.Frame();
    h.world->SetTimeScale(0.0f); // the wait counts real time: a paused clock does not hold it
    ASSERT_TRUE(h.Press("Level07"));
    EXPECT_EQ(h.Store().GetInt("LevelSelected"), 7);
    EXPECT_TRUE(h.Shown("Main_Quality_loading"));
    EXPECT_EQ(std::count(h.Events().begin(), h.Events().end(), "LevelSelection7"), 1);

    // Half of the ten seconds should give a half-full bar. The next two waits bracket the load:
    // 5.0 + 4.9 = 9.9 seconds is still the menu, and 0.2 more makes 10.1, when the stunt scene is
    // up.
    h.RunReal(5.0f);
    const float fill = h.world->Find("LevelLoadingBarFill")->GetComponent<host::Image>()->FillAmount();
    EXPECT_NEAR(fill, 0.5f, 0.02f) << "the bar fills over the wait";
    h.RunReal(4.9f);
    EXPECT_EQ(h.SceneName(), "MyMainMenu_734");
    EXPECT_TRUE(h.Shown("Main_Quality_loading"));
    h.RunReal(0.2f);
    EXPECT_EQ(h.SceneName(), "MyStuntMobile");
    EXPECT_FALSE(h.App().QuitRequested());
}

TEST(LevelChoice, ASlowDeviceQuitsInsteadOfLoadingTheLevel)
{
    MenuHarness h;
    h.OpenMenu();
    // The flag is static, and the harness clears it when it is built and again when it is
    // destroyed, so setting it here does not carry over into other tests.
    GlobalScripts::Appquit = true;
    // Called directly, because level 3 is locked without a stored key and its button would refuse
    // the press. The choice is stored even though the wait ends in a quit.
    h.Menu()->MissionSelection(3);
    h.RunReal(9.9f);
    EXPECT_FALSE(h.App().QuitRequested());
    h.RunReal(0.2f);
    EXPECT_TRUE(h.App().QuitRequested());
    EXPECT_EQ(h.SceneName(), "MyMainMenu_734");
    EXPECT_EQ(h.Store().GetInt("LevelSelected"), 3);
}

TEST(FreeMode, TheGarageOffersAFreeDriveIntoTheStuntPark)
{
    MenuHarness h;
    h.OpenGarage();
    EXPECT_FALSE(h.Shown("DriveButton")) << "only free mode offers it";
    ASSERT_TRUE(h.Press("SelectButton"));
    ASSERT_TRUE(h.Press("FreeModeButton"));
    EXPECT_EQ(h.Panel(), 5);
    h.Frame();
    ASSERT_TRUE(h.Shown("DriveButton"));

    // A car the player does not own cannot be driven.
    ASSERT_TRUE(h.Press("NextCarButton"));
    h.Frame();
    EXPECT_TRUE(h.Shown("DriveButton"));
    EXPECT_FALSE(host::UiSystem::FindButton(*h.world, "DriveButton")->CanPress());
    // Back to car 0, which can be driven.
    ASSERT_TRUE(h.Press("PrevCarButton"));
    h.Frame();

    ASSERT_TRUE(h.Press("DriveButton"));
    EXPECT_EQ(h.Store().GetInt("Mode"), 1);
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(h.Store().GetInt("CarSelected", -1), 0);
    EXPECT_EQ(h.Store().GetInt("LevelSelected"), 15);
    EXPECT_TRUE(h.Shown("Main_Quality_loading"));
    h.RunReal(10.1f);
    ASSERT_EQ(h.SceneName(), "MyStuntMobile");
    h.Frame();
    EXPECT_EQ(LevelManager_734::m_currentLevel, 15);
}

// The garage is the same panel 5 on both visits. The drive button depends on having come through
// the free mode button, so going back and pressing Play must not bring it up again.
TEST(FreeMode, LeavingTheGarageWithdrawsTheOffer)
{
    MenuHarness h;
    h.OpenGarage();
    ASSERT_TRUE(h.Press("SelectButton"));
    ASSERT_TRUE(h.Press("FreeModeButton"));
    h.Frame();
    ASSERT_TRUE(h.Press("GarageBackButton"));
    h.Frame();
    ASSERT_TRUE(h.Press("PlayButton"));
    h.Frame();
    EXPECT_EQ(h.Panel(), 5);
    EXPECT_FALSE(h.Shown("DriveButton"));
}

} // namespace
