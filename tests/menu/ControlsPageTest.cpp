// The settings panel's controls page and display row, used as a player would: presses by finger,
// keys through the input rig, the choices kept in the host settings file.
#include "MenuHarness.h"
#include "PadPlayer.h"
#include "support/TempDir.h"

#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/platform/HostSettings.h"
#include "host/ui/Canvas.h"
#include "host/ui/DisplaySettings.h"
#include "host/ui/FocusNavigator.h"
#include "host/ui/KeyBindings.h"
#include "host/ui/KeyCode.h"
#include "host/ui/PadBindings.h"
#include "host/ui/Slider.h"
#include "host/ui/Text.h"
#include "host/ui/UiRect.h"
#include "host/ui/UiScale.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using host::KeyBindings;
using menu_test::MenuHarness;
namespace key = host::KeyCode;

class ControlsPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        h.OpenMenu();
        Press("SettingsButton");
        h.RunReal(3.5f); // the navigation overlay
        Press("ControlsButton");
        ASSERT_TRUE(h.Shown("ControlsPage"));
    }
    void Press(const std::string& name)
    {
        std::string why;
        ASSERT_TRUE(host::UiSystem::PressButtonAsFinger(*h.world, name, &why)) << why;
        h.Frame();
    }
    void Tap(int code)
    {
        h.input.PressKey(code);
        h.Frame();
        h.input.ReleaseKey(code);
        h.Frame();
    }
    std::string Caption(const std::string& button) const { return h.TextOf(button + "Label"); }
    host::HostSettings& Settings() { return h.platform.runtime->Settings(); }

    MenuHarness h;
};

TEST_F(ControlsPageTest, ListsTheBindingsAndTheNextKeyPressedBindsTheSlot)
{
    EXPECT_EQ(Caption("ControlsKeySteerLeft0"), "<b>Left</b>");
    EXPECT_EQ(Caption("ControlsKeySteerLeft1"), "<b>A</b>");
    EXPECT_EQ(Caption("ControlsKeyBoost1"), "<b>-</b>");

    Press("ControlsKeyBoost0");
    EXPECT_TRUE(h.Shown("ControlsPrompt"));
    EXPECT_NE(h.TextOf("ControlsPromptText").find("Boost"), std::string::npos);
    Tap(key::Q);
    EXPECT_FALSE(h.Shown("ControlsPrompt"));
    EXPECT_EQ(Caption("ControlsKeyBoost0"), "<b>Q</b>");
    EXPECT_EQ(Settings().GetString("key-boost", ""), "Q") << "kept in the host settings file";
    EXPECT_FALSE(h.Store().HasKey("key-boost")) << "not in the game's key table";

    // The car's boost key (B) now reads through Q, and B itself does nothing.
    h.input.PressKey(key::Q);
    h.Frame();
    EXPECT_TRUE(h.input.GetKey(key::B));
    h.input.ReleaseKey(key::Q);
    h.input.PressKey(key::B);
    h.Frame();
    EXPECT_FALSE(h.input.GetKey(key::B));
    h.input.ReleaseKey(key::B);
    h.Frame();
}

