// Cosmetics and small helpers: colour-cycle positions and its idle cases, suspension rods stretching
// and aiming (and idling on bad data), the extra push of VehicleNitro through the input rig, the
// pulse, the shine sweep, the affordable-car notice, and the look helpers (look axes, free look and
// orbit) driven by mouse and stick input as the window feeds the rig.
#include "GameTestSupport.h"

#include "game/CarData.h"
#include "game/CarSelection.h"
#include "game/ProgressKeys.h"
#include "game/cosmetics/CarAvailable.h"
#include "game/cosmetics/ColorChanger.h"
#include "game/cosmetics/GrowAndShrink.h"
#include "game/cosmetics/InputControl.h"
#include "game/cosmetics/MouseOrbitImproved.h"
#include "game/cosmetics/ShiningItem.h"
#include "game/cosmetics/SmoothMouseLook.h"
#include "game/cosmetics/Spinners.h"
#include "game/cosmetics/SuspensionWheelBolide.h"
#include "game/cosmetics/SuspensionTraction.h"
#include "game/cosmetics/VehicleNitro.h"

#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/core/math/Random.h"
#include "host/physics/BoxCollider.h"
#include "host/physics/PhysicsScene.h"
#include "host/physics/Rigidbody.h"
#include "host/render/Material.h"
#include "host/ui/Image.h"
#include "host/ui/Input.h"
#include "host/ui/InputRig.h"
#include "host/ui/KeyCode.h"
#include "host/ui/Text.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

using host::Color;
using host::Vector3;

// 0.02 s per frame makes 50 frames one second, which the frame counts in the tests below build on.
constexpr float kFrame = 0.02f;

const Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
const Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
const Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};
// Half intensity becomes 80 in hex, since 0.5 of 255 rounds to 128, so the label's own colour
// cannot be confused with a palette entry.
const Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};

// The colour run of each letter of a recoloured label, as hex.
std::vector<std::string> LetterColours(const std::string& text)
{
    std::vector<std::string> out;
    // The tag opening is 8 characters long and the 8 after it are the hex digits for red, green,
    // blue and alpha. Text without tags gives an empty list.
    for (std::size_t at = text.find("<color=#"); at != std::string::npos; at = text.find("<color=#", at + 1))
        out.push_back(text.substr(at + 8, 8));
    return out;
}

// A world with one text object and a ColorChanger on it. The object stays inactive until its
// fields are set, so the changer starts with the palette and modes of the test instead of its
// defaults. The pointers refer to components owned by world and are valid as long as the Label is.
struct Label
{
    host::World world;
    host::Text* text = nullptr;
    ColorChanger* changer = nullptr;

    Label(std::vector<Color> palette, bool continues, bool random, int highlight = 2, const char* caption = "HELLO")
    {
        host::GameObject& object = world.CreateObject("Title");
        object.SetActive(false);
        text = &object.AddComponent<host::Text>();
        text->text = caption;
        text->color = kGrey;
        changer = &object.AddComponent<ColorChanger>();
        changer->m_ColorsNames = std::move(palette);
        changer->TimeToChange = 0.1f;
        changer->Continues = continues;
        changer->RandomValue = random;
        changer->ColorIndexToApply = highlight;
        object.SetActive(true);
        // One millisecond is enough to start the components and far less than the 0.1 s until the
        // first recolouring.
        world.RunFrame(0.001f); // starts
    }
    // Runs frames until the next recolouring.
    void NextChange()
    {
        const float due = changer->TimeNext; // moves on at each recolouring
        // A change is due after about 5 frames. The cap of 20 ends the loop when the changer is
        // idle and TimeNext stands still.
        for (int i = 0; i < 20 && changer->TimeNext == due; ++i)
            world.RunFrame(kFrame);
    }
};

// Letter i is lit when i % 3 equals Change. Letter 4 has 4 % 3 = 1, so it lights together with
// letter 1, and at Change 3 and 4 no letter matches. Change runs up to the number of letters, so
// the sixth row equals the first.
TEST(ColorChangerTest, TheRunningHighlightMarksEveryLetterAtThePaletteStepOfChange)
{
    Label label({kRed, kGreen, kBlue}, true, false);
    const std::string hi = ColorChanger::Hex(kBlue);
    const std::string own = ColorChanger::Hex(kGrey);
    EXPECT_EQ(hi, "0000FFFF");
    EXPECT_EQ(own, "808080FF");
    // 3 colours, 5 letters: Change 0 lights letters 0 and 3, 1 lights 1 and 4, 2 lights 2, 3 and 4 none.
    const std::vector<std::vector<std::string>> expected = {
        {hi, own, own, hi, own}, {own, hi, own, own, hi}, {own, own, hi, own, own},
        {own, own, own, own, own}, {own, own, own, own, own}, {hi, own, own, hi, own}, // back to 0
    };
    for (std::size_t change = 0; change < expected.size(); ++change)
    {
        // A frame of zero length lets the world run without bringing the next recolouring closer,
        // so Change is read before it moves on.
        label.world.RunFrame(0.0f);
        EXPECT_EQ(label.changer->Change, static_cast<int>(change % 5));
        label.NextChange();
        EXPECT_EQ(LetterColours(label.text->text), expected[change]) << "Change " << change;
    }
    // The 26 characters are one complete run: 17 for the opening tag, 1 for the letter and 8 for
    // the closing tag. This is the sixth recolouring, where H is lit again.
    EXPECT_EQ(label.text->text.substr(0, 26), "<color=#0000FFFF>H</color>");
}

