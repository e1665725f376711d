#include "host/ui/InputRig.h"
#include "host/core/Log.h"
#include "host/core/World.h"
#include "host/ui/Input.h"
#include "host/ui/KeyCode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

struct Rig : testing::Test
{
    Rig() { world.AddSystem(&rig); }
    ~Rig() override { world.RemoveSystem(&rig); }
    void Frame() { world.RunFrame(1.0f / 60); }

    host::World world;
    host::InputRig rig;
};

// What a component saw of one key in Update, frame by frame.
class KeyWatcher : public host::ComponentOf<KeyWatcher>
{
public:
    const host::InputRig* rig = nullptr;
    int key = host::KeyCode::R;
    std::vector<std::string> seen;
    void Update() override
    {
        std::string s;
        s += rig->GetKeyDown(key) ? 'D' : '-';
        s += rig->GetKey(key) ? 'H' : '-';
        s += rig->GetKeyUp(key) ? 'U' : '-';
        seen.push_back(s);
    }
};

TEST_F(Rig, PressedAndReleasedThisFrameLastExactlyOneFrame)
{
    auto& watcher = world.CreateObject("car").AddComponent<KeyWatcher>();
    watcher.rig = &rig;
    Frame();
    rig.PressKey(host::KeyCode::R);
    Frame();
    Frame();
    rig.PressKey(host::KeyCode::R); // a held key repeating is not a new press
    Frame();
    rig.ReleaseKey(host::KeyCode::R);
    Frame();
    Frame();
    EXPECT_EQ(watcher.seen, (std::vector<std::string>{"---", "DH-", "-H-", "-H-", "--U", "---"}));
}

TEST_F(Rig, APressAndReleaseBetweenTwoFramesStillCountsOnce)
{
    auto& watcher = world.CreateObject("car").AddComponent<KeyWatcher>();
    watcher.rig = &rig;
    watcher.key = host::KeyCode::B;
    rig.PressKey(host::KeyCode::B);
    rig.ReleaseKey(host::KeyCode::B);
    Frame();
    Frame();
    EXPECT_EQ(watcher.seen, (std::vector<std::string>{"D-U", "---"}));
}

TEST_F(Rig, AStateFedDuringAFrameShowsFromTheNextFrameOn)
{
    Frame();
    rig.PressButton("Restart");
    EXPECT_FALSE(rig.GetButtonDown("Restart")) << "every reader of a frame sees the same state";
    Frame();
    EXPECT_TRUE(rig.GetButtonDown("Restart"));
    EXPECT_TRUE(rig.GetButton("Restart"));
    Frame();
    EXPECT_FALSE(rig.GetButtonDown("Restart"));
    EXPECT_TRUE(rig.GetButton("Restart"));
    rig.ReleaseButton("Restart");
    Frame();
    EXPECT_TRUE(rig.GetButtonUp("Restart"));
    EXPECT_FALSE(rig.GetButton("Restart"));
    EXPECT_FALSE(rig.GetButtonDown("Unknown"));
}

TEST_F(Rig, AxesAreClampedLatchedPerFrameAndReadRawAtOnce)
{
    rig.SetAxis("Horizontal", 1.7f);
    EXPECT_FLOAT_EQ(rig.GetAxisRaw("Horizontal"), 1.0f);
    EXPECT_FLOAT_EQ(rig.GetAxis("Horizontal"), 0.0f);
    Frame();
    EXPECT_FLOAT_EQ(rig.GetAxis("Horizontal"), 1.0f);
    rig.SetAxis("Vertical", -0.4f);
    Frame();
    EXPECT_FLOAT_EQ(rig.GetAxis("Vertical"), -0.4f);
    {
        host::LogCapture log;
        rig.SetAxis("Vertical", std::nanf(""));
        EXPECT_EQ(log.Count(host::LogLevel::Warning), 1);
    }
    Frame();
    EXPECT_FLOAT_EQ(rig.GetAxis("Vertical"), 0.0f);
    EXPECT_FLOAT_EQ(rig.GetAxis("Fire2"), 0.0f) << "an axis nobody feeds reads 0";
}

TEST_F(Rig, ANamedButtonReadsAsTheAxisOfItsName)
{
    rig.PressButton("Jump"); // the handbrake button
    Frame();
    EXPECT_FLOAT_EQ(rig.GetAxis("Jump"), 1.0f);
    rig.SetAxis("Jump", 0.5f);
    Frame();
    EXPECT_FLOAT_EQ(rig.GetAxis("Jump"), 1.0f) << "clamped";
    rig.ReleaseButton("Jump");
    Frame();
    EXPECT_FLOAT_EQ(rig.GetAxis("Jump"), 0.5f);
}