TEST_F(ControlsPageTest, KeyboardOnlyRebindingTakesTheKeyFromItsOldActionAndEscapeWorksAsExpected)
{
    // To the restart key's button with Tab, open it with Return: the Return itself binds nothing.
    auto* navigator = h.world->FindObjectOfType<host::FocusNavigator>();
    ASSERT_NE(navigator, nullptr);
    for (int i = 0; i < 40 && !(navigator->Focused() &&
                                navigator->Focused()->GetGameObject().Name() == "ControlsKeyRestart0");
         ++i)
        Tap(key::Tab);
    ASSERT_EQ(navigator->Focused()->GetGameObject().Name(), "ControlsKeyRestart0");
    Tap(key::Return);
    ASSERT_TRUE(h.Shown("ControlsPrompt"));
    Tap(key::Tab); // cannot be bound: refused, the prompt waits on
    EXPECT_TRUE(h.Shown("ControlsPrompt"));
    EXPECT_NE(h.TextOf("ControlsStatus").find("cannot be bound"), std::string::npos);
    EXPECT_EQ(navigator->Focused()->GetGameObject().Name(), "ControlsKeyRestart0") << "the focus stood still";
    Tap(key::B);
    EXPECT_EQ(Caption("ControlsKeyRestart0"), "<b>B</b>");
    EXPECT_EQ(Caption("ControlsKeyBoost0"), "<b>-</b>") << "a key does one thing";
    EXPECT_EQ(h.TextOf("ControlsStatus"), "B was Boost's key; it is Restart's now");

    // The pad's Start cancels a key's prompt too, whichever of its two codes arrives first.
    Tap(key::Return);
    ASSERT_TRUE(h.Shown("ControlsPrompt"));
    h.input.PressKey(key::PadStart);
    h.input.PressKey(key::Escape);
    h.Frame();
    h.input.ReleaseKey(key::PadStart);
    h.input.ReleaseKey(key::Escape);
    h.Frame();
    EXPECT_FALSE(h.Shown("ControlsPrompt"));
    EXPECT_TRUE(h.Shown("ControlsPage"));

    // Escape while waiting cancels and leaves the page open; the next Escape goes back to the settings.
    Tap(key::Return);
    ASSERT_TRUE(h.Shown("ControlsPrompt"));
    Tap(key::Escape);
    EXPECT_FALSE(h.Shown("ControlsPrompt"));
    EXPECT_TRUE(h.Shown("ControlsPage"));
    EXPECT_EQ(Caption("ControlsKeyRestart0"), "<b>B</b>");
    Tap(key::Escape);
    EXPECT_FALSE(h.Shown("ControlsPage"));
    EXPECT_TRUE(h.Shown("SettingsPanel"));

    // The next run starts with the same keys.
    KeyBindings reread;
    reread.Load(Settings());
    EXPECT_EQ(reread.Key(KeyBindings::Restart, 0), key::B);
    EXPECT_EQ(reread.Key(KeyBindings::Boost, 0), key::None);
}

TEST_F(ControlsPageTest, DeleteEmptiesASlotThePointerCancelsAndDefaultsPutEverythingBack)
{
    Press("ControlsKeySteerLeft1");
    Tap(key::Delete);
    EXPECT_EQ(Caption("ControlsKeySteerLeft1"), "<b>-</b>");
    Press("ControlsKeyMute0");
    Press("ControlsCancelButton");
    h.Frame();
    EXPECT_FALSE(h.Shown("ControlsPrompt"));
    EXPECT_EQ(Caption("ControlsKeyMute0"), "<b>M</b>");
    Press("ControlsDefaultsButton");
    EXPECT_EQ(Caption("ControlsKeySteerLeft1"), "<b>A</b>");
    EXPECT_EQ(Settings().GetString("key-steer-left-2", ""), "A");
}