// Letter i takes palette entry i % 3, so letters 0 and 3 share a colour, as do 1 and 4, while the
// first three all differ. The comparison reads m_ColorsNames after each change, because the
// shuffle reorders that list itself.
TEST(ColorChangerTest, TheShuffledModeColoursLettersByTheirPlaceInTheShuffledPalette)
{
    // A fixed seed gives the same shuffles on each run, so a failure can be repeated.
    host::SetGlobalSeed(7);
    Label label({kRed, kGreen, kBlue}, false, true);
    for (int round = 0; round < 4; ++round)
    {
        label.NextChange();
        const std::vector<std::string> colours = LetterColours(label.text->text);
        ASSERT_EQ(colours.size(), 5u);
        EXPECT_EQ(colours[0], colours[3]);
        EXPECT_EQ(colours[1], colours[4]);
        EXPECT_NE(colours[0], colours[1]);
        EXPECT_NE(colours[1], colours[2]);
        EXPECT_NE(colours[0], colours[2]);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(colours[i], ColorChanger::Hex(label.changer->m_ColorsNames[i])) << "palette order, round "
                                                                                     << round;
    }
}

// The rows cover an empty palette in either mode, an index one past the end (2 of 2 colours) and a
// negative one. The last row has both modes on, and there the index is still checked.
TEST(ColorChangerTest, AnEmptyPaletteOrAHighlightOutsideItLeavesTheLabelIdleWithOneWarning)
{
    struct Case
    {
        std::vector<Color> palette;
        bool continues;
        bool random;
        int highlight;
    };
    const Case cases[] = {
        {{}, true, false, 0}, {{}, false, true, 0}, {{kRed, kGreen}, true, false, 2}, {{kRed}, true, true, -1}};
    for (const Case& c : cases)
    {
        // The capture has to exist before the Label, whose constructor already activates the
        // changer and runs a frame.
        host::LogCapture log;
        Label label(c.palette, c.continues, c.random, c.highlight);
        // 30 frames are 0.6 s, or six change intervals, enough to show that neither a recolouring
        // nor a second warning follows.
        for (int i = 0; i < 30; ++i)
            label.world.RunFrame(kFrame);
        EXPECT_EQ(label.text->text, "HELLO");
        EXPECT_FALSE(label.changer->work);
        EXPECT_EQ(log.Count(host::LogLevel::Warning), 1);
    }
    // The highlight index is not used by the shuffled mode alone.
    Label shuffled({kRed, kGreen}, false, true, 9);
    EXPECT_TRUE(shuffled.changer->work);
}

// Two rod ends hanging free in a world, and a SuspensionTraction holding them as pair A.
struct Rods
{
    host::World world;
    host::GameObject* end1 = nullptr;
    host::GameObject* end2 = nullptr;
    SuspensionTraction* rods = nullptr;

    explicit Rods(Vector3 a, Vector3 b)
    {
        end1 = &world.CreateObject("Rod1A");
        end2 = &world.CreateObject("Rod2A");
        end1->GetTransform().SetPosition(a);
        end2->GetTransform().SetPosition(b);
        host::GameObject& car = world.CreateObject("Car");
        // The car stays inactive until both handles are set, so the component does not start on a
        // pair that is only half assigned.
        car.SetActive(false);
        rods = &car.AddComponent<SuspensionTraction>();
        rods->susScal_1A = end1->GetHandle();
        rods->susScal_2A = end2->GetHandle();
        car.SetActive(true);
        // After this frame the starting distance between the ends is stored as the rest length,
        // and tests may move them.
        world.RunFrame(kFrame);
    }
};

