// The menus and the level's panels by keyboard and game pad: the focus ring moves over the buttons a
// pointer could press, Return presses the focused one, Escape presses the panel's back button or
// opens the exit dialog, and a whole run goes from the menu to a finished level and back on keys.
#include "MenuHarness.h"
#include "PadPlayer.h"

#include "scenes/AutopilotLink.h"

#include "ads/splash/StartImagecontroller.h"
#include "game/CanvasControl_734.h"
#include "game/LevelManager_734.h"
#include "vehicle/VehicleController.h"

#include "host/ui/Button.h"
#include "host/ui/FocusNavigator.h"
#include "host/ui/KeyCode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
using menu_test::MenuHarness;
namespace key = host::KeyCode;

// Presses and releases a key with one frame after each step, so the navigator gets a frame with
// the key down and another with it up. Without the second frame, two Taps of the same code in a
// row could pass for one long press.
void Tap(MenuHarness& h, int code)
{
    h.input.PressKey(code);
    h.Frame();
    h.input.ReleaseKey(code);
    h.Frame();
}

// Searches the world on every call and may return null. No pointer is kept, so the helpers can be
// used on both sides of a scene load.
host::FocusNavigator* Navigator(const MenuHarness& h)
{
    return h.world->FindObjectOfType<host::FocusNavigator>();
}

std::string FocusedName(const MenuHarness& h)
{
    const host::FocusNavigator* navigator = Navigator(h);
    const host::Button* focused = navigator != nullptr ? navigator->Focused() : nullptr;
    return focused != nullptr ? focused->GetGameObject().Name() : "<none>";
}

// Tab until name has the focus; false when a whole round of Tabs never reaches it.
bool TabTo(MenuHarness& h, const std::string& name)
{
    // The bound turns an unreachable button into a false result instead of an endless loop. The
    // check comes before the key press, so a button that already has the ring costs no Tab.
    for (int i = 0; i < 40; ++i)
    {
        // Focus alone is not enough: the ring must show as well, since a freshly opened menu has
        // no ring until a navigation key is used. A matching button name also means that a
        // navigator was found, so the right-hand side needs no null check.
        if (FocusedName(h) == name && Navigator(h)->RingShown())
            return true;
        Tap(h, key::Tab);
    }
    return false;
}

TEST(KeyboardMenuTest, ArrowsMoveTheRingToTheNeighbourThatWayAndReturnPressesIt)
{
    MenuHarness h;
    h.OpenMenu();
    ASSERT_NE(Navigator(h), nullptr);
    EXPECT_FALSE(Navigator(h)->RingShown()) << "no ring before a navigation key";
    ASSERT_TRUE(TabTo(h, "PlayButton"));
    const host::GameObject* ring = h.world->Find("FocusRing");
    ASSERT_NE(ring, nullptr);
    // The ring is a child of the button it marks, so its parent tells where it sits.
    EXPECT_EQ(ring->Parent(), h.world->Find("PlayButton")) << "the ring sits on the focused button";
    Tap(h, key::DownArrow);
    EXPECT_EQ(FocusedName(h), "MoreAppsButton") << "the middle of the row below";
    Tap(h, key::RightArrow);
    EXPECT_EQ(FocusedName(h), "PrivacyButton");
    // Two steps left from the right end of the row: the first returns to MoreAppsButton, the
    // second reaches RateUsButton.
    Tap(h, key::LeftArrow);
    Tap(h, key::LeftArrow);
    EXPECT_EQ(FocusedName(h), "RateUsButton");
    Tap(h, key::UpArrow);
    EXPECT_EQ(FocusedName(h), "PlayButton");
    Tap(h, key::Return);
    EXPECT_TRUE(h.Shown("GaragePanel")) << "Return pressed Play";
}

TEST(KeyboardMenuTest, UnderTheExitDialogOnlyItsButtonsTakeTheFocusAndEscapeClosesIt)
{
    MenuHarness h;
    h.OpenMenu();
    Tap(h, key::Escape);
    ASSERT_TRUE(h.Shown("ExitPanel")) << "Escape on the main panel opens the exit dialog";
    // Six Tabs are more than the dialog's two buttons, so the focus has to wrap round inside the
    // dialog without slipping to the main panel beneath it.
    for (int i = 0; i < 6; ++i)
    {
        Tap(h, key::Tab);
        const std::string focused = FocusedName(h);
        EXPECT_TRUE(focused == "ExitYesButton" || focused == "ExitNoButton") << focused << " is under the dialog";
    }
    Tap(h, key::Escape);
    EXPECT_FALSE(h.Shown("ExitPanel"));
    EXPECT_TRUE(h.Shown("MainPanel"));
    // Escape must act as the dialog's "no": it closes the dialog and leaves the application
    // running.
    EXPECT_FALSE(h.App().QuitRequested());
}

