// Panels of the main menu: play, modes, back buttons, the short overlay and the exit dialog.
#include "AdsHookRecorder.h"
#include "MenuHarness.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
using menu_test::AdsHookRecorder;
using menu_test::MenuHarness;

// Panels are numbered 0 to 8, with 0 the exit dialog and 1 the main panel. The count serves as the
// loop bound and, in the last test, as the first number out of range.
constexpr int kPanels = 9;

// Counts exact matches of the whole event name, so a longer name that merely contains it is not
// counted.
int Count(const std::vector<std::string>& events, const std::string& name)
{
    return static_cast<int>(std::count(events.begin(), events.end(), name));
}

TEST(MenuNavigation, StartsOnTheMainPanelAndPlayOpensTheGarageWithTheLevelSelectionAd)
{
    // Declared before the harness and therefore destroyed after it, so the recorder is still there
    // while the world is torn down.
    AdsHookRecorder ads;
    MenuHarness h;
    h.OpenMenu();
    EXPECT_EQ(h.Panel(), 1);
    for (const char* hidden : {"ExitPanel", "ModePanel", "HardLevelsPanel", "ImpossibleLevelsPanel",
                               "GaragePanel", "SettingsPanel", "EasyLevelsPanel", "EnvironmentPanel",
                               "Quality_loading", "Main_Quality_loading", "NotEnoughCoinsPopup"})
        EXPECT_FALSE(h.Shown(hidden)) << hidden;
    EXPECT_TRUE(h.Shown("MainPanel"));
    EXPECT_TRUE(h.Shown("CoinsText"));

    ASSERT_TRUE(h.Press("PlayButton"));
    EXPECT_EQ(h.Panel(), 5);
    EXPECT_TRUE(h.Shown("Quality_loading"));
    EXPECT_EQ(ads.levelSelection, 1);
}

TEST(MenuNavigation, TheCoinBalanceIsShownOnEveryFrame)
{
    MenuHarness h;
    h.OpenMenu();
    EXPECT_EQ(h.TextOf("CoinsText"), "0");
    // The store is changed directly, with no call to the menu. One frame must be enough for the
    // text to follow.
    h.Store().SetInt("TotalCoins", 1234);
    h.Frame();
    EXPECT_EQ(h.TextOf("CoinsText"), "1234");
}

// One mode button with the mode number it stores, the panel it leads to and the event it sends.
struct ModeCase
{
    int openPanel; // where the mode button sits
    const char* button;
    int mode;
    int panel;         // shown afterwards
    const char* event; // "" for none
};

class ModeButtons : public ::testing::TestWithParam<ModeCase>
{
};

TEST_P(ModeButtons, StoreTheModeAndOpenItsPanel)
{
    const ModeCase& c = GetParam();
    MenuHarness h;
    ASSERT_TRUE(h.platform.Ready());
    h.OpenMenu();
    h.Menu()->ChangeToSpecific(c.openPanel);
    ASSERT_TRUE(h.Press(c.button));
    EXPECT_EQ(h.Store().GetInt("Mode"), c.mode);
    EXPECT_EQ(h.Panel(), c.panel);
    EXPECT_TRUE(h.Shown("Quality_loading"));
    // Checks all three events, not just the expected one. For the hard tier the counts must be 0,
    // 1 and 0. The easy tier's empty string equals none of the names, so it expects three zeros.
    for (const char* event : {"ModSelectionFreeMode", "ModSelectionHardMode", "ModSelectionImpossibleMod"})
        EXPECT_EQ(Count(h.Events(), event), std::string(event) == c.event ? 1 : 0) << event;
}

INSTANTIATE_TEST_SUITE_P(Modes, ModeButtons,
                         ::testing::Values(ModeCase{2, "FreeModeButton", 1, 5, "ModSelectionFreeMode"},
                                           ModeCase{8, "HardTierButton", 2, 3, "ModSelectionHardMode"},
                                           ModeCase{8, "ImpossibleTierButton", 3, 4,
                                                    "ModSelectionImpossibleMod"},
                                           ModeCase{8, "EasyTierButton", 4, 7, ""}));