TEST(SuspensionTractionTest, ARodStretchesAlongItsLengthAndBothEndsFaceEachOther)
{
    struct Case
    {
        float apart; // mounts' distance over the starting one
        float zScale;
    };
    for (const Case c : {Case{2.0f, 2.0f}, Case{0.5f, 0.5f}, Case{1.0f, 1.0f}})
    {
        // The offsets 0.4 and 0.3 give a distance of 0.5, the square root of 0.16 + 0.09.
        Rods r({0.0f, 0.0f, 0.0f}, {0.0f, -0.4f, 0.3f}); // 0.5 m apart
        EXPECT_NEAR(r.rods->originalLengthleft[0], 0.5f, 1e-6f);
        // End 1 sits at the origin, so scaling the position of end 2 scales the distance by the
        // same factor: 2.0 puts the ends 1 m apart, and 1 / 0.5 gives a z scale of 2.
        r.end2->GetTransform().SetPosition(Vector3{0.0f, -0.4f, 0.3f} * c.apart);
        r.world.RunFrame(kFrame);
        const Vector3 scale = r.end1->GetTransform().LocalScale();
        EXPECT_NEAR(scale.z, c.zScale, 1e-5f) << c.apart;
        EXPECT_EQ(scale.x, 1.0f);
        EXPECT_EQ(scale.y, 1.0f);
        EXPECT_EQ(r.end2->GetTransform().LocalScale(), Vector3::One()) << "only end 1 stretches";
        const Vector3 along = (r.end2->GetTransform().Position() - r.end1->GetTransform().Position()).Normalized();
        // A dot product above 0.9999 allows an error of less than one degree.
        EXPECT_GT(Vector3::Dot(r.end1->GetTransform().Forward(), along), 0.9999f);
        EXPECT_GT(Vector3::Dot(r.end2->GetTransform().Forward(), -along), 0.9999f);
    }
}

TEST(SuspensionTractionTest, CoincidingMountsOrAMissingEndLeaveThePairUnstretchedWithOneWarning)
{
    {
        host::LogCapture log;
        Rods r({1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f}); // rest length 0
        // End 2 now hangs 1 m below end 1. Dividing that by a rest length of 0 would give an
        // infinite scale, so the scale has to stay at 1 while the aim, straight down, still works.
        r.end2->GetTransform().SetPosition({1.0f, 0.0f, 1.0f});
        for (int i = 0; i < 5; ++i)
            r.world.RunFrame(kFrame);
        const Vector3 scale = r.end1->GetTransform().LocalScale();
        EXPECT_EQ(scale, Vector3::One()) << "never NaN or infinite";
        EXPECT_EQ(log.Count(host::LogLevel::Warning), 1);
        EXPECT_GT(Vector3::Dot(r.end1->GetTransform().Forward(), Vector3::Down()), 0.9999f) << "still aimed";
    }
    {
        host::World world;
        host::GameObject& only = world.CreateObject("Rod1V");
        // The turn of 30 degrees differs from the default rotation, so any aiming would change it
        // visibly.
        only.GetTransform().SetRotation(host::Quaternion::Euler(0.0f, 30.0f, 0.0f));
        host::GameObject& car = world.CreateObject("Car");
        car.SetActive(false);
        auto& rods = car.AddComponent<SuspensionTraction>();
        rods.susScale_1V = only.GetHandle(); // aimed-only pair without its second end: allowed
        host::GameObject& half = world.CreateObject("Rod1B");
        rods.susScale_1B = half.GetHandle(); // stretched pair without its second end: refused
        // The capture starts before the car is activated, so it sees a warning given at start.
        host::LogCapture log;
        car.SetActive(true);
        world.RunFrame(kFrame);
        EXPECT_NEAR(only.GetTransform().EulerAngles().y, 30.0f, 1e-3f) << "a pair with one end is never aimed";
        EXPECT_EQ(half.GetTransform().LocalScale(), Vector3::One());
        EXPECT_EQ(log.Count(host::LogLevel::Warning), 1) << "the half-assigned stretched pair is reported; unused "
                                                            "pairs (no end at all) are not";
    }
}

// A body driven by VehicleNitro through a real input rig. The rig is added to the world as a
// system and also set as the global input. It is declared before world, so it is destroyed after
// it.
struct PushedBody
{
    host::InputRig input;
    host::World world;
    std::unique_ptr<host::PhysicsScene> physics;
    host::Rigidbody* body = nullptr;
    VehicleNitro* nitro = nullptr;

    explicit PushedBody(VehicleNitro::Mode mode)
    {
        world.AddSystem(&input);
        host::SetInput(&input);
        physics = std::make_unique<host::PhysicsScene>(world);
        // Without gravity and, below, without drag, the velocity changes only through the nitro,
        // so exact speeds can be expected.
        physics->SetGravity(Vector3::Zero());
        host::GameObject& car = world.CreateObject("Car");
        car.SetActive(false);
        car.GetTransform().SetRotation(host::Quaternion::Euler(0.0f, 90.0f, 0.0f)); // facing +x
        car.AddComponent<host::BoxCollider>();
        body = &car.AddComponent<host::Rigidbody>();
        body->SetMass(1000.0f);
        body->SetDrag(0.0f);
        nitro = &car.AddComponent<VehicleNitro>();
        nitro->mode = mode;
        car.SetActive(true);
        world.RunFrame(kFrame);
    }
    // Physics goes first, while the world it was built on still exists. The global input pointer
    // is cleared so that it does not outlive the rig it points to.
    ~PushedBody()
    {
        physics.reset();
        world.RemoveSystem(&input);
        host::SetInput(nullptr);
    }
    // The second frame, with the key up, lets the rig register the release, so the next Tap counts
    // as a new press.
    void Tap()
    {
        input.PressKey(host::KeyCode::N);
        world.RunFrame(kFrame);
        input.ReleaseKey(host::KeyCode::N);
        world.RunFrame(kFrame);
    }
};

