// How device input merges into the rig: sources summed per axis, keys held while any source holds
// them, controller dead zones.

#include "host/ui/draw/InputFeed.h"
#include "host/core/World.h"
#include "host/ui/InputRig.h"
#include "host/ui/KeyCode.h"
#include "host/window/ControllerMapping.h"
#include "host/ui/KeyBindings.h"
#include "host/platform/HostSettings.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace
{

using host::InputFeed;
using host::InputSource;
namespace KeyCode = host::KeyCode;

class InputFeedTest : public testing::Test
{
protected:
    // One frame of input: the feed writes its merged state to the rig, then the rig begins its
    // frame. Pressed and released edges are relative to the previous Latch(), so the tests call it
    // after every change they want to observe.
    void Latch()
    {
        feed.Apply(rig);
        rig.FrameBegin(world);
    }
    host::World world;
    host::InputRig rig;
    InputFeed feed;
};

TEST_F(InputFeedTest, AxisIsTheClampedSumOfItsSources)
{
    struct Case
    {
        float keyboard, controller, touch, expected;
    };
    // Sums beyond the range are cut: 0.6 + 0.7 gives 1 and -1 + -1 gives -1, while opposite inputs
    // cancel to 0.
    for (const Case c :
         {Case{1.0f, 0.0f, 0.0f, 1.0f}, Case{1.0f, -1.0f, 0.0f, 0.0f}, Case{0.6f, 0.7f, 0.0f, 1.0f},
          Case{-0.25f, 0.0f, -0.5f, -0.75f}, Case{0.0f, -1.0f, -1.0f, -1.0f}})
    {
        // Every case sets all three sources, so nothing from the case before stays in the sum.
        feed.SetAxis(InputSource::Keyboard, "Horizontal", c.keyboard);
        feed.SetAxis(InputSource::Controller, "Horizontal", c.controller);
        feed.SetAxis(InputSource::Touch, "Horizontal", c.touch);
        Latch();
        EXPECT_FLOAT_EQ(rig.GetAxis("Horizontal"), c.expected)
            << c.keyboard << " + " << c.controller << " + " << c.touch;
    }
}

TEST_F(InputFeedTest, AKeyHeldByTwoSourcesIsReleasedOnlyWhenBothLetGo)
{
    feed.SetKey(InputSource::Keyboard, KeyCode::B, true);
    Latch();
    EXPECT_TRUE(rig.GetKeyDown(KeyCode::B));
    feed.SetKey(InputSource::Touch, KeyCode::B, true);
    Latch();
    EXPECT_FALSE(rig.GetKeyDown(KeyCode::B)) << "a second holder is no new press";
    feed.SetKey(InputSource::Keyboard, KeyCode::B, false);
    Latch();
    EXPECT_TRUE(rig.GetKey(KeyCode::B));
    // Drops everything the touch source holds. It was the last holder of the key, so this counts
    // as the release.
    feed.ClearSource(InputSource::Touch);
    Latch();
    EXPECT_TRUE(rig.GetKeyUp(KeyCode::B));
}

TEST_F(InputFeedTest, AxesNobodyMovesAreLeftToScriptsAndTests)
{
    // A zero from a device that has not moved must not overwrite the value the script sets next.
    feed.SetAxis(InputSource::Keyboard, "Horizontal", 0.0f);
    rig.SetAxis("Horizontal", 0.5f); // a script steering
    Latch();
    EXPECT_FLOAT_EQ(rig.GetAxis("Horizontal"), 0.5f);
    // A real change on the device does take the axis over from the script.
    feed.SetAxis(InputSource::Keyboard, "Horizontal", -1.0f);
    Latch();
    EXPECT_FLOAT_EQ(rig.GetAxis("Horizontal"), -1.0f);
    rig.SetAxis("Horizontal", 0.25f);
    Latch(); // unchanged device input is not written again
    EXPECT_FLOAT_EQ(rig.GetAxis("Horizontal"), 0.25f);
}

TEST(ControllerMapping, DeadZonesCutRestingSticksAndKeepFullDeflection)
{
    struct Case
    {
        host::Vector2 stick;
        float expectedLength;
    };
    // The zone is measured on the stick's length and the rest is rescaled to start from 0: (0.6 -
    // 0.2) / (1 - 0.2) = 0.5. The stick at (0.1, 0.1) has length 0.14 and is cut, while (0.8, 0.6)
    // has length 1 and stays full.
    for (const Case c : {Case{{0.1f, 0.1f}, 0.0f}, Case{{0.2f, 0.0f}, 0.0f}, Case{{0.6f, 0.0f}, 0.5f},
                         Case{{0.0f, -1.0f}, 1.0f}, Case{{0.8f, 0.6f}, 1.0f}})
    {
        const host::Vector2 out = host::ApplyStickDeadZone(c.stick, 0.2f);
        EXPECT_NEAR(out.Magnitude(), c.expectedLength, 1e-5f) << c.stick.x << ", " << c.stick.y;
        // A zero vector has no direction to compare; for the others the dead zone may change the
        // length but not the direction.
        if (c.expectedLength > 0.0f)
        {
            EXPECT_NEAR(host::Vector2::Dot(out.Normalized(), c.stick.Normalized()), 1.0f, 1e-5f);
        }
    }
    EXPECT_FLOAT_EQ(host::ApplyTriggerDeadZone(0.04f, 0.05f), 0.0f);
    EXPECT_FLOAT_EQ(host::ApplyTriggerDeadZone(1.0f, 0.05f), 1.0f);
}

TEST(ControllerMapping, DeadZonesAreSettingsOfTheInputLayer)
{
    test_support::TempDir dir;
    host::HostSettings settings(dir / "host-settings.json");
    // Nothing has been set yet, so this reads the defaults.
    const host::ControllerDeadZones defaults = host::ControllerDeadZones::Load(settings);
    EXPECT_FLOAT_EQ(defaults.stick, 0.2f);
    EXPECT_FLOAT_EQ(defaults.trigger, 0.05f);
    ASSERT_TRUE(settings.SetFloat("pad-stick-dead-zone", 0.3f));
    // Storing the value succeeds; it is Load that turns it down and falls back to 0.05, without
    // affecting the valid stick setting beside it.
    ASSERT_TRUE(settings.SetFloat("pad-trigger-dead-zone", 1.5f)); // a trigger that never pulls: refused
    const host::ControllerDeadZones read = host::ControllerDeadZones::Load(settings);
    EXPECT_FLOAT_EQ(read.stick, 0.3f);
    EXPECT_FLOAT_EQ(read.trigger, 0.05f);
}

TEST(ControllerMapping, TriggersAndButtonsFeedThePedalsAndKeys)
{
    InputFeed feed;
    host::ControllerState state;
    state.rightTrigger = 1.0f;
    state.leftTrigger = 0.3f;
    state.leftStick = {-1.0f, 0.0f};
    // Indexed by ControllerButton; the empty initializer leaves every button released.
    bool buttons[static_cast<int>(host::ControllerButton::kCount)] = {};
    buttons[static_cast<int>(host::ControllerButton::B)] = true;
    buttons[static_cast<int>(host::ControllerButton::Start)] = true;
    // The empty braces stand for the default dead zones, 0.2 for the stick and 0.05 for the
    // triggers.
    host::FeedController(state, buttons, {}, feed);
    EXPECT_FLOAT_EQ(feed.AxisSum("Horizontal"), -1.0f);
    // The right trigger pushes the axis up and the left pulls it down after its dead zone: 1 -
    // 0.25 / 0.95 is about 0.737.
    EXPECT_NEAR(feed.AxisSum("Vertical"), 1.0f - (0.3f - 0.05f) / 0.95f, 1e-5f);
    EXPECT_FLOAT_EQ(feed.AxisSum("Fire2"), 1.0f);
    EXPECT_FALSE(feed.KeyHeld(KeyCode::B)) << "the pad's B is the rig's pad binding, not the boost key";
    EXPECT_TRUE(feed.KeyHeld(KeyCode::Escape));
    // Pad buttons also appear as joystick keys, numbered from JoystickButton0 in the order of
    // ControllerButton, so reordering that enum would shift these keys.
    EXPECT_TRUE(feed.KeyHeld(KeyCode::JoystickButton0 + static_cast<int>(host::ControllerButton::B)));
    EXPECT_FALSE(feed.KeyHeld(KeyCode::Space));
}

} // namespace