TEST(MenuNavigation, AnUnknownModeIsStoredButChangesNoPanel)
{
    MenuHarness h;
    h.OpenMenu();
    h.Menu()->ChangeToSpecific(8);
    // Called directly, since the buttons in the table above send modes 1 to 4. The number is
    // stored as given, and the environment panel stays up.
    h.Menu()->ModeSelectionBtn(9);
    EXPECT_EQ(h.Store().GetInt("Mode"), 9);
    EXPECT_EQ(h.Panel(), 8);
}

TEST(MenuNavigation, SelectingACarAndCareerLeadToTheEnvironmentPanel)
{
    MenuHarness h;
    h.OpenGarage();
    ASSERT_TRUE(h.Press("SelectButton"));
    ASSERT_TRUE(h.Press("CareerButton"));
    EXPECT_EQ(h.Panel(), 8);
    EXPECT_TRUE(h.Shown("EnvironmentPanel"));
}

// A back button, the menu method behind it, and the panels it moves between. The method pointer
// lets the test run the operation from panels where the button itself is hidden and could not be
// pressed.
struct BackCase
{
    const char* button;
    void (MainMenuScript_734::*operation)();
    int from;
    int to;
};

class BackButtons : public ::testing::TestWithParam<BackCase>
{
};

// First presses the real button on its own panel, then calls the same operation from the other
// eight panels. There the panel must stay as it is, while the overlay still shows.
TEST_P(BackButtons, MoveOnlyFromTheirOwnPanelAndAlwaysFlashTheOverlay)
{
    const BackCase& c = GetParam();
    MenuHarness h;
    h.OpenMenu();
    h.Menu()->ChangeToSpecific(c.from);
    ASSERT_TRUE(h.Press(c.button));
    EXPECT_EQ(h.Panel(), c.to) << c.button;
    EXPECT_TRUE(h.Shown("Quality_loading"));

    for (int other = 0; other < kPanels; ++other)
    {
        if (other == c.from)
            continue;
        // Lets the three-second overlay of the previous step run out. If it were still up, the
        // check at the end of the loop would pass even when the operation showed nothing.
        // ChangeToSpecific brings up no overlay of its own, so the flash belongs to the operation.
        h.RunReal(3.1f);
        ASSERT_FALSE(h.Shown("Quality_loading"));
        h.Menu()->ChangeToSpecific(other);
        (h.Menu()->*c.operation)();
        EXPECT_EQ(h.Panel(), other) << c.button << " from panel " << other;
        EXPECT_TRUE(h.Shown("Quality_loading")) << c.button << " from panel " << other;
    }
}

// The three tier lists return to the environment panel, and from there the way leads back through
// the mode panel and the garage to the main panel: 8 to 2, 2 to 5, 5 to 1.
INSTANTIATE_TEST_SUITE_P(
    Panels, BackButtons,
    ::testing::Values(BackCase{"EasyBackButton", &MainMenuScript_734::levelEasy_back, 7, 8},
                      BackCase{"HardBackButton", &MainMenuScript_734::levelHArd_back, 3, 8},
                      BackCase{"ImpossibleBackButton", &MainMenuScript_734::levelImpossible_back, 4, 8},
                      BackCase{"EnvironmentBackButton", &MainMenuScript_734::Env_back, 8, 2},
                      BackCase{"ModeBackButton", &MainMenuScript_734::Mod_back, 2, 5},
                      BackCase{"GarageBackButton", &MainMenuScript_734::Player_back, 5, 1}));

TEST(MenuNavigation, BackBtn1GoesOneDownExceptFromTheGarageAndTheImpossibleTier)
{
    // from panel -> to panel; from the exit dialog there is no lower panel and nothing changes.
    const int expected[kPanels] = {0, 0, 1, 2, 2, 2, 5, 6, 7};
    MenuHarness h;
    h.OpenMenu();
    for (int from = 0; from < kPanels; ++from)
    {
        h.Menu()->ChangeToSpecific(from);
        h.Menu()->BackBtn1();
        EXPECT_EQ(h.Panel(), expected[from]) << "from panel " << from;
        // The panel number and the visible objects could drift apart, so all nine are checked: the
        // expected panel is active and the other eight are not.
        for (int p = 0; p < kPanels; ++p)
            EXPECT_EQ(h.Menu()->m_Panels[p]->ActiveSelf(), p == expected[from]) << from << " shows " << p;
    }
    EXPECT_FALSE(h.Shown("Quality_loading")) << "BackBtn1 has no overlay";

    h.Menu()->ChangeToSpecific(2);
    ASSERT_TRUE(h.Press("HomeButton"));
    EXPECT_EQ(h.Panel(), 1);
}