// One push adds 10 m/s. The held key gives the first and four taps give four more, which makes 50
// m/s; the sixth press finds the body at its limit and adds nothing.
TEST(VehicleNitroTest, ImpulseModeGivesOnePushPerPressAndNoneAtTheSpeedLimit)
{
    PushedBody p(VehicleNitro::Mode::Impulse);
    p.input.PressKey(host::KeyCode::N);
    for (int i = 0; i < 10; ++i)
        p.world.RunFrame(kFrame); // held: still one push
    p.input.ReleaseKey(host::KeyCode::N);
    p.world.RunFrame(kFrame);
    EXPECT_NEAR(p.body->Velocity().x, 10.0f, 0.01f) << "along the body's own forward axis";
    EXPECT_NEAR(p.body->Velocity().z, 0.0f, 0.01f);
    for (int i = 0; i < 4; ++i)
        p.Tap();
    EXPECT_NEAR(p.body->Velocity().x, 50.0f, 0.01f);
    p.Tap();
    EXPECT_NEAR(p.body->Velocity().x, 50.0f, 0.01f) << "none at maxVelocity";
}

TEST(VehicleNitroTest, AccelerationModePushesWhileHeldUpToTheSpeedLimit)
{
    PushedBody p(VehicleNitro::Mode::Acceleration);
    p.input.PressKey(host::KeyCode::N);
    for (int i = 0; i < 50; ++i)
        p.world.RunFrame(kFrame); // 1 s at 10 m/s²
    // Each frame adds 10 * 0.02 = 0.2 m/s, so the tolerance of 0.5 allows the push to begin or end
    // a frame or two off.
    EXPECT_NEAR(p.body->Velocity().x, 10.0f, 0.5f);
    // Ten more seconds would bring the speed to about 110 m/s without a limit. The tolerance of
    // 0.3 below leaves room for one step of 0.2 past or short of 50.
    for (int i = 0; i < 500; ++i)
        p.world.RunFrame(kFrame);
    EXPECT_NEAR(p.body->Velocity().x, 50.0f, 0.3f);
    p.input.ReleaseKey(host::KeyCode::N);
}

TEST(GrowAndShrinkTest, PulsesBetweenItsBoundsAtItsRate)
{
    host::World world;
    host::GameObject& object = world.CreateObject("Badge");
    auto& pulse = object.AddComponent<GrowAndShrink>();
    pulse.approachSpeed = 1.0f;
    // The starting values lie outside the pulse range on the wrong sides, so the first frame
    // replaces both.
    float low = 10.0f;
    float high = 0.0f;
    for (int i = 0; i < 250; ++i) // 5 s: 1 -> 2 -> 0.5 -> 2.5 s in
    {
        world.RunFrame(kFrame);
        const float s = object.GetTransform().LocalScale().x;
        low = std::min(low, s);
        high = std::max(high, s);
        ASSERT_EQ(object.GetTransform().LocalScale(), (Vector3{s, s, s}));
    }
    // A maximum of 2 shows that the scale is held at its bound and does not overshoot by part of a
    // step, which would be 0.02 per frame here.
    EXPECT_FLOAT_EQ(high, 2.0f);
    EXPECT_NEAR(low, 0.5f, 1e-4f);
}

TEST(ShiningItemTest, TheSweepRunsFromMinToMaxThenPausesWithoutWidthAndRepeats)
{
    host::World world;
    host::GameObject& object = world.CreateObject("Shine");
    object.SetActive(false);
    auto& image = object.AddComponent<host::Image>();
    auto& shine = object.AddComponent<ShiningItem>();
    shine.Min = -1.0f;
    shine.Max = 1.0f;
    object.SetActive(true);
    host::Material& material = image.GetMaterial();
    // The width is already set when the object becomes active, before any frame has run.
    EXPECT_FLOAT_EQ(material.GetFloat("shineWidth"), 0.2f);
    // 25 frames are 0.5 s. The sweep covers -1 to 1 in one second, so it stands at 0.
    for (int i = 0; i < 25; ++i)
        world.RunFrame(kFrame);
    EXPECT_NEAR(material.GetFloat("shinePosition"), 0.0f, 0.05f) << "half way at half the shining time";
    // Now 53 frames, or 1.06 s, have passed: the sweep has ended and its position stays at Max
    // during the pause.
    for (int i = 0; i < 28; ++i)
        world.RunFrame(kFrame);
    EXPECT_NEAR(material.GetFloat("shinePosition"), 1.0f, 0.05f);
    // At 63 frames the pause is over. A position below 0 means the new sweep started again from
    // Min and is not yet half way.
    for (int i = 0; i < 10; ++i)
        world.RunFrame(kFrame);
    EXPECT_FLOAT_EQ(material.GetFloat("shineWidth"), 0.2f) << "the next sweep has begun";
    EXPECT_LT(material.GetFloat("shinePosition"), 0.0f);
}