TEST_F(ControlsPageTest, ThePadRebindsItsButtonsWhileItsMenuButtonsKeepTheirJobs)
{
    menu_test::PadPlayer pad(h);
    EXPECT_EQ(Caption("ControlsPadBoost"), "<b>B</b>");
    EXPECT_EQ(Caption("ControlsPadHandbrake"), "<b>A</b>");
    EXPECT_EQ(Caption("ControlsPadPause"), "<b>-</b>");
    EXPECT_NE(h.TextOf("ControlsPadKeys").find("Start"), std::string::npos) << "the page names the fixed buttons";

    // To the pause's pad button with the D-pad, open it with A: the A itself binds nothing.
    ASSERT_TRUE(pad.To("ControlsPadPause"));
    pad.Tap(key::PadA);
    ASSERT_TRUE(h.Shown("ControlsPrompt"));
    EXPECT_NE(h.TextOf("ControlsPromptText").find("pad button"), std::string::npos);
    EXPECT_EQ(Caption("ControlsPadPause"), "<b>-</b>");
    // A menu button of the pad and a keyboard key are refused; the prompt waits on, the ring stays.
    pad.Tap(key::PadDown);
    EXPECT_TRUE(h.Shown("ControlsPrompt"));
    EXPECT_NE(h.TextOf("ControlsStatus").find("cannot be bound"), std::string::npos);
    Tap(key::Q);
    EXPECT_TRUE(h.Shown("ControlsPrompt"));
    EXPECT_NE(h.TextOf("ControlsStatus").find("Press a button on the pad"), std::string::npos);
    EXPECT_EQ(pad.Focused(), "ControlsPadPause");
    pad.Tap(key::PadRightShoulder);
    EXPECT_FALSE(h.Shown("ControlsPrompt"));
    EXPECT_EQ(Caption("ControlsPadPause"), "<b>RB</b>");
    EXPECT_EQ(Settings().GetString("pad-pause", ""), "RightShoulder") << "kept beside the keys";
    EXPECT_FALSE(h.Store().HasKey("pad-pause")) << "not in the game's key table";

    // A button does one thing: Y moves from the camera to the boost, and says so.
    ASSERT_TRUE(pad.To("ControlsPadBoost"));
    pad.Tap(key::PadA);
    pad.Tap(key::PadY);
    EXPECT_EQ(Caption("ControlsPadBoost"), "<b>Y</b>");
    EXPECT_EQ(Caption("ControlsPadCamera"), "<b>-</b>");
    EXPECT_EQ(h.TextOf("ControlsStatus"), "Y was Change camera's button; it is Boost's now");
    // While the prompt waits, B binds (it is a button like the others); Start cancels, Back clears.
    ASSERT_TRUE(pad.To("ControlsPadHandbrake"));
    pad.Tap(key::PadA);
    pad.Tap(key::PadB);
    EXPECT_EQ(Caption("ControlsPadHandbrake"), "<b>B</b>");
    EXPECT_TRUE(h.Shown("ControlsPage")) << "B bound the button; it did not leave the page";
    ASSERT_TRUE(pad.To("ControlsPadRestart"));
    pad.Tap(key::PadA);
    pad.Tap(key::PadStart);
    EXPECT_FALSE(h.Shown("ControlsPrompt"));
    EXPECT_TRUE(h.Shown("ControlsPage"));
    EXPECT_EQ(Caption("ControlsPadRestart"), "<b>-</b>");
    ASSERT_TRUE(pad.To("ControlsPadReset"));
    pad.Tap(key::PadA);
    pad.Tap(key::PadBack);
    EXPECT_EQ(Caption("ControlsPadReset"), "<b>-</b>");

    // The rig reads the new buttons as the game keys: Y boosts, RB pauses, X no longer resets.
    const struct
    {
        int button;
        int gameKey;
        bool reads;
    } reads[] = {{key::PadY, key::B, true}, {key::PadRightShoulder, key::P, true}, {key::PadX, key::Backspace, false}};
    for (const auto& r : reads)
    {
        pad.Hold(r.button, true);
        h.Frame();
        EXPECT_EQ(h.input.GetKey(r.gameKey), r.reads) << key::Name(r.button) << " for " << key::Name(r.gameKey);
        pad.Hold(r.button, false);
        h.Frame();
    }
    host::PadBindings reread;
    reread.Load(Settings());
    EXPECT_EQ(reread, h.input.PadButtons()) << "the next run starts with the same buttons";

    // B still goes back in the menus though it is the handbrake now, and no longer boosts.
    pad.Hold(key::PadB, true);
    h.Frame();
    EXPECT_FALSE(h.input.GetKey(key::B));
    pad.Hold(key::PadB, false);
    h.Frame();
    EXPECT_FALSE(h.Shown("ControlsPage"));
    EXPECT_TRUE(h.Shown("SettingsPanel"));
    Press("ControlsButton");
    Press("ControlsDefaultsButton");
    EXPECT_EQ(Caption("ControlsPadBoost"), "<b>B</b>");
    EXPECT_EQ(Caption("ControlsPadPause"), "<b>-</b>");
    EXPECT_EQ(Settings().GetString("pad-camera", ""), "Y");
    EXPECT_EQ(h.TextOf("ControlsStatus"), "Every key and pad button is back to its default");
}

TEST(PadBindingsTest, ASettingsFileWithAButtonThatCannotBeBoundKeepsTheDefault)
{
    test_support::TempDir dir;
    host::HostSettings settings(dir / "host-settings.json");
    host::LogCapture log;
    ASSERT_TRUE(settings.SetString("pad-boost", "Start"));
    ASSERT_TRUE(settings.SetString("pad-camera", "Wheel"));
    ASSERT_TRUE(settings.SetString("pad-mute", "LeftStick"));
    ASSERT_TRUE(settings.SetString("pad-reset", ""));
    host::PadBindings read;
    read.Load(settings);
    EXPECT_EQ(read.Button(KeyBindings::Boost), key::PadB);
    EXPECT_EQ(read.Button(KeyBindings::Camera), key::PadY);
    EXPECT_EQ(read.Button(KeyBindings::Mute), key::PadLeftStick);
    EXPECT_EQ(read.Button(KeyBindings::ResetCar), key::None) << "an empty name empties it";
    EXPECT_TRUE(log.ContainsSubstring("pad-boost"));
    EXPECT_TRUE(log.ContainsSubstring("pad-camera"));
    for (int fixed : {key::PadStart, key::PadBack, key::PadGuide, key::PadUp, key::PadRight, key::Space})
        EXPECT_FALSE(host::PadBindings::Bindable(fixed)) << key::Name(fixed);
}

