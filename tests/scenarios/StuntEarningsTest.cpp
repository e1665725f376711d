// The stunt earnings panel on the success panel of the stunt level, and the stunt tracker of the
// player car that feeds it; and, on the same test road, the keyboard's steering at speed.
#include "TriggerCourse.h"

#include "game/StuntTracker.h"
#include "game/StuntsCalculator.h"
#include "host/ui/KeyCode.h"
#include "vehicle/VehicleController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
using session_test::SessionHarness;
using trigger_test::TriggerCourse;

// Looks in the world rather than through the panel, because the tests need the calculator before
// the success panel is opened, in order to set its totals first.
StuntsCalculator& Calculator(SessionHarness& h)
{
    StuntsCalculator* calculator = h.world->FindObjectOfType<StuntsCalculator>(true);
    EXPECT_NE(calculator, nullptr);
    return *calculator;
}

// The success panel's calculator with the tracker's feed taken away, so a test sets the totals.
StuntsCalculator& QuietCalculator(SessionHarness& h)
{
    // StartLevel picks car 0 unless told otherwise, hence the name. Switching the tracker off must
    // come before the test writes its totals, or the tracker could replace them.
    if (host::GameObject* car = h.world->Find("Car0"))
        if (StuntTracker* tracker = car->GetComponent<StuntTracker>())
            tracker->SetEnabled(false);
    return Calculator(h);
}

// One set of totals, jump and drift in metres and flips as a count, with the label texts they must
// produce.
struct EarningsCase
{
    float jump, drift, flips;
    const char* jumpText;
    const char* driftText;
    const char* flipText;
    const char* earningText;
};

class StuntEarnings : public ::testing::TestWithParam<EarningsCase>
{
};

// For the first case the earning is 120.9 * 0.35 + 40 * 0.5 + 2 * 50 = 162.315. The label shows
// 162 Coins, while m_earning keeps the fraction.
TEST_P(StuntEarnings, ShowTheTotalsAndWhatTheyAreWorth)
{
    const EarningsCase& c = GetParam();
    SessionHarness h;
    h.StartLevel("MyStuntMobile", StuntsCalculator::kStuntLevel);
    StuntsCalculator& calculator = QuietCalculator(h);
    calculator.TotalJump = c.jump;
    calculator.TotalDrift = c.drift;
    calculator.TotalFlips = c.flips;
    // Opens the success panel directly, without a finish. The labels are filled in at this moment,
    // so the totals have to be set beforehand.
    h.Canvas()->ChangtoSpecficChannel(5);
    EXPECT_TRUE(h.Shown("StuntResult"));
    EXPECT_FALSE(h.Shown("NormalResult"));
    EXPECT_EQ(h.TextOf("StuntJumpText"), c.jumpText);
    EXPECT_EQ(h.TextOf("StuntDriftText"), c.driftText);
    EXPECT_EQ(h.TextOf("StuntFlipText"), c.flipText);
    EXPECT_EQ(h.TextOf("StuntEarningText"), c.earningText);
    EXPECT_FLOAT_EQ(calculator.m_earning, c.jump * 0.35f + c.drift * 0.5f + c.flips * 50.0f);
}

// The third case tells cutting from rounding: 3.99 * 0.35 + 0.25 + 150 is about 151.65 and must
// read 151, not 152. The last shows that flips keep their fraction, whereas metres lose theirs.
INSTANTIATE_TEST_SUITE_P(
    Totals, StuntEarnings,
    ::testing::Values(EarningsCase{120.9f, 40.0f, 2.0f, "120 m", "40 m", "2", "162 Coins"},
                      EarningsCase{0.0f, 0.0f, 0.0f, "0 m", "0 m", "0", "0 Coins"},
                      EarningsCase{3.99f, 0.5f, 3.0f, "3 m", "0 m", "3", "151 Coins"},
                      EarningsCase{10.0f, 7.0f, 0.5f, "10 m", "7 m", "0.5", "32 Coins"}));

struct ChoiceCase
{
    int level;
    bool isStunt;
    bool stuntShown;
};

class StuntSubPanel : public ::testing::TestWithParam<ChoiceCase>
{
};

