/*
 * Feeds keys, buttons and axes into an input rig and checks what game code reads back frame by
 * frame. Feeding and reading are kept apart: presses are collected between frames, and the next
 * frame turns them into the down, held and up states that all its readers share. Axes follow the
 * same rule, except for the raw read. The later tests add key and pad bindings, which turn
 * physical keys into actions that are read through each action's default key or axis.
 */
#include "host/ui/InputRig.h"
#include "host/core/Log.h"
#include "host/core/World.h"
#include "host/ui/Input.h"
#include "host/ui/KeyCode.h"
#include "host/platform/HostSettings.h"
#include "host/platform/Services.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

struct Rig : testing::Test
{
    Rig() { world.AddSystem(&rig); }
    // The rig is declared after the world and so is destroyed before it; without this call the
    // world would be left holding a pointer to a dead system.
    ~Rig() override { world.RemoveSystem(&rig); }
    // The ramp tests count on this length: a rate of r per second moves an axis by r / 60 in one
    // frame.
    void Frame() { world.RunFrame(1.0f / 60); }

    host::World world;
    host::InputRig rig;
};

// What a component saw of one key in Update, frame by frame.
class KeyWatcher : public host::ComponentOf<KeyWatcher>
{
public:
    // Must be set before the first frame, since Update uses it without a check.
    const host::InputRig* rig = nullptr;
    int key = host::KeyCode::R;
    std::vector<std::string> seen;
    void Update() override
    {
        // Three fixed places, for down, held and up, with a dash where the state is off: "DH-" is
        // the frame of a press and "--U" that of a release.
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
    // A frame without input comes first, which gives the leading "---" in the expected list.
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
    // Down and up are both reported in the one frame, while held is off because the key had
    // already been let go.
    EXPECT_EQ(watcher.seen, (std::vector<std::string>{"D-U", "---"}));
}

TEST_F(Rig, AStateFedDuringAFrameShowsFromTheNextFrameOn)
{
    Frame();
    rig.PressButton("Restart");
    // The press is stored but not yet shown; a reader late in the frame must not see more than an
    // early one did.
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
    // The raw read sees the clamped value straight away, while the normal one still holds the last
    // frame's 0.
    EXPECT_FLOAT_EQ(rig.GetAxis("Horizontal"), 0.0f);
    Frame();
    EXPECT_FLOAT_EQ(rig.GetAxis("Horizontal"), 1.0f);
    rig.SetAxis("Vertical", -0.4f);
    Frame();
    EXPECT_FLOAT_EQ(rig.GetAxis("Vertical"), -0.4f);
    {
        host::LogCapture log;
        // A NaN would spread through everything computed from the axis. It is logged and the axis
        // goes to 0 instead of keeping its earlier -0.4.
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
    // The held button adds 1 to the fed 0.5, and 1.5 is cut to 1. Letting the button go leaves the
    // 0.5, as the two sources are kept apart.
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
    // 0.2 s at a sensitivity of 3 per second gives 0.6. The following 0.5 s would reach 2.1, but
    // the axis stops at its target of 1.
    EXPECT_NEAR(rig.GetAxis("Horizontal"), 0.6f, 1e-4f);
    world.RunFor(0.5f);
    EXPECT_FLOAT_EQ(rig.GetAxis("Horizontal"), 1.0f);
    rig.SetAxis("Horizontal", 0.0f);
    world.RunFor(0.1f);
    // With the input at 0 the gravity rate applies: 1 - 6 * 0.1 = 0.4.
    EXPECT_NEAR(rig.GetAxis("Horizontal"), 0.4f, 1e-4f);
    rig.SetAxis("Horizontal", -1.0f);
    Frame();
    // Snap drops the 0.4 to 0 before moving, so one frame gives -3 / 60 = -0.05. Without it the
    // axis would still be at 0.35.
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
    // Past the dead zone the value comes through unchanged; it is not rescaled to start from 0 at
    // the edge.
    EXPECT_FLOAT_EQ(rig.GetAxis("Joystick Look X"), -0.3f);
}

TEST_F(Rig, ReleaseAllLetsGoOfEverythingAsReleasesOfTheNextFrame)
{
    rig.PressKey(host::KeyCode::LeftControl);
    rig.PressButton("Fire1");
    rig.SetAxis("Vertical", 1.0f);
    Frame();
    EXPECT_TRUE(rig.AnyKey());
    // Works like releases fed by hand: the next frame reports them as up, so code waiting for a
    // release still gets one.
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
    // -1 and kCount are the nearest codes outside the table on either side. Feeding them logs a
    // warning each, and reading them gives false.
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
    // Each pair is checked in both directions, so a wrong number or a wrong name shows up either
    // way.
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
    // Names are found in lower case too, while an unknown name gives an empty optional and an
    // unknown code an empty name.
    EXPECT_EQ(host::KeyCode::FromName("r"), host::KeyCode::R);
    EXPECT_FALSE(host::KeyCode::FromName("Hyper").has_value());
    EXPECT_EQ(host::KeyCode::Name(999), "");
    // These fail at compile time, before any test can run with a shifted code.
    static_assert(host::KeyCode::B == 98 && host::KeyCode::R == 114 && host::KeyCode::C == 99);
    static_assert(host::KeyCode::LeftControl == 306 && host::KeyCode::RightControl == 305);
}

TEST(Input, TheAccessorFallsBackToAnIdleRig)
{
    // Callers may use the accessor without a null check: with no rig set they get one that reads
    // as no input.
    host::InputRig* idle = host::Input();
    ASSERT_NE(idle, nullptr);
    EXPECT_FLOAT_EQ(idle->GetAxis("Horizontal"), 0.0f);
    host::InputRig mine;
    host::SetInput(&mine);
    EXPECT_EQ(host::Input(), &mine);
    // Needed before the test ends, because mine is a local and the accessor would go on returning
    // its address.
    host::SetInput(nullptr);
    EXPECT_EQ(host::Input(), idle);
}

} // namespace

// --- key bindings: keys arrive as pressed, the bindings say what they do

using host::KeyBindings;
namespace Key = host::KeyCode;

TEST_F(Rig, DrivingKeysRampTheAxesInAndOutAndReverseThroughZero)
{
    // A tap of one frame at speed turns the wheel only a little.
    rig.PressKey(Key::RightArrow);
    // The steering keys rise at 2.5 per second, so one frame gives 2.5 / 60, about 0.042.
    Frame();
    // Fed after the frame, so the read below still shows the axis as that frame left it.
    rig.ReleaseKey(Key::RightArrow);
    EXPECT_NEAR(rig.GetAxis("Horizontal"), 2.5f / 60.0f, 1e-4f);
    Frame();
    EXPECT_FLOAT_EQ(rig.GetAxis("Horizontal"), 0.0f) << "let go, it falls back faster than it rose";

    rig.PressKey(Key::D);
    world.RunFor(0.2f);
    // 2.5 * 0.2 = 0.5; the margin is a little more than one frame's step.
    EXPECT_NEAR(rig.GetAxis("Horizontal"), 0.5f, 0.05f);
    world.RunFor(0.5f);
    EXPECT_FLOAT_EQ(rig.GetAxis("Horizontal"), 1.0f);
    rig.PressKey(Key::LeftArrow); // both ways held: they cancel, and the axis falls back
    Frame();
    EXPECT_LT(rig.GetAxis("Horizontal"), 1.0f);
    rig.ReleaseKey(Key::D);
    Frame();
    // One frame takes the axis from near 1 to below 0, which a plain ramp could not do in so short
    // a time.
    EXPECT_LT(rig.GetAxis("Horizontal"), 0.0f) << "the other way: through zero at once";
    rig.ReleaseKey(Key::LeftArrow);

    rig.PressKey(Key::W);
    rig.PressKey(Key::Space);
    Frame();
    // The throttle key rises at 4 per second, so its first frame gives about 0.067.
    EXPECT_NEAR(rig.GetAxis("Vertical"), 4.0f / 60.0f, 1e-4f);
    EXPECT_FLOAT_EQ(rig.GetAxis("Jump"), 1.0f) << "the handbrake is a lever, not a ramp";
    rig.SetAxis("Vertical", 0.5f); // a stick or a script on top of the keys
    Frame();
    // The fed 0.5 is added whole, while the key's part goes on ramping: two frames at 4 per second
    // make 8 / 60, about 0.633 together.
    EXPECT_NEAR(rig.GetAxis("Vertical"), 0.5f + 8.0f / 60.0f, 1e-4f);
}

TEST_F(Rig, AReboundActionsGameKeyReadsThroughItsNewKey)
{
    auto& watcher = world.CreateObject("car").AddComponent<KeyWatcher>();
    watcher.rig = &rig;
    watcher.key = Key::B; // what the car's boost reads
    KeyBindings bindings;
    // Neither an action nor the -1 that means no action lost a key, so the checks show that Bind
    // wrote the result.
    int lost = -2;
    ASSERT_TRUE(bindings.Bind(KeyBindings::Boost, 0, Key::T, &lost));
    EXPECT_EQ(lost, KeyBindings::Restart) << "a key does one thing";
    // The slot that held T is emptied, not given the old boost key in exchange.
    EXPECT_EQ(bindings.Key(KeyBindings::Restart, 0), Key::None);
    rig.SetKeyBindings(bindings);

    // B is no longer bound to boost, so the watcher that reads B sees nothing in these two frames.
    rig.PressKey(Key::B);
    Frame();
    rig.ReleaseKey(Key::B);
    Frame();
    rig.PressKey(Key::T);
    Frame();
    EXPECT_FALSE(rig.GetKey(Key::T)) << "T no longer restarts";
    rig.ReleaseKey(Key::T);
    Frame();
    // Action0 plus an action's number is a key code that triggers the action directly, whatever
    // keys are bound to it.
    rig.PressKey(Key::Action0 + KeyBindings::Boost); // the on-screen boost button
    Frame();
    // This read gives the code that was really pressed, before the bindings turn it into an
    // action.
    EXPECT_EQ(rig.PhysicalKeyDown(), Key::Action0 + KeyBindings::Boost);
    rig.PressKey(Key::T); // the key joins the pad: no second press
    Frame();
    // T still holds the action, so the watcher sees it held and gets its release only when the
    // last source lets go.
    rig.ReleaseKey(Key::Action0 + KeyBindings::Boost);
    Frame();
    rig.ReleaseKey(Key::T);
    Frame();
    EXPECT_EQ(watcher.seen, (std::vector<std::string>{"---", "---", "DH-", "--U", "DH-", "-H-", "-H-", "--U"}));
}

TEST_F(Rig, APadButtonDoesItsBoundActionAndJoinsItsKeysWithoutASecondPress)
{
    auto& watcher = world.CreateObject("panel").AddComponent<KeyWatcher>();
    watcher.rig = &rig;
    watcher.key = Key::P; // what the level's pause reads
    host::PadBindings pad;
    int lost = -2;
    ASSERT_TRUE(pad.Bind(KeyBindings::PauseGame, Key::PadRightShoulder, &lost));
    // -1 says the shoulder button was free, so no other action lost it.
    EXPECT_EQ(lost, -1);
    ASSERT_TRUE(pad.Bind(KeyBindings::Throttle, Key::PadA, &lost));
    EXPECT_EQ(lost, KeyBindings::Handbrake) << "a button does one thing";
    EXPECT_FALSE(pad.Bind(KeyBindings::Boost, Key::PadStart)) << "Start keeps its job";
    rig.SetPadBindings(pad);

    rig.PressKey(Key::PadRightShoulder);
    Frame();
    rig.PressKey(Key::P); // the key joins the button: no second press
    // The action is held by either source: it goes down with the first and up with the last, which
    // gives one press over four frames.
    Frame();
    rig.ReleaseKey(Key::PadRightShoulder);
    Frame();
    rig.ReleaseKey(Key::P);
    Frame();
    EXPECT_EQ(watcher.seen, (std::vector<std::string>{"DH-", "-H-", "-H-", "--U"}));

    // A button bound to a driving action ramps its axis as the key does; A no longer brakes.
    rig.PressKey(Key::PadA);
    Frame();
    EXPECT_NEAR(rig.GetAxis("Vertical"), 4.0f / 60.0f, 1e-4f);
    // Binding A to the throttle took it from the handbrake, so the handbrake's axis stays at 0.
    EXPECT_FLOAT_EQ(rig.GetAxis("Jump"), 0.0f);
    rig.ReleaseKey(Key::PadA);
    Frame();
}

TEST(KeyBindingsTest, OnlyKeysThatDoNoOtherJobCanBeBound)
{
    struct Case
    {
        int key;
        bool bindable;
    };
    // The refused keys include F1 + 10, which is F11, while F1 + 4, which is F5, may be bound. The
    // code 400 is refused as well.
    for (const Case c : {Case{Key::Q, true}, Case{Key::Alpha3, true}, Case{Key::LeftShift, true},
                         Case{Key::F1 + 4, true}, Case{Key::Delete, true}, Case{Key::Escape, false},
                         Case{Key::Return, false}, Case{Key::Tab, false}, Case{Key::F1 + 10, false},
                         Case{Key::Mouse0, false}, Case{Key::JoystickButton0, false}, Case{400, false}})
        EXPECT_EQ(KeyBindings::Bindable(c.key), c.bindable) << Key::Name(c.key) << " " << c.key;
    KeyBindings bindings;
    EXPECT_FALSE(bindings.Bind(KeyBindings::PauseGame, 0, Key::Escape));
    // A refused Bind leaves the slot as it was.
    EXPECT_EQ(bindings.Key(KeyBindings::PauseGame, 0), Key::P);
    EXPECT_TRUE(bindings.Bind(KeyBindings::SteerLeft, 1, Key::None)) << "a slot may be emptied";
    EXPECT_EQ(bindings.Describe(KeyBindings::SteerLeft), "Left");
    EXPECT_EQ(bindings.Describe(KeyBindings::Throttle), "Up / W");
    EXPECT_TRUE(bindings.Bind(KeyBindings::Throttle, 1, Key::UpArrow)) << "moving a key within an action";
    // Up moves from slot 0 to slot 1, where it replaces W. Slot 0 is left empty, so only one name
    // remains.
    EXPECT_EQ(bindings.Describe(KeyBindings::Throttle), "Up");
}

TEST_F(Rig, BindingsAndRampsComeFromTheHostSettingsAndFollowTheirChanges)
{
    // Declared before the settings so that the directory outlives the object whose file lies in
    // it.
    test_support::TempDir dir;
    host::HostSettings settings(dir / "host-settings.json");
    ASSERT_TRUE(settings.SetString("key-boost", "Q"));
    ASSERT_TRUE(settings.SetString("key-pause", "NoSuchKey"));
    ASSERT_TRUE(settings.SetFloat("keyboard-steer-rise", 6.0f));
    host::PlatformServices services;
    services.settings = &settings;
    // The rig takes its bindings from the platform's settings, so a frame has to run before they
    // can be read back.
    host::SetPlatform(&services);
    Frame();
    EXPECT_EQ(rig.Bindings().Key(KeyBindings::Boost, 0), Key::Q);
    EXPECT_EQ(rig.Bindings().Key(KeyBindings::PauseGame, 0), Key::P) << "an unknown name keeps the default";
    rig.PressKey(Key::RightArrow);
    Frame();
    // The steering rise is now 6 per second instead of 2.5, so one frame gives 0.1.
    EXPECT_NEAR(rig.GetAxis("Horizontal"), 6.0f / 60.0f, 1e-4f);
    rig.ReleaseKey(Key::RightArrow);

    // A copy is changed and saved; the rig itself learns of the new key only through the settings.
    KeyBindings changed = rig.Bindings();
    ASSERT_TRUE(changed.Bind(KeyBindings::SteerRight, 0, Key::L));
    ASSERT_TRUE(changed.Save(settings));
    // This frame picks up the change, so L already steers when it is pressed afterwards.
    Frame();
    rig.PressKey(Key::L);
    Frame();
    EXPECT_GT(rig.GetAxis("Horizontal"), 0.0f) << "the saved binding applies from the next frame";
    // The services and settings are locals, so the platform must let go of them before the test
    // ends.
    host::SetPlatform(nullptr);

    KeyBindings reread;
    reread.Load(settings);
    // Starts from the defaults, so equality shows that the saved settings carry every difference,
    // among them Q for boost and L for steering right.
    EXPECT_EQ(reread, changed);
}
