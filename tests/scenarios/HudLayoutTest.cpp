// The level HUD fits phone-shaped and desktop windows: every control on screen, none overlapping
// another on the same panel, all large enough for a thumb.
#include "SessionHarness.h"

#include "scenes/TouchPlates.h"

#include "host/platform/HostSettings.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/Image.h"
#include "host/ui/UiRect.h"
#include "host/ui/draw/InputFeed.h"
#include "host/ui/draw/PointerRouter.h"
#include "host/ui/draw/TouchControl.h"

#include <gtest/gtest.h>

namespace
{
using session_test::SessionHarness;

// One window to lay the HUD out for. The text in what only goes into failure messages, so it may
// hold spaces and punctuation that a test name could not.
struct Screen
{
    const char* what;
    host::Vector2 size; // (pixels)
};

class HudLayoutTable : public ::testing::TestWithParam<Screen>
{
};

// True only when the two rectangles share some area. The comparisons are strict, so controls that
// merely touch are allowed: with a spanning x 0 to 100 and b starting at x 100, 100 < 100 is false
// and they do not overlap.
bool Overlap(const host::Rect& a, const host::Rect& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The controls a finger can press on one panel: buttons and driving controls.
std::vector<const host::GameObject*> Controls(const host::GameObject& panel)
{
    // Buttons come first, then driving controls. An object carrying both components would be
    // listed twice and then fail the overlap check against itself, so a control should have one or
    // the other.
    std::vector<host::Button*> buttons;
    panel.GetComponentsInChildren(buttons, true);
    std::vector<host::TouchControl*> drives;
    panel.GetComponentsInChildren(drives, true);
    std::vector<const host::GameObject*> controls;
    for (const host::Button* b : buttons)
        controls.push_back(&b->GetGameObject());
    for (const host::TouchControl* d : drives)
        controls.push_back(&d->GetGameObject());
    return controls;
}

// One running level serves all four panels. ScreenRect is given the window size as an argument, so
// the layout is worked out for each size in the table without resizing the harness's own screen.
TEST_P(HudLayoutTable, ControlsFitTheScreenWithoutOverlapping)
{
    const Screen& screen = GetParam();
    SessionHarness h;
    h.StartLevel("MyStuntMobile", 0);
    int checked = 0;
    for (const char* panelName : {"PlayPanel", "PausePanel", "SuccessPanel", "FailurePanel"})
    {
        const host::GameObject* panel = h.world->Find(panelName, true);
        ASSERT_NE(panel, nullptr) << panelName;
        const std::vector<const host::GameObject*> controls = Controls(*panel);
        EXPECT_FALSE(controls.empty()) << panelName;
        for (std::size_t i = 0; i < controls.size(); ++i)
        {
            const host::Rect r = controls[i]->GetComponent<host::UiRect>()->ScreenRect(screen.size);
            const std::string what = std::string(screen.what) + " " + panelName + "/" + controls[i]->Name();
            EXPECT_GE(r.x, 0.0f) << what;
            EXPECT_GE(r.y, 0.0f) << what;
            EXPECT_LE(r.x + r.width, screen.size.x) << what;
            EXPECT_LE(r.y + r.height, screen.size.y) << what;
            // The shorter side is what counts, and the limit follows the window's height: 64.8
            // pixels at 1080 high, 43.2 at 720. A wide but flat button fails.
            EXPECT_GE(std::min(r.width, r.height), 0.06f * screen.size.y)
                << what << ": too small for a thumb";
            // Starting at i + 1 compares each pair once and keeps a control from being compared
            // with itself. Controls of different panels are not compared, so panels may use the
            // same place on the screen.
            for (std::size_t j = i + 1; j < controls.size(); ++j)
            {
                const host::Rect other = controls[j]->GetComponent<host::UiRect>()->ScreenRect(screen.size);
                EXPECT_FALSE(Overlap(r, other)) << what << " overlaps " << controls[j]->Name();
            }
            ++checked;
        }
    }
    // The count runs over all four panels. It makes the test fail if controls vanish from the
    // scene, where the loops above would simply have less to check.
    EXPECT_GE(checked, 15);
}

// The tests are named by index because GoogleTest does not accept the spaces, dots and colons of
// the descriptions in a test name. The first row becomes screen0.
INSTANTIATE_TEST_SUITE_P(Windows, HudLayoutTable,
                         ::testing::Values(Screen{"phone 19.5:9", {2340.0f, 1080.0f}},
                                           Screen{"phone 16:9", {1280.0f, 720.0f}},
                                           Screen{"desktop 1080p", {1920.0f, 1080.0f}},
                                           Screen{"desktop 16:10", {1680.0f, 1050.0f}},
                                           Screen{"tablet 4:3", {1024.0f, 768.0f}}),
                         [](const auto& info) { return "screen" + std::to_string(info.index); });

// At a large UI scale the instruments grow on their own canvas while the level's panels stay as
// large as the window has room for: on every window, readouts, hint and controls stay on screen and
// apart.
TEST(HudLayoutTest, AtEveryUiScaleTheInstrumentsGrowAndStayClearOfTheControls)
{
    SessionHarness h;
    h.StartLevel("MyStuntMobile", 0);
    host::HostSettings& settings = h.platform.runtime->Settings();
    const host::GameObject* play = h.world->Find("PlayPanel", true);
    ASSERT_NE(play, nullptr);
    const host::Canvas* hud = h.world->Find("HudCanvas", true)->GetComponent<host::Canvas>();
    const host::Canvas* level = h.world->Find("Canvas", true)->GetComponent<host::Canvas>();
    // The order matters to the overlap check below: the controls go in first and KeysHint last, so
    // in a pair with a touch control the hint is always the second one.
    std::vector<const host::GameObject*> shown = Controls(*play);
    for (const char* readout : {"TimePlate", "CoinPlate", "CheckpointPlate", "SpeedPlate", "BoostPlate", "KeysHint"})
        shown.push_back(h.world->Find(readout, true));
    for (const host::Vector2 screen : {host::Vector2{1280.0f, 720.0f}, host::Vector2{1920.0f, 1080.0f},
                                       host::Vector2{2340.0f, 1080.0f}, host::Vector2{1024.0f, 768.0f}})
        for (const float scale : {1.0f, 1.25f, 1.5f})
        {
            // The scale has to be stored before anything is measured, since ShownUiScale and
            // ScreenRect are given only the window size. The setting carries over from one window
            // to the next, so each pass writes it again.
            ASSERT_TRUE(settings.SetFloat("ui-scale", scale));
            const std::string where = std::to_string(static_cast<int>(scale * 100.0f)) + " % on " +
                                      std::to_string(static_cast<int>(screen.x)) + "x" +
                                      std::to_string(static_cast<int>(screen.y));
            // Exact scales are expected only on wide windows: 1280x720 is about 1.78 and 2340x1080
            // about 2.17, while 1024x768 is about 1.33 and is left out. The checks for staying on
            // screen and apart below still run for every window.
            if (screen.x / screen.y > 1.7f)
            {
                EXPECT_NEAR(hud->ShownUiScale(screen), scale, 1e-4f) << "the instruments grow " << where;
                EXPECT_NEAR(level->ShownUiScale(screen), 1.0f, 1e-4f) << "the panels fill the window " << where;
            }
            for (std::size_t i = 0; i < shown.size(); ++i)
            {
                ASSERT_NE(shown[i], nullptr);
                const host::Rect r = shown[i]->GetComponent<host::UiRect>()->ScreenRect(screen);
                EXPECT_TRUE(r.x >= 0.0f && r.y >= 0.0f && r.x + r.width <= screen.x && r.y + r.height <= screen.y)
                    << shown[i]->Name() << " off the screen at " << where;
                for (std::size_t j = i + 1; j < shown.size(); ++j)
                {
                    // The keys hint never shows with the touch plates.
                    const bool apart = shown[j]->Name() == "KeysHint" &&
                                       shown[i]->GetComponent<host::TouchControl>() != nullptr;
                    EXPECT_FALSE(!apart && Overlap(r, shown[j]->GetComponent<host::UiRect>()->ScreenRect(screen)))
                        << shown[i]->Name() << " overlaps " << shown[j]->Name() << " at " << where;
                }
            }
        }
}

// The window layer's pointer handling, as the windowed game runs it each frame.
class Fingers
{
public:
    // Keeps a reference to the harness and builds the router on its UI system, so the harness must
    // outlive this object. The tests declare it after the harness, which destroys it first.
    explicit Fingers(SessionHarness& h) : m_h(h), m_router(h.ui) {}
    // Presses the middle of the control as laid out for the harness's current screen size, so a
    // test that changes the size must do so before this call. Only the router learns of the press
    // here; the rig sees it on the next Frame.
    void Down(std::int64_t finger, const char* control)
    {
        const host::GameObject* object = m_h.world->Find(control);
        ASSERT_NE(object, nullptr) << control;
        const host::Rect r = object->GetComponent<host::UiRect>()->ScreenRect(m_h.ui.ScreenSize());
        EXPECT_TRUE(m_router.Down(*m_h.world, finger, r.Center())) << control;
    }
    void Up(std::int64_t finger) { m_router.Up(*m_h.world, finger, {}); }
    // A key of the window's keyboard, through the same feed.
    void Key(int key, bool held) { m_feed.SetKey(host::InputSource::Keyboard, key, held); }
    // One frame with what the fingers hold fed into the rig first.
    void Frame()
    {
        // Touch input is rebuilt from nothing every frame, so a control whose finger has been
        // lifted drops out without an explicit release. Only the touch source is cleared: a key
        // set through Key stays held until Key is called with false. The feed must be applied
        // before the world's frame, because the rig is the first system to run and latches its
        // input there.
        m_feed.ClearSource(host::InputSource::Touch);
        m_router.Contribute(m_feed);
        m_feed.Apply(m_h.input);
        m_h.Frame();
    }

private:
    SessionHarness& m_h;
    host::PointerRouter m_router;
    host::InputFeed m_feed;
};

// One control and what holding it must produce. With an axis, value is the expected reading and
// key is not looked at; without one, key is checked and value is not.
struct Touch
{
    const char* control;
    const char* axis; // nullptr: a key
    float value;
    int key;
};

class TouchControlTable : public ::testing::TestWithParam<Touch>
{
};

// Each half needs its own frame, as neither Down nor Up touches the rig directly. The four seconds
// of game time beforehand, about 240 frames, let the level get going before the finger lands.
TEST_P(TouchControlTable, HoldingAControlFeedsTheRigAndLettingGoReleasesIt)
{
    const Touch& c = GetParam();
    SessionHarness h;
    h.ui.SetScreenSize({2340.0f, 1080.0f});
    h.StartLevel("MyStuntMobile", 0);
    h.RunGame(4.0f);
    Fingers fingers(h);
    fingers.Down(1, c.control);
    fingers.Frame();
    if (c.axis != nullptr)
        EXPECT_FLOAT_EQ(h.input.GetAxis(c.axis), c.value) << c.control;
    else
        EXPECT_TRUE(h.input.GetKey(c.key)) << c.control;
    fingers.Up(1);
    fingers.Frame();
    if (c.axis != nullptr)
        EXPECT_FLOAT_EQ(h.input.GetAxis(c.axis), 0.0f) << c.control;
    else
        EXPECT_FALSE(h.input.GetKey(c.key)) << c.control;
}

// Steering and pedals come in pairs that drive one axis in opposite directions, -1 and 1, so a
// swapped pair would fail here. The control's name doubles as the test name and must therefore
// stay purely alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Controls, TouchControlTable,
    ::testing::Values(Touch{"SteerLeft", "Horizontal", -1.0f, 0}, Touch{"SteerRight", "Horizontal", 1.0f, 0},
                      Touch{"Accelerate", "Vertical", 1.0f, 0}, Touch{"Brake", "Vertical", -1.0f, 0},
                      Touch{"Handbrake", "Jump", 1.0f, 0}, Touch{"Boost", nullptr, 0.0f, host::KeyCode::B},
                      Touch{"ResetCar", nullptr, 0.0f, host::KeyCode::Backspace}),
    [](const auto& info) { return std::string(info.param.control); });

// Two finger numbers are held at once, and both must survive the same rebuild of the touch source.
// The controls feed different axes, so neither reading can hide the loss of the other.
TEST(TouchControlTest, TwoThumbsSteerAndAccelerateTogether)
{
    SessionHarness h;
    h.StartLevel("MyStuntMobile", 0);
    h.RunGame(4.0f);
    Fingers fingers(h);
    fingers.Down(1, "SteerRight");
    fingers.Down(2, "Accelerate");
    fingers.Frame();
    EXPECT_FLOAT_EQ(h.input.GetAxis("Horizontal"), 1.0f);
    EXPECT_FLOAT_EQ(h.input.GetAxis("Vertical"), 1.0f);
}

// Uses a router of its own without an input feed, because a button press acts on the UI and not on
// a rig axis. Going down and up at the same point makes the click, and a frame runs before the
// pause is checked.
TEST(TouchControlTest, PressingThePauseButtonByPointerPauses)
{
    SessionHarness h;
    h.StartLevel("MyStuntMobile", 0);
    h.RunGame(4.0f);
    const host::GameObject* pause = h.world->Find("PauseButton");
    const host::Vector2 point = pause->GetComponent<host::UiRect>()->ScreenRect(h.ui.ScreenSize()).Center();
    host::PointerRouter router(h.ui);
    EXPECT_TRUE(router.Down(*h.world, host::PointerRouter::kMousePointer, point));
    router.Up(*h.world, host::PointerRouter::kMousePointer, point);
    h.Frame();
    EXPECT_TRUE(h.Canvas()->pause);
    EXPECT_TRUE(h.Shown("PausePanel"));
}

// Up is deliberately not called: the release has to come from the panel going away. The assertion
// that the axis first reads 1 matters, since a control that had not worked at all would also end
// at 0.
TEST(TouchControlTest, HidingThePlayPanelReleasesAHeldControl)
{
    SessionHarness h;
    h.StartLevel("MyStuntMobile", 0);
    h.RunGame(4.0f);
    Fingers fingers(h);
    fingers.Down(1, "Accelerate");
    fingers.Frame();
    ASSERT_FLOAT_EQ(h.input.GetAxis("Vertical"), 1.0f);
    h.Canvas()->GamePauseButton(); // the finger stays down while the pause panel comes up
    fingers.Frame();
    EXPECT_FLOAT_EQ(h.input.GetAxis("Vertical"), 0.0f);
}

// Reads the opacity of the control's own image, where 0 means hidden. Neither lookup is checked,
// so the name must belong to an object that can be found and has an Image.
float PlateAlpha(const SessionHarness& h, const char* control)
{
    return h.world->Find(control)->GetComponent<host::Image>()->color.a;
}

// shownAtStart is the state expected before any key or finger has been used, which the test
// compares for the given window size.
struct PlateCase
{
    const char* what;
    host::Vector2 screen;
    bool shownAtStart;
};

class TouchPlateTable : public ::testing::TestWithParam<PlateCase>
{
};

// Walks one level through three states: untouched, after a key, and after a finger. Visibility is
// judged by opacity alone, because the plates must stay active to go on taking presses while they
// cannot be seen.
TEST_P(TouchPlateTable, PlatesShowForTouchAndHideForKeysWithoutLosingTheirAxes)
{
    const PlateCase& c = GetParam();
    SessionHarness h;
    h.ui.SetScreenSize(c.screen);
    h.StartLevel("MyStuntMobile", 0);
    h.RunGame(4.0f);
    Fingers fingers(h);
    fingers.Frame();
    EXPECT_EQ(PlateAlpha(h, "Accelerate") > 0.0f, c.shownAtStart) << c.what;

    // A key hides them; a finger on a hidden plate still drives, and brings them back.
    fingers.Key(host::KeyCode::UpArrow, true);
    fingers.Frame();
    fingers.Key(host::KeyCode::UpArrow, false);
    // The key is released for two frames before the plates are checked, so they must stay hidden
    // after the key is let go and not just while it is held.
    fingers.Frame();
    fingers.Frame();
    EXPECT_EQ(PlateAlpha(h, "Accelerate"), 0.0f) << c.what;
    EXPECT_EQ(h.world->Find("SteerLeftLabel")->GetComponent<host::Text>()->color.a, 0.0f) << c.what;
    EXPECT_TRUE(h.world->Find("Accelerate")->ActiveInHierarchy()) << "hidden, never switched off";
    fingers.Down(1, "Accelerate");
    fingers.Frame();
    EXPECT_FLOAT_EQ(h.input.GetAxis("Vertical"), 1.0f) << c.what;
    // The axis must answer in the very frame of the press, whereas the plates are given one more
    // frame to reappear.
    fingers.Frame();
    EXPECT_GT(PlateAlpha(h, "Accelerate"), 0.0f) << c.what;
    EXPECT_GT(h.world->Find("SteerLeftLabel")->GetComponent<host::Text>()->color.a, 0.0f) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Windows, TouchPlateTable,
                         ::testing::Values(PlateCase{"desktop", {1280.0f, 720.0f}, false},
                                           PlateCase{"phone", {2340.0f, 1080.0f}, true}),
                         [](const auto& info) { return std::string(info.param.what); });

// Works on a bare feed and rig, with no world. Moving the mouse must leave the last device at
// None. The controller's Escape is still held when the touch axis arrives, so the newest input has
// to win over an older one that has not been released.
TEST(TouchPlateTest, TheFeedNotesTheDeviceOfAPressNotOfMouseMotion)
{
    host::InputFeed feed;
    host::InputRig rig;
    feed.SetAxis(host::InputSource::Mouse, "Mouse X", 1.0f);
    feed.Apply(rig);
    EXPECT_EQ(rig.LastDevice(), host::InputDevice::None);
    feed.SetKey(host::InputSource::Controller, host::KeyCode::Escape, true);
    feed.Apply(rig);
    EXPECT_EQ(rig.LastDevice(), host::InputDevice::Controller);
    feed.SetAxis(host::InputSource::Touch, "Vertical", 1.0f);
    feed.Apply(rig);
    EXPECT_EQ(rig.LastDevice(), host::InputDevice::Touch);
}

} // namespace