TEST(MenuNavigation, TheShortOverlayHidesAfterThreeSecondsOfRealTimeEvenWhilePaused)
{
    MenuHarness h;
    h.OpenMenu();
    // With the game clock stopped, the overlay can go away only if its wait counts real time. The
    // two waits bracket the limit: it still shows at 2.9 seconds and is gone at 3.1.
    h.world->SetTimeScale(0.0f);
    ASSERT_TRUE(h.Press("PlayButton"));
    h.RunReal(2.9f);
    EXPECT_TRUE(h.Shown("Quality_loading"));
    h.RunReal(0.2f);
    EXPECT_FALSE(h.Shown("Quality_loading"));
}

TEST(MenuNavigation, TheExitDialogOpensOnlyFromTheMainPanelAndAsksForTheExitAd)
{
    AdsHookRecorder ads;
    MenuHarness h;
    ASSERT_TRUE(h.platform.Ready());
    h.OpenMenu();
    ASSERT_TRUE(h.Press("ExitButton"));
    EXPECT_EQ(h.Panel(), 0);
    EXPECT_TRUE(h.Shown("ExitPanel"));
    EXPECT_EQ(ads.exitAd, 1);
    EXPECT_EQ(Count(h.Events(), "Main_MenuExit"), 1);

    ASSERT_TRUE(h.Press("ExitNoButton"));
    EXPECT_EQ(h.Panel(), 1);
    EXPECT_EQ(Count(h.Events(), "ExitNo"), 1);
    EXPECT_FALSE(h.App().QuitRequested());

    // The exit button belongs to the main panel, so the method is called directly to try it from
    // the garage. The event count rises from 1 to 2 although no dialog opens.
    h.Menu()->ChangeToSpecific(5);
    h.Menu()->ExitBtn();
    EXPECT_EQ(h.Panel(), 5) << "only the main panel opens the dialog";
    EXPECT_EQ(Count(h.Events(), "Main_MenuExit"), 2) << "the event is sent in any case";
}

TEST(MenuNavigation, ConfirmingExitQuitsThroughTheQuitHelper)
{
    MenuHarness h;
    ASSERT_TRUE(h.platform.Ready());
    h.OpenMenu();
    ASSERT_TRUE(h.Press("ExitButton"));
    // Drops the bridge calls made while the menu started and the dialog opened, so the comparison
    // below sees just those made by the confirmation.
    h.Phone().ClearCalls();
    ASSERT_TRUE(h.Press("ExitYesButton"));
    EXPECT_EQ(Count(h.Events(), "Exityes"), 1);
    EXPECT_TRUE(h.App().QuitRequested());
    // The order counts: the helper's instance is fetched first and AN_Exit follows, both without
    // arguments. A missing, extra or swapped call makes the lists differ.
    const std::vector<host::BridgeCall> expected = {
        {MainMenuScript_734::kQuitHelperClass, "Instance", {}},
        {MainMenuScript_734::kQuitHelperClass, "AN_Exit", {}},
    };
    EXPECT_EQ(h.Phone().Calls(), expected);
}

TEST(MenuNavigation, APanelNumberOutsideTheMenuChangesNothing)
{
    MenuHarness h;
    h.OpenMenu();
    // Capturing starts after the menu has opened, so warnings from its start are not counted. The
    // numbers tried are 9, just past the last panel, and -1, just before the first; one warning
    // for each makes 2.
    host::LogCapture log;
    h.Menu()->ChangeToSpecific(kPanels);
    h.Menu()->ChangeToSpecific(-1);
    EXPECT_EQ(h.Panel(), 1);
    EXPECT_TRUE(h.Shown("MainPanel"));
    EXPECT_EQ(log.Count(host::LogLevel::Warning), 2);
}

} // namespace