TEST_P(StuntSubPanel, IsChosenOnlyForTheStuntVariantOnLevelFifteen)
{
    const ChoiceCase& c = GetParam();
    SessionHarness h;
    h.StartLevel("MyStuntMobile", c.level);
    StuntsCalculator& calculator = QuietCalculator(h);
    calculator.isStunt = c.isStunt;
    calculator.TotalJump = 50.0f;
    // A marker text the calculator would never write, so the test can tell labels that were left
    // alone from labels that were filled in again.
    host::UiSystem::FindText(*h.world, "StuntJumpText")->text = "untouched";
    h.Canvas()->ChangtoSpecficChannel(5);
    EXPECT_EQ(h.Shown("StuntResult"), c.stuntShown);
    EXPECT_EQ(h.Shown("NormalResult"), !c.stuntShown);
    EXPECT_EQ(h.TextOf("StuntJumpText"), c.stuntShown ? "50 m" : "untouched");
}

// Both conditions hold in the first case, and each of the other two breaks exactly one of them.
INSTANTIATE_TEST_SUITE_P(Levels, StuntSubPanel,
                         ::testing::Values(ChoiceCase{15, true, true}, ChoiceCase{14, true, false},
                                           ChoiceCase{15, false, false}));

// The order matters here: opening the panel fills in the labels from the 50 m set by the test, and
// the calculator starts one frame later and zeroes the jump. Leaving for panel 0 and coming back
// fills in the labels again, now from 0.
TEST(StuntEarnings, StartingClearsTheJumpSoOnlyTheFirstShowingUsesTheAuthoredValue)
{
    SessionHarness h;
    h.StartLevel("MyStuntMobile", StuntsCalculator::kStuntLevel);
    StuntsCalculator& calculator = QuietCalculator(h);
    calculator.TotalJump = 50.0f;
    h.Canvas()->ChangtoSpecficChannel(5);
    EXPECT_EQ(h.TextOf("StuntJumpText"), "50 m");
    h.Frame(); // the calculator starts
    EXPECT_FLOAT_EQ(calculator.TotalJump, 0.0f);
    EXPECT_EQ(h.TextOf("StuntJumpText"), "50 m") << "the labels wait for the next showing";
    h.Canvas()->ChangtoSpecficChannel(0);
    h.Canvas()->ChangtoSpecficChannel(5);
    EXPECT_EQ(h.TextOf("StuntJumpText"), "0 m");
}

TEST(StuntTracking, TheCarsJumpAndFlipReachTheSuccessPanelOfTheStuntLevel)
{
    TriggerCourse c;
    c.Open("MyStuntMobile", StuntsCalculator::kStuntLevel);
    ASSERT_TRUE(c.DriveUntil([&] { return c.CarZ() > 25.0f; }, 10.0f));
    // Kicked off the road nose over: a long jump with a turn over the nose in it.
    host::Rigidbody& body = c.Body();
    // Adds the upward speed to the present velocity, so the car keeps its forward motion and
    // covers distance in the air.
    body.SetVelocity(body.Velocity() + host::Vector3{0.0f, 9.0f, 0.0f});
    // 6.5 rad/s is slightly more than one full turn a second, which leaves time for a whole flip
    // during the jump.
    body.SetAngularVelocity(c.car->GetTransform().Right() * 6.5f);
    c.h.RunGame(3.0f);
    const game::StuntTally& tally = c.car->GetComponent<StuntTracker>()->Tally();
    EXPECT_GT(tally.JumpDistance(), 15.0f);
    EXPECT_GE(tally.Flips(), 1);
    EXPECT_EQ(tally.DriftDistance(), 0.0f);

    c.h.Session()->GameCompleted();
    c.h.RunGame(3.1f);
    ASSERT_TRUE(c.h.Shown("SuccessPanel"));
    EXPECT_TRUE(c.h.Shown("StuntResult"));
    EXPECT_EQ(c.h.TextOf("StuntJumpText"), StuntsCalculator::TruncatedText(tally.JumpDistance()) + " m");
    EXPECT_EQ(c.h.TextOf("StuntFlipText"), std::to_string(tally.Flips()));
    // The store started without coins and nothing was picked up, so the 800 for level 15 is the
    // entire total.
    const int coins = c.h.Store().GetInt("TotalCoins");
    EXPECT_EQ(coins, 15 * 50 + 50) << "the stunt earnings are shown, never paid";
}