// One panel with a back button, and the main panel button that leads to it.
struct BackCase
{
    const char* opener; // pressed on the main panel
    const char* panel;  // it shows
};

class EscapeBackTable : public ::testing::TestWithParam<BackCase>
{
};

TEST_P(EscapeBackTable, EscapeAndThePadsBPressThePanelsBackButton)
{
    // Every key gets a new harness, so the second one also starts from the main panel and not from
    // where the first one ended.
    for (int code : {key::Escape, key::JoystickButton0 + 1})
    {
        MenuHarness h;
        h.OpenMenu();
        ASSERT_TRUE(h.Press(GetParam().opener));
        h.RunReal(3.5f); // past the loading overlay, which covers everything while it shows
        ASSERT_TRUE(h.Shown(GetParam().panel));
        Tap(h, code);
        EXPECT_FALSE(h.Shown(GetParam().panel)) << GetParam().panel << " key " << code;
        EXPECT_TRUE(h.Shown("MainPanel")) << GetParam().panel << " key " << code;
    }
}

// The panel name becomes the test's name suffix, so it must be unique in the table and hold only
// characters that GoogleTest accepts in names.
INSTANTIATE_TEST_SUITE_P(Panels, EscapeBackTable,
                         ::testing::Values(BackCase{"SettingsButton", "SettingsPanel"},
                                           BackCase{"PlayButton", "GaragePanel"}),
                         [](const auto& info) { return std::string(info.param.panel); });

TEST(KeyboardMenuTest, TheGamePadsDpadAndAWorkLikeArrowsAndReturn)
{
    MenuHarness h;
    h.OpenMenu();
    ASSERT_TRUE(TabTo(h, "PlayButton"));
    Tap(h, key::JoystickButton0 + 12); // D-pad down
    EXPECT_EQ(FocusedName(h), "MoreAppsButton");
    Tap(h, key::JoystickButton0 + 11); // D-pad up
    Tap(h, key::JoystickButton0);      // A
    EXPECT_TRUE(h.Shown("GaragePanel"));
}

// The first launch's consent panel: no mouse needed to agree, by keyboard or by pad.
TEST(KeyboardMenuTest, TheConsentPanelIsAgreedWithKeysOrThePad)
{
    // One way to agree: the key that moves the focus, the key that presses, and whether they go
    // through the pad player or the keyboard.
    struct Way
    {
        const char* what;
        int move;
        int press;
        bool pad;
    };
    for (const Way way : {Way{"keys", key::Tab, key::Return, false}, Way{"pad", key::PadDown, key::PadA, true}})
    {
        MenuHarness h;
        menu_test::PadPlayer pad(h);
        // This counter is static and outlives the harness, so it is reset inside the loop.
        // Otherwise the pad's pass would start with whatever the keyboard's pass left there.
        StartImagecontroller::firstcount = 0; // a first launch of the process
        ASSERT_TRUE(h.world->LoadSceneNow("Splash"));
        h.RunGame(1.0f);
        ASSERT_TRUE(h.Shown("PrivacyPanel")) << "consent: " << h.Store().GetInt("GDPRConsentAd");
        way.pad ? pad.Tap(way.move) : Tap(h, way.move);
        EXPECT_EQ(FocusedName(h), "AgreeButton") << way.what;
        way.pad ? pad.Tap(way.press) : Tap(h, way.press);
        EXPECT_EQ(h.Store().GetInt("GDPRConsentAd"), 1) << way.what;
        EXPECT_FALSE(h.Shown("PrivacyPanel")) << way.what;
    }
}