TEST(SpinnersTest, RotatorTurnsAboutFlaggedAxesAndOpposedFlagsCancel)
{
    struct Case
    {
        bool fx, fy, rx, ry;
        Vector3 euler; // after 1 s at 30 degrees per second
    };
    // A reverse flag turns the other way, so -30 degrees reads as 330. With both flags of an axis
    // set the turns cancel to 0.
    const Case cases[] = {
        {false, true, false, false, {0.0f, 30.0f, 0.0f}},
        {false, false, false, true, {0.0f, 330.0f, 0.0f}},
        {false, true, false, true, {0.0f, 0.0f, 0.0f}},
        {true, false, false, false, {30.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases)
    {
        host::World world;
        host::GameObject& object = world.CreateObject("Spinner");
        auto& r = object.AddComponent<Rotator>();
        r.ForwardX = c.fx;
        r.ForwardY = c.fy;
        r.ReverseX = c.rx;
        r.ReverseY = c.ry;
        r.speed = 30.0f;
        for (int i = 0; i < 50; ++i)
            world.RunFrame(kFrame);
        const Vector3 e = object.GetTransform().LocalEulerAngles();
        // The shortest angle between the two is compared, so 359.99 counts as equal to 0. The z
        // angle is not checked.
        EXPECT_NEAR(host::Mathf::DeltaAngle(e.x, c.euler.x), 0.0f, 0.05f);
        EXPECT_NEAR(host::Mathf::DeltaAngle(e.y, c.euler.y), 0.0f, 0.05f);
    }
    host::World world;
    host::GameObject& table = world.CreateObject("Turntable");
    table.AddComponent<Rotate>();
    for (int i = 0; i < 50; ++i)
        world.RunFrame(kFrame);
    EXPECT_NEAR(table.GetTransform().EulerAngles().y, 100.0f, 0.05f) << "100 degrees per second";
}

// Only the front left parts are assigned, and the other handles stay empty. The suspension part
// must jump from the origin to its wheel, while the hub turns away from its look point by a share
// of the remaining angle that grows with the frame time.
TEST(SuspensionWheelBolideTest, PartsFollowTheirWheelsAndHubsTurnAShareOfTheWayPerFrame)
{
    host::World world;
    auto make = [&world](const char* name, Vector3 at)
    {
        host::GameObject& o = world.CreateObject(name);
        o.GetTransform().SetPosition(at);
        return o.GetHandle();
    };
    host::GameObject& car = world.CreateObject("Car");
    auto& parts = car.AddComponent<SuspensionWheelBolide>();
    parts.wheelFL = make("WheelFL", {-0.8f, 0.3f, 1.2f});
    parts.suspensionFL = make("SuspensionFL", {0.0f, 0.0f, 0.0f});
    parts.susLook_FL = make("HubFL", {-0.6f, 0.3f, 1.2f});
    parts.wheelLook_FL = make("LookFL", {-0.6f, 0.9f, 0.2f}); // 1 m behind the hub: the hub faces +z
    world.RunFrame(kFrame); // 50 frames per second: 0.4 of the way
    EXPECT_EQ(parts.suspensionFL.Get()->GetTransform().Position(), (Vector3{-0.8f, 0.3f, 1.2f}));
    EXPECT_NEAR(parts.susLook_FL.Get()->GetTransform().EulerAngles().y, 0.0f, 1e-3f);
    // The look point is now 1 m from the hub towards -x, and the hub faces away from it, so its
    // yaw has to go from 0 to 90 degrees.
    parts.wheelLook_FL.Get()->GetTransform().SetPosition({-1.6f, 0.3f, 1.2f}); // now the hub should face +x
    world.RunFrame(kFrame);
    // A frame of 0.02 s covers 0.4 of the way, and 0.4 * 90 = 36 degrees.
    EXPECT_NEAR(parts.susLook_FL.Get()->GetTransform().EulerAngles().y, 36.0f, 0.1f);
    world.RunFrame(0.05f); // 20 frames per second or slower: all the way
    EXPECT_NEAR(parts.susLook_FL.Get()->GetTransform().EulerAngles().y, 90.0f, 0.1f);
}

TEST(CarAvailableTest, TheNoticeShowsWhenAnyUnboughtCarIsAffordable)
{
    struct Case
    {
        int coins;
        std::vector<int> bought;
        bool shown;
    };
    // Prices: car 0 costs 0, car 1 500, car 2 2000.
    const Case cases[] = {
        {0, {}, true},        // car 0, free and not bought
        {0, {0}, false},      // nothing else affordable
        {600, {0}, true},     // car 1
        {600, {0, 1}, false}, // car 2 too dear
        {2000, {0, 1}, true}, // exactly the price
    };
    for (const Case& c : cases)
    {
        // Platform and world are new for each case, so coins and purchases of one row do not reach
        // the next.
        game_test::TestPlatform platform;
        host::World world;
        platform.Store().SetInt(game::keys::TotalCoins, c.coins);
        for (const int car : c.bought)
            platform.Store().SetInt(game::keys::Buy(car), 1);
        host::GameObject& spawnerObject = world.CreateObject("GameManager");
        auto& spawner = spawnerObject.AddComponent<CarSelection>();
        const int prices[] = {0, 500, 2000};
        // The position in m_Cars is the car number that the Buy keys use, so the order of this
        // list must match the prices above.
        for (const int price : prices)
        {
            host::GameObject& car = world.CreateTemplate("Car");
            car.AddComponent<CarData>().price = price;
            spawner.m_Cars.push_back(car.GetHandle());
        }
        host::GameObject& notice = world.CreateObject("NewCarNotice");
        // The notice starts hidden, so finding it active can only be the work of CarAvailable.
        notice.SetActive(false);
        auto& text = notice.AddComponent<host::Text>();
        host::GameObject& holder = world.CreateObject("Garage");
        holder.SetActive(false);
        auto& available = holder.AddComponent<CarAvailable>();
        available.ca = host::Handle<host::Text>(&text);
        available.car_a = host::Handle<CarSelection>(&spawner);
        host::LogCapture log;
        // Activation alone does the check, with no frame run. That is why the store, the cars and
        // both handles are ready before this line.
        holder.SetActive(true);
        EXPECT_EQ(notice.ActiveSelf(), c.shown) << c.coins << " coins";
        EXPECT_EQ(text.text, c.shown ? "New Car is Available" : "");
        EXPECT_EQ(log.Contains("Car is available"), c.shown);
    }
}

// A world with the input rig installed, as the window has it, and a camera object.
struct LookRig
{
    host::InputRig input;
    host::World world;
    host::GameObject* camera = nullptr;

    LookRig()
    {
        world.AddSystem(&input);
        host::SetInput(&input);
        camera = &world.CreateObject("Main Camera");
    }
    // The rig leaves the world and the global pointer is cleared, so a later test does not read
    // input from a destroyed rig.
    ~LookRig()
    {
        world.RemoveSystem(&input);
        host::SetInput(nullptr);
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            world.RunFrame(kFrame);
    }
};

TEST(InputControlTest, LookAxesComeFromTheStickOutsideItsDeadZoneOrFromTheMouse)
{
    struct Case
    {
        bool mobile;
        float stickX, stickY, mouseX, mouseY;
        float lookX, lookY;
    };
    // The stick axes count from 0.2 on, edge included, and 0.19 becomes 0. Each row gives the
    // unused device a value or leaves it at rest, so a mix-up between the two shows in the result.
    const Case cases[] = {
        {true, 0.19f, -0.19f, 0.7f, 0.7f, 0.0f, 0.0f}, // inside the dead zone; the mouse is not read
        {true, 0.2f, -0.5f, 0.0f, 0.0f, 0.2f, -0.5f},  // at its edge the stick counts
        {true, -0.9f, 1.0f, 0.0f, 0.0f, -0.9f, 1.0f},
        {false, 0.9f, 0.9f, 0.05f, -0.1f, 0.05f, -0.1f}, // the mouse has no dead zone; the stick is not read
        {false, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        LookRig r;
        auto& control = r.camera->AddComponent<InputControl>();
        control.mobileMode = c.mobile;
        r.input.SetAxis("Joystick Look X", c.stickX);
        r.input.SetAxis("Joystick Look Y", c.stickY);
        r.input.SetAxis("Mouse X", c.mouseX);
        r.input.SetAxis("Mouse Y", c.mouseY);
        // The axes are read while a frame runs, so lookX and lookY hold the new values only after
        // this.
        r.Frames(1);
        EXPECT_FLOAT_EQ(control.lookX, c.lookX) << c.mobile << " " << c.stickX;
        EXPECT_FLOAT_EQ(control.lookY, c.lookY) << c.mobile << " " << c.stickY;
    }
}

// The instance pointer is shared by all InputControl components. The steps cover both ways to
// leave, disabling the component and deactivating its object, and end with the pointer null, so
// nothing is left over for other tests.
TEST(InputControlTest, TheLastOneToBecomeActiveIsTheInstanceAndLeavingClearsIt)
{
    LookRig r;
    auto& first = r.camera->AddComponent<InputControl>();
    EXPECT_EQ(InputControl::instance, &first);
    host::GameObject& other = r.world.CreateObject("Other");
    auto& second = other.AddComponent<InputControl>();
    EXPECT_EQ(InputControl::instance, &second);
    first.SetEnabled(false);
    EXPECT_EQ(InputControl::instance, &second) << "only the instance itself clears it";
    other.SetActive(false);
    EXPECT_EQ(InputControl::instance, nullptr);
    // Enabling the component again claims the instance just as adding it did.
    first.SetEnabled(true);
    EXPECT_EQ(InputControl::instance, &first);
    r.camera->SetActive(false);
    EXPECT_EQ(InputControl::instance, nullptr);
}

TEST(SmoothMouseLookTest, TheMouseTurnsTheViewEasedAndThePitchStopsAtItsLimits)
{
    LookRig r;
    // The rotation is set before the look component exists, because it takes its starting yaw and
    // pitch from the camera.
    r.camera->GetTransform().SetRotation(host::Quaternion::Euler(10.0f, 30.0f, 0.0f));
    r.camera->AddComponent<InputControl>().mobileMode = false;
    auto& look = r.camera->AddComponent<SmoothMouseLook>();
    r.Frames(1);
    EXPECT_NEAR(look.Yaw(), 30.0f, 1e-4f) << "starts from where the camera looks";
    EXPECT_NEAR(look.Pitch(), 10.0f, 1e-4f);

    // Mouse one unit right per frame: sensitivity 4 degrees, eased by 0.35: 2.6, then 2.6 + 0.91, ...
    r.input.SetAxis("Mouse X", 1.0f);
    r.Frames(1); // the look axes are read in the physics step of this frame
    EXPECT_NEAR(look.Yaw(), 30.0f + 2.6f, 1e-3f);
    r.Frames(1);
    EXPECT_NEAR(look.Yaw(), 30.0f + 2.6f + 3.51f, 1e-3f);
    // What is missing from the full step shrinks by 0.35 each frame, so after these frames the
    // view turns by practically 4 degrees per frame.
    r.Frames(20);
    const float before = look.Yaw();
    r.Frames(1);
    EXPECT_NEAR(look.Yaw() - before, 4.0f, 1e-3f) << "settles at the full sensitivity";
    r.input.SetAxis("Mouse X", 0.0f);
    r.Frames(20);
    const float still = look.Yaw();
    r.Frames(5);
    EXPECT_NEAR(look.Yaw(), still, 1e-3f) << "the easing runs out";

    // Pushing the mouse up looks up, never past 85 degrees; down looks down to 85.
    r.input.SetAxis("Mouse Y", 1.0f);
    // At 4 degrees per frame, 60 frames could turn 240 degrees. Only 95 are needed from pitch 10
    // to -85, so the view is held at the limit.
    r.Frames(60);
    EXPECT_FLOAT_EQ(look.Pitch(), -85.0f);
    // The sine of 85 degrees is about 0.996, so the view is almost vertical.
    EXPECT_GT(r.camera->GetTransform().Forward().y, 0.99f);
    r.input.SetAxis("Mouse Y", -1.0f);
    // The way back to the other limit is 170 degrees, and 80 frames offer 320.
    r.Frames(80);
    EXPECT_FLOAT_EQ(look.Pitch(), 85.0f);
    EXPECT_LT(r.camera->GetTransform().Forward().y, -0.99f);

    // Switched off and on again it starts from the camera's current direction, easing at rest.
    r.input.SetAxis("Mouse Y", 0.0f);
    look.SetEnabled(false);
    // The camera is turned while the component is off. Keeping its old yaw and pitch would swing
    // the view back on the next frame.
    r.camera->GetTransform().SetRotation(host::Quaternion::Euler(0.0f, 200.0f, 0.0f));
    look.SetEnabled(true);
    r.Frames(1);
    EXPECT_NEAR(host::Mathf::DeltaAngle(r.camera->GetTransform().EulerAngles().y, 200.0f), 0.0f, 1e-3f);
}

TEST(SmoothMouseLookTest, TheLookStickTurnsTheViewInMobileModeAndNothingTurnsWithoutAnInputControl)
{
    LookRig r;
    auto& look = r.camera->AddComponent<SmoothMouseLook>();
    // Without smoothing, each frame turns by the full step, which keeps the expected yaw a simple
    // product.
    look.smoothing = 0.0f;
    r.input.SetAxis("Mouse X", 1.0f);
    r.Frames(3);
    EXPECT_FLOAT_EQ(look.Yaw(), 0.0f) << "no look axes without an InputControl";
    r.camera->AddComponent<InputControl>(); // mobile mode by default
    r.input.SetAxis("Joystick Look X", -0.5f);
    // Two frames of -0.5 at 4 degrees give -4. The mouse axis is still at 1 from above, so reading
    // it in mobile mode would change this result.
    r.Frames(2);
    EXPECT_NEAR(look.Yaw(), -4.0f, 1e-4f) << "2 frames at half the stick to the left, no easing";
}

// A camera orbiting a car, on top of LookRig. Relative to the car the camera starts 3 m up and 4 m
// behind, so the distance is 5 m and the pitch, with a sine of 3 / 5, is 36.87 degrees.
struct Orbit : LookRig
{
    host::GameObject* car = nullptr;
    MouseOrbitImproved* orbit = nullptr;

    Orbit()
    {
        car = &world.CreateObject("Car");
        car->GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
        camera->GetTransform().SetPositionAndRotation({10.0f, 3.0f, -4.0f},
                                                      host::Quaternion::LookRotation(Vector3{0.0f, -3.0f, 4.0f}));
        // The camera is inactive while the target is assigned, so the orbit starts with a car to
        // measure its distance and angles from.
        camera->SetActive(false);
        orbit = &camera->AddComponent<MouseOrbitImproved>();
        orbit->target = car->GetHandle();
        camera->SetActive(true);
        Frames(1);
    }
    float Distance() const
    {
        return Vector3::Distance(camera->GetTransform().Position(), car->GetTransform().Position());
    }
    bool FacesCar() const
    {
        const Vector3 to = (car->GetTransform().Position() - camera->GetTransform().Position()).Normalized();
        return Vector3::Dot(camera->GetTransform().Forward(), to) > 0.9999f;
    }
    // A left-button drag of the pointer by (dx, dy) pixels in steps of one frame each.
    void Drag(float dx, float dy, int steps = 4)
    {
        host::Vector2 at{400.0f, 300.0f};
        input.SetPointerPosition(at);
        input.PressKey(host::KeyCode::Mouse0);
        // This frame has the button down at the starting point, so the jump of the pointer to that
        // point is not taken as part of the drag.
        Frames(1);
        for (int i = 0; i < steps; ++i)
        {
            // The way is split into equal steps. With the default of 4, a drag of 40 pixels moves
            // 10 pixels per frame.
            at += host::Vector2{dx, dy} / static_cast<float>(steps);
            input.SetPointerPosition(at);
            Frames(1);
        }
        input.ReleaseKey(host::KeyCode::Mouse0);
        Frames(1);
    }
};

TEST(MouseOrbitImprovedTest, ALeftButtonDragTurnsTheCameraRoundItsTargetWhichItKeepsInView)
{
    Orbit o;
    EXPECT_NEAR(o.Distance(), 5.0f, 1e-3f) << "starts where the camera stood";
    EXPECT_NEAR(o.orbit->Pitch(), 36.87f, 0.01f);
    EXPECT_TRUE(o.FacesCar());
    const float yaw = o.orbit->Yaw();
    // 40 pixels at 0.25 degrees each make 10 degrees.
    o.Drag(40.0f, 0.0f);
    EXPECT_NEAR(o.orbit->Yaw() - yaw, 10.0f, 1e-3f) << "0.25 degrees per pixel";
    EXPECT_NEAR(o.Distance(), 5.0f, 1e-3f);
    EXPECT_TRUE(o.FacesCar());

    // The pointer moving without the button, or jumping between two presses, turns nothing.
    o.input.SetPointerPosition({900.0f, 100.0f});
    o.Frames(2);
    // A drag of no length still moves the pointer from (900, 100) to (400, 300) and presses there,
    // so any use of that jump would show in the yaw.
    o.Drag(0.0f, 0.0f);
    EXPECT_NEAR(o.orbit->Yaw() - yaw, 10.0f, 1e-3f);

    // The target moves: the camera goes with it.
    o.car->GetTransform().SetPosition({-5.0f, 1.0f, 8.0f});
    o.Frames(1);
    EXPECT_NEAR(o.Distance(), 5.0f, 1e-3f);
    EXPECT_TRUE(o.FacesCar());
}

TEST(MouseOrbitImprovedTest, PitchAndDistanceStayWithinTheirLimits)
{
    struct Case
    {
        float dragY;   // pixels, up positive
        float wheel;   // the wheel axis (the rig holds it to -1..1) ...
        int wheelFrames; // ... for this many frames
        float pitch;   // degrees after
        float distance;
    };
    // A drag of 1000 pixels asks for 250 degrees and is held at the limit, while 40 pixels up take
    // 10 degrees off 36.87. The wheel moves the camera 5 m per unit and frame: 0.1 takes off 0.5
    // m, two frames at 1 would go from 5 to -5 and stop at 0.5, and three at -1 would reach 20 and
    // stop at 15.
    const Case cases[] = {
        {-1000.0f, 0.0f, 0, 80.0f, 5.0f},  // dragging down raises the camera over the top, to 80
        {1000.0f, 0.0f, 0, -20.0f, 5.0f},  // up lowers it, to 20 below the target's height
        {40.0f, 0.0f, 0, 26.87f, 5.0f},
        {0.0f, 0.1f, 1, 36.87f, 4.5f},     // one notch in: half a metre
        {0.0f, 1.0f, 2, 36.87f, 0.5f},     // never closer than 0.5 m
        {0.0f, -1.0f, 3, 36.87f, 15.0f},   // nor further than 15 m
    };
    for (const Case& c : cases)
    {
        Orbit o;
        if (c.dragY != 0.0f)
            o.Drag(0.0f, c.dragY);
        o.input.SetAxis("Mouse ScrollWheel", c.wheel);
        o.Frames(c.wheelFrames);
        // With the wheel back at 0 the extra frame adds no further distance, and the rows with no
        // wheel frames run at least this one.
        o.input.SetAxis("Mouse ScrollWheel", 0.0f);
        o.Frames(1);
        EXPECT_NEAR(o.orbit->Pitch(), c.pitch, 0.01f) << c.dragY << " " << c.wheel;
        EXPECT_NEAR(o.Distance(), c.distance, 1e-3f) << c.dragY << " " << c.wheel;
        EXPECT_TRUE(o.FacesCar());
    }
}

} // namespace