TEST_F(Rig, SmoothedAxesMoveAtSensitivityAndFallBackAtGravity)
{
    host::InputAxisSettings keyboard;
    keyboard.sensitivity = 3.0f;
    keyboard.gravity = 6.0f;
    keyboard.snap = true;
    rig.ConfigureAxis("Horizontal", keyboard);
    rig.SetAxis("Horizontal", 1.0f);
    world.RunFor(0.2f);
    EXPECT_NEAR(rig.GetAxis("Horizontal"), 0.6f, 1e-4f);
    world.RunFor(0.5f);
    EXPECT_FLOAT_EQ(rig.GetAxis("Horizontal"), 1.0f);
    rig.SetAxis("Horizontal", 0.0f);
    world.RunFor(0.1f);
    EXPECT_NEAR(rig.GetAxis("Horizontal"), 0.4f, 1e-4f);
    rig.SetAxis("Horizontal", -1.0f);
    Frame();
    EXPECT_NEAR(rig.GetAxis("Horizontal"), -0.05f, 1e-4f) << "snap goes through 0 at once";
}

TEST_F(Rig, ADeadZoneSwallowsSmallInputs)
{
    host::InputAxisSettings stick;
    stick.deadZone = 0.2f;
    rig.ConfigureAxis("Joystick Look X", stick);
    rig.SetAxis("Joystick Look X", 0.15f);
    Frame();
    EXPECT_FLOAT_EQ(rig.GetAxis("Joystick Look X"), 0.0f);
    rig.SetAxis("Joystick Look X", -0.3f);
    Frame();
    EXPECT_FLOAT_EQ(rig.GetAxis("Joystick Look X"), -0.3f);
}

TEST_F(Rig, ReleaseAllLetsGoOfEverythingAsReleasesOfTheNextFrame)
{
    rig.PressKey(host::KeyCode::LeftControl);
    rig.PressButton("Fire1");
    rig.SetAxis("Vertical", 1.0f);
    Frame();
    EXPECT_TRUE(rig.AnyKey());
    rig.ReleaseAll();
    Frame();
    EXPECT_TRUE(rig.GetKeyUp(host::KeyCode::LeftControl));
    EXPECT_TRUE(rig.GetButtonUp("Fire1"));
    EXPECT_FALSE(rig.AnyKey());
    EXPECT_FLOAT_EQ(rig.GetAxis("Vertical"), 0.0f);
}

TEST_F(Rig, KeyCodesOutsideTheTableAreIgnored)
{
    host::LogCapture log;
    rig.PressKey(-1);
    rig.PressKey(host::KeyCode::kCount);
    EXPECT_EQ(log.Count(host::LogLevel::Warning), 2);
    Frame();
    EXPECT_FALSE(rig.GetKey(-1));
    EXPECT_FALSE(rig.GetKeyDown(host::KeyCode::kCount));
    EXPECT_FALSE(rig.AnyKey());
}

TEST(KeyCode, ValuesAreTheHostsAndNamesGoBothWays)
{
    struct Case
    {
        const char* name;
        int code;
    };
    for (const Case c : {Case{"Backspace", 8},
                         Case{"Return", 13},
                         Case{"Escape", 27},
                         Case{"Space", 32},
                         Case{"A", 97},
                         Case{"B", 98},
                         Case{"C", 99},
                         Case{"N", 110},
                         Case{"R", 114},
                         Case{"Z", 122},
                         Case{"UpArrow", 273},
                         Case{"DownArrow", 274},
                         Case{"RightArrow", 275},
                         Case{"LeftArrow", 276},
                         Case{"RightShift", 303},
                         Case{"LeftShift", 304},
                         Case{"RightControl", 305},
                         Case{"LeftControl", 306},
                         Case{"Alpha1", 49},
                         Case{"F5", 286},
                         Case{"Mouse0", 323},
                         Case{"JoystickButton3", 333}})
    {
        EXPECT_EQ(host::KeyCode::FromName(c.name), c.code) << c.name;
        EXPECT_EQ(host::KeyCode::Name(c.code), c.name) << c.code;
    }
    EXPECT_EQ(host::KeyCode::FromName("r"), host::KeyCode::R);
    EXPECT_FALSE(host::KeyCode::FromName("Hyper").has_value());
    EXPECT_EQ(host::KeyCode::Name(999), "");
    static_assert(host::KeyCode::B == 98 && host::KeyCode::R == 114 && host::KeyCode::C == 99);
    static_assert(host::KeyCode::LeftControl == 306 && host::KeyCode::RightControl == 305);
}

TEST(Input, TheAccessorFallsBackToAnIdleRig)
{
    host::InputRig* idle = host::Input();
    ASSERT_NE(idle, nullptr);
    EXPECT_FLOAT_EQ(idle->GetAxis("Horizontal"), 0.0f);
    host::InputRig mine;
    host::SetInput(&mine);
    EXPECT_EQ(host::Input(), &mine);
    host::SetInput(nullptr);
    EXPECT_EQ(host::Input(), idle);
}

} // namespace