// Walks the whole path by focus and Return, with the autopilot standing in for the driving alone.
// The button order matters, because each press opens the panel that holds the next button.
TEST(KeyboardMenuTest, KeysAloneGoFromTheMenuToAFinishedLevelAndBack)
{
    MenuHarness h;
    ASSERT_TRUE(h.platform.Ready());
    h.OpenMenu();
    for (const char* button : {"PlayButton", "SelectButton", "CareerButton", "HardTierButton", "Level00"})
    {
        ASSERT_TRUE(TabTo(h, button)) << button;
        Tap(h, key::Return);
        if (std::string(button) != "Level00")
            h.RunReal(3.5f); // past the loading overlay between panels
    }
    h.RunReal(10.5f); // the level list's loading wait
    ASSERT_EQ(h.SceneName(), "MyStuntMobile");
    h.Frame();
    // The autopilot drives the course (every menu and panel step is a key press).
    scenes::EnableAutopilot(*h.world);
    // 60 * 90 is 5400 frames, or 90 seconds at 60 frames a second. The loop ends early on success,
    // and the assertion after it catches a run that used up the limit.
    for (int i = 0; i < 60 * 90 && !h.Shown("SuccessPanel"); ++i)
        h.Frame();
    ASSERT_TRUE(h.Shown("SuccessPanel"));
    ASSERT_TRUE(TabTo(h, "HomeButtonSuccess"));
    Tap(h, key::Return);
    h.RunReal(3.0f);
    EXPECT_EQ(h.SceneName(), "MyMainMenu_734");
}

// Rebinds two actions in the settings, then checks in the level that the new buttons work there,
// so the bindings have to survive the scene load.
TEST(KeyboardMenuTest, ThePadAloneRebindsThrottleAndPauseThenDrivesAndPausesWithTheNewButtons)
{
    MenuHarness h;
    menu_test::PadPlayer pad(h);
    h.OpenMenu();
    ASSERT_TRUE(pad.To("SettingsButton"));
    pad.Tap(key::PadA);
    h.RunReal(3.5f);
    ASSERT_TRUE(pad.To("ControlsButton"));
    pad.Tap(key::PadA);
    ASSERT_TRUE(h.Shown("ControlsPage"));
    for (const auto& [button, bound] : {std::pair{"ControlsPadThrottle", key::PadRightShoulder},
                                        std::pair{"ControlsPadPause", key::PadLeftShoulder}})
    {
        // Rebinding takes two presses: A on the row starts it, and the next pad button becomes the
        // binding, which the row's label then shows in bold.
        ASSERT_TRUE(pad.To(button)) << button;
        pad.Tap(key::PadA);
        pad.Tap(bound);
        EXPECT_EQ(h.TextOf(std::string(button) + "Label"), "<b>" + host::PadBindings::ButtonLabel(bound) + "</b>");
    }
    // The first B leaves the controls page and the second leaves the settings panel.
    pad.Tap(key::PadB);
    pad.Tap(key::PadB);
    ASSERT_TRUE(h.Shown("MainPanel"));
    for (const char* button : {"PlayButton", "SelectButton", "CareerButton", "HardTierButton", "Level00"})
    {
        ASSERT_TRUE(pad.To(button)) << button;
        pad.Tap(key::PadA);
        if (std::string(button) != "Level00")
            h.RunReal(3.5f);
    }
    h.RunReal(10.5f);
    ASSERT_EQ(h.SceneName(), "MyStuntMobile");
    h.RunGame(4.5f); // the countdown
    const auto* car = h.world->FindObjectOfType<Kestrel::VehicleController>();
    const auto* panels = h.world->FindObjectOfType<CanvasControl_734>();
    ASSERT_NE(car, nullptr);
    ASSERT_NE(panels, nullptr);
    // The car must be at rest before RB is held, so that the speed measured two seconds later can
    // be put down to the new throttle. The absolute value also covers a slow roll backwards.
    EXPECT_LT(std::fabs(car->speed()), 0.5f);

    pad.Hold(key::PadRightShoulder, true); // the new throttle
    h.RunGame(2.0f);
    EXPECT_GT(car->speed(), 3.0f) << "RB drives the car";
    pad.Hold(key::PadRightShoulder, false);
    pad.Tap(key::PadLeftShoulder); // the new pause
    EXPECT_EQ(panels->m_currentPanel, 2) << "LB paused";
    EXPECT_EQ(h.world->GetTime().timeScale, 0.0f);
    // The same button has to work while the time scale is 0, or the game could not be resumed with
    // it.
    pad.Tap(key::PadLeftShoulder);
    EXPECT_NE(panels->m_currentPanel, 2) << "LB resumed";
    // Start was not chosen in the rebinding above, yet it must still pause.
    pad.Tap(key::PadStart);
    EXPECT_EQ(panels->m_currentPanel, 2) << "Start pauses whatever is bound";
    pad.Tap(key::PadB);
    EXPECT_NE(panels->m_currentPanel, 2) << "B goes back from the pause panel, as in the menus";
    EXPECT_EQ(h.world->GetTime().timeScale, 1.0f);
}

} // namespace