bool Finger(MenuHarness& h, const std::string& name)
{
    std::string why;
    const bool pressed = host::UiSystem::PressButtonAsFinger(*h.world, name, &why);
    h.Frame();
    return pressed;
}

TEST(DisplayRow, WindowModeAndResolutionStepThroughTheirChoicesAndAreKept)
{
    MenuHarness h;
    h.OpenMenu();
    ASSERT_TRUE(Finger(h, "SettingsButton"));
    h.RunReal(3.5f);
    EXPECT_EQ(h.TextOf("WindowModeButtonLabel"), "<b>Window</b>");
    EXPECT_EQ(h.TextOf("ResolutionButtonLabel"), "<b>1280 x 720</b>");
    ASSERT_TRUE(Finger(h, "WindowModeButton"));
    ASSERT_TRUE(Finger(h, "ResolutionButton"));
    EXPECT_EQ(h.TextOf("WindowModeButtonLabel"), "<b>Borderless</b>");
    EXPECT_EQ(h.TextOf("ResolutionButtonLabel"), "<b>1600 x 900</b>");
    host::HostSettings& settings = h.platform.runtime->Settings();
    EXPECT_EQ(settings.GetString("display-mode", ""), "borderless");
    EXPECT_EQ(settings.GetInt("window-width", 0), 1600);
    EXPECT_EQ(settings.GetInt("window-height", 0), 900);
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(Finger(h, "WindowModeButton"));
    EXPECT_EQ(settings.GetString("display-mode", ""), "windowed") << "round to the first";
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(Finger(h, "ResolutionButton"));
    EXPECT_EQ(h.TextOf("ResolutionButtonLabel"), "<b>960 x 540</b>") << "past the largest, the smallest";

    // A settings file that says something odd keeps the defaults for what it got wrong.
    ASSERT_TRUE(settings.SetString("display-mode", "sideways"));
    ASSERT_TRUE(settings.SetInt("window-width", 5));
    const std::optional<host::DisplaySettings> read = host::DisplaySettings::Load(settings);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->mode, host::DisplaySettings::Mode::Windowed);
    EXPECT_EQ(read->width, 1280);
    EXPECT_EQ(read->height, 540);
}