TEST(StuntEarnings, TheSuccessPanelAlsoSaysWhatTheAttemptReallyPaid)
{
    TriggerCourse c;
    // A balance from before the attempt separates the two figures: the store ends at 1502, but the
    // paid line must say 1002.
    c.h.Store().SetInt("TotalCoins", 500);
    c.Open("MyStuntMobile", StuntsCalculator::kStuntLevel);
    c.Coin(12.0f);
    c.Coin(18.0f);
    // Lies beyond both coins, so the car has collected them by the time it reaches the finish.
    c.Volume("Finish", 30.0f);
    ASSERT_TRUE(c.DriveUntil([&] { return c.h.Shown("SuccessPanel"); }, 12.0f));
    c.h.Frame();
    EXPECT_TRUE(c.h.Shown("StuntResult")) << "the stunt sub-panel and its texts stay";
    EXPECT_FALSE(c.h.TextOf("StuntEarningText").empty());
    // Two pick-ups paid 1 each at once and 100 each at the finish; the reward is 15 * 50 + 50.
    EXPECT_EQ(c.h.Store().GetInt("TotalCoins"), 500 + 2 + 800 + 200);
    EXPECT_EQ(c.h.TextOf("PaidCoinsText"), "Coins paid: 1002 (reward 800, pick-ups 202)");
}

TEST(StuntEarnings, OtherLevelsShowNoPaidLine)
{
    TriggerCourse c;
    c.Open("MyStuntMobile", 3);
    c.Volume("Finish", 20.0f);
    ASSERT_TRUE(c.DriveUntil([&] { return c.h.Shown("SuccessPanel"); }, 12.0f));
    c.h.Frame();
    EXPECT_TRUE(c.h.Shown("NormalResult"));
    EXPECT_FALSE(c.h.Shown("PaidCoinsText"));
}

// Not stunts but the same straight test road: keyboard steering at speed, keys through the rig.
float Heading(const host::GameObject& car)
{
    // The angle is 0 facing +z and grows towards +x, so a turn to the right is positive: a forward
    // of (1, 0, 0) gives 90 degrees. The road runs along +z, which keeps the headings compared
    // here far from the jump at 180.
    const host::Vector3 forward = car.GetTransform().Forward();
    return std::atan2(forward.x, forward.z) * host::Mathf::Rad2Deg;
}

TEST(KeyboardSteering, ATapAtSpeedBarelyTurnsTheCarWhileAHeldKeySteers)
{
    TriggerCourse c;
    c.Open("MyStuntMobile", 0);
    auto* controller = c.car->GetComponent<Kestrel::VehicleController>();
    ASSERT_NE(controller, nullptr);
    c.h.input.PressKey(host::KeyCode::UpArrow);
    // Gives up after 480 frames, so a car that does not move fails the assertion below instead of
    // looping forever.
    for (int frame = 0; frame < 60 * 8 && controller->speed() < 15.0f; ++frame)
        c.h.Frame();
    ASSERT_GE(controller->speed(), 15.0f) << "the throttle key drives";

    const float before = Heading(*c.car);
    c.h.input.PressKey(host::KeyCode::RightArrow); // one frame's tap
    c.h.Frame();
    c.h.input.ReleaseKey(host::KeyCode::RightArrow);
    float widest = 0.0f;
    for (int frame = 0; frame < 60; ++frame)
    {
        c.h.Frame();
        // Follows the steering for 60 frames after the release and keeps its largest size to
        // either side, so a late swing is caught too.
        widest = std::max(widest, std::fabs(controller->steerInput));
    }
    EXPECT_LT(widest, 0.06f) << "the wheel turns only a little for a tap";
    EXPECT_LT(std::fabs(Heading(*c.car) - before), 2.0f) << "and the car stays on its line";

    // A fresh reference, so whatever the tap turned the car is not counted towards the held key.
    const float held = Heading(*c.car);
    // D instead of the arrow used for the tap, so both steering keys are covered.
    c.h.input.PressKey(host::KeyCode::D);
    c.h.RunGame(0.6f);
    c.h.input.ReleaseKey(host::KeyCode::D);
    EXPECT_GT(Heading(*c.car) - held, 5.0f) << "held, the key turns the car to the right";
    c.h.input.ReleaseKey(host::KeyCode::UpArrow);
}

// TruncatedText cuts towards zero, so -3.7 gives -3 where rounding down would give -4.
// DefaultFloatText keeps the fraction and drops needless zeros.
TEST(StuntEarnings, TextFormats)
{
    EXPECT_EQ(StuntsCalculator::DefaultFloatText(3.0f), "3");
    EXPECT_EQ(StuntsCalculator::DefaultFloatText(2.5f), "2.5");
    EXPECT_EQ(StuntsCalculator::DefaultFloatText(0.1f), "0.1");
    EXPECT_EQ(StuntsCalculator::TruncatedText(120.9f), "120");
    EXPECT_EQ(StuntsCalculator::TruncatedText(-3.7f), "-3");
    EXPECT_EQ(StuntsCalculator::TruncatedText(0.999f), "0");
}

} // namespace