TEST(DisplayRow, UiScaleStepsThroughItsChoicesScalesEveryCanvasAndIsKept)
{
    MenuHarness h;
    h.OpenMenu();
    ASSERT_TRUE(Finger(h, "SettingsButton"));
    h.RunReal(3.5f);
    const host::GameObject* panel = h.world->Find("SettingsPanel");
    ASSERT_NE(panel, nullptr);
    const host::Canvas* canvas = panel->GetComponentInParent<host::Canvas>();
    ASSERT_NE(canvas, nullptr);
    const float fit = canvas->ScaleFactor(h.ui.ScreenSize());
    EXPECT_EQ(h.TextOf("UiScaleButtonLabel"), "<b>UI 100 %</b>");

    host::HostSettings& settings = h.platform.runtime->Settings();
    // The menu's layout fills a 16:9 window at 100 %: a larger choice is kept but drawn as large as
    // fits, and the note under the button says so; a smaller one shrinks the menu.
    const struct
    {
        const char* caption;
        float scale;
        float shown;
        const char* note;
    } steps[] = {{"<b>UI 125 %</b>", 1.25f, 1.0f, "Menus at 100 % to fit this window"},
                 {"<b>UI 150 %</b>", 1.5f, 1.0f, "Menus at 100 % to fit this window"},
                 {"<b>UI 80 %</b>", 0.8f, 0.8f, ""},
                 {"<b>UI 100 %</b>", 1.0f, 1.0f, ""}};
    for (const auto& step : steps)
    {
        ASSERT_TRUE(Finger(h, "UiScaleButton")) << step.caption;
        EXPECT_EQ(h.TextOf("UiScaleButtonLabel"), step.caption);
        EXPECT_FLOAT_EQ(settings.GetFloat("ui-scale", 0.0f), step.scale) << "kept in the host settings file";
        EXPECT_FLOAT_EQ(canvas->ScaleFactor(h.ui.ScreenSize()), fit * step.shown) << step.caption;
        EXPECT_EQ(h.TextOf("UiScaleNote"), step.note) << step.caption;
        EXPECT_FALSE(h.Store().HasKey("ui-scale")) << "not in the game's key table";
    }
    // A window wider than the layout has room to grow it, as far as the layout's height allows.
    ASSERT_TRUE(settings.SetFloat("ui-scale", 1.25f));
    EXPECT_NEAR(canvas->ShownUiScale({2560.0f, 720.0f}), 1.0f, 1e-4f) << "no taller than 720";
    EXPECT_NEAR(canvas->ShownUiScale({1280.0f, 1080.0f}), 1.0f, 1e-4f) << "the width is full at 100 %";
    ASSERT_TRUE(settings.SetFloat("ui-scale", 1.0f));

    // The button sits where the scaled layout puts it: a finger at its new centre still reaches it.
    ASSERT_TRUE(Finger(h, "UiScaleButton"));
    ASSERT_TRUE(Finger(h, "UiScaleButton"));
    EXPECT_EQ(h.TextOf("UiScaleButtonLabel"), "<b>UI 150 %</b>");

    // A value the game does not offer is refused with one line, however often the canvases read it.
    host::LogCapture log;
    ASSERT_TRUE(settings.SetFloat("ui-scale", 3.0f));
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(h.ui.ScreenSize()), fit);
    ASSERT_TRUE(settings.SetInt("unrelated", 1));
    h.Frame();
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(h.ui.ScreenSize()), fit);
    int lines = 0;
    for (const host::LogLine& line : log.Lines())
        lines += line.text.find("ui-scale") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1);
    ASSERT_TRUE(settings.SetString("ui-scale", "huge"));
    EXPECT_FLOAT_EQ(host::UiScale::Load(settings), 1.0f);
    EXPECT_TRUE(log.ContainsSubstring("ui-scale huge"));
}

// Every control and line of text under a panel, on a screen of that size, lies inside the screen
// (shades and backdrops may run past the edges).
void ExpectInside(const host::GameObject& object, host::Vector2 screen, const std::string& where)
{
    const bool seen = object.GetComponent<host::Button>() != nullptr || object.GetComponent<host::Text>() != nullptr ||
                      object.GetComponent<host::Slider>() != nullptr;
    if (const host::UiRect* rect = object.GetComponent<host::UiRect>(); rect != nullptr && seen)
    {
        const host::Rect r = rect->ScreenRect(screen);
        EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= screen.x + 0.5f &&
                    r.y + r.height <= screen.y + 0.5f)
            << object.Name() << " (" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << ") " << where;
    }
    for (const host::GameObject* child : object.Children())
        ExpectInside(*child, screen, where);
}

bool Overlap(const host::Rect& a, const host::Rect& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST(DisplayRow, AtEveryUiScaleEveryMenuPanelFitsItsWindowAndNoBoxCoversItsTitle)
{
    MenuHarness h;
    h.OpenMenu();
    host::HostSettings& settings = h.platform.runtime->Settings();
    const host::GameObject* menuCanvas = h.world->Find("MenuCanvas");
    ASSERT_NE(menuCanvas, nullptr);
    for (const host::Vector2 screen : {host::Vector2{1280.0f, 720.0f}, host::Vector2{1920.0f, 1080.0f},
                                       host::Vector2{2340.0f, 1080.0f}})
        for (const float scale : host::UiScale::kChoices)
        {
            ASSERT_TRUE(settings.SetFloat("ui-scale", scale));
            const std::string where = "at " + std::to_string(static_cast<int>(scale * 100.0f)) + " % on " +
                                      std::to_string(static_cast<int>(screen.x)) + "x" +
                                      std::to_string(static_cast<int>(screen.y));
            ExpectInside(*menuCanvas, screen, where);
            const host::Rect title = h.world->Find("SettingsTitle", true)->GetComponent<host::UiRect>()->ScreenRect(screen);
            const host::Rect box = h.world->Find("SettingsBox", true)->GetComponent<host::UiRect>()->ScreenRect(screen);
            EXPECT_FALSE(Overlap(title, box)) << "the settings box covers its title " << where;
        }
}

} // namespace
