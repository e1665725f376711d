// Table tests of the pure tire and drive arithmetic: balances, drive-force curve, minimum slip,
// combined slip and the steering angle.

#include "vehicle/TireModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Kestrel::TireModel
{
namespace
{

// Compares the pure TireModel functions with numbers worked out by hand: axle balance, drive force
// over speed, minimum and combined slip, and steering angle. Drive force and steering use
// parameterised fixtures, the others loop over tables inside the test. The functions take their
// inputs as arguments, and the one object that carries state between calls is the BiasLerpContext
// given to ComputeDriveForce.
struct BalanceCase
{
    float bias;
    float ratio;
    float balanced;
    float ramp;
};

TEST(Balance, SplitsFrontAndRear)
{
    // Ratio 1 is a front wheel and 0 a rear one. The balanced value scales by twice the axle's
    // share, so bias 0.75 gives 150 in front and 50 behind, and the pair still adds up to 200. The
    // ramp value is the same but capped at the full 100, so moving the bias off centre only takes
    // force away from one axle.
    const BalanceCase cases[] = {
        {0.5f, 1.0f, 100.0f, 100.0f},  {0.5f, 0.0f, 100.0f, 100.0f}, // neutral: every wheel the full value
        {1.0f, 1.0f, 200.0f, 100.0f},  {1.0f, 0.0f, 0.0f, 0.0f},     // all front
        {0.0f, 1.0f, 0.0f, 0.0f},      {0.0f, 0.0f, 200.0f, 100.0f}, // all rear
        {0.75f, 1.0f, 150.0f, 100.0f}, {0.75f, 0.0f, 50.0f, 50.0f},  // rear ramps down, front stays full
        {0.25f, 1.0f, 50.0f, 50.0f},   {0.25f, 0.0f, 150.0f, 100.0f},
    };
    for (const BalanceCase& c : cases)
    {
        EXPECT_NEAR(GetBalancedValue(100.0f, c.bias, c.ratio), c.balanced, 1e-4f) << c.bias << " " << c.ratio;
        EXPECT_NEAR(GetRampBalancedValue(100.0f, c.bias, c.ratio), c.ramp, 1e-4f) << c.bias << " " << c.ratio;
    }
}

// Speed and demand are signed, negative meaning backwards. Opposite signs therefore describe a
// demand that opposes the motion.
struct DriveCase
{
    const char* what;
    float speed;
    float demand;
    float shape;
    float expected;
};

class DriveForceTest : public ::testing::TestWithParam<DriveCase>
{
};

TEST_P(DriveForceTest, FollowsTheBranch)
{
    const DriveCase c = GetParam();
    DriveCurve curve;
    curve.speed = c.speed;
    curve.maxSpeedForward = 20.0f;
    curve.maxSpeedReverse = 10.0f;
    curve.forceCurveShape = c.shape;
    // A new context per row keeps the curve bias remembered from one shape out of the next.
    BiasLerpContext context;
    EXPECT_NEAR(ComputeDriveForce(c.demand, 1000.0f, curve, context), c.expected, 0.01f) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Branches, DriveForceTest,
    ::testing::Values(DriveCase{"standstill, full demand", 0.0f, 1000.0f, 0.5f, 1000.0f},
                      DriveCase{"linear curve at half top speed", 10.0f, 1000.0f, 0.5f, 500.0f},
                      DriveCase{"demand under the limit passes", 10.0f, 300.0f, 0.5f, 300.0f},
                      DriveCase{"late-dropping curve", 10.0f, 1000.0f, 0.8f, 800.0f},
                      DriveCase{"early-dropping curve", 10.0f, 1000.0f, 0.25f, 250.0f},
                      DriveCase{"reverse uses the reverse top speed", -5.0f, -1000.0f, 0.5f, -500.0f},
                      DriveCase{"opposing demand passes unshaped", 15.0f, -1200.0f, 0.5f, -1000.0f},
                      DriveCase{"opposing demand while reversing", -9.0f, 800.0f, 0.5f, 800.0f},
                      DriveCase{"at top speed the demand is ignored", 20.0f, 1000.0f, 0.5f, 0.0f},
                      DriveCase{"past top speed it retards", 30.0f, 1000.0f, 0.5f, -500.0f},
                      DriveCase{"twice top speed: full retarding force", 40.0f, 1000.0f, 0.5f, -1000.0f},
                      DriveCase{"beyond twice top speed stays at full", 80.0f, 0.0f, 0.5f, -1000.0f},
                      DriveCase{"reverse past top speed pushes forwards", -15.0f, -1000.0f, 0.5f, 500.0f},
                      DriveCase{"opposing demand past top speed adds, clamped", 30.0f, -1000.0f, 0.5f,
                                -1000.0f},
                      DriveCase{"opposing demand past top speed adds", 30.0f, -300.0f, 0.5f, -800.0f},
                      DriveCase{"braking demand past reverse top speed", -12.0f, 300.0f, 0.5f, 500.0f}));

TEST(DriveForce, KeepsTheCurveExponentInTheContext)
{
    DriveCurve curve;
    curve.speed = 10.0f;
    curve.maxSpeedForward = 20.0f;
    curve.forceCurveShape = 0.2f;
    BiasLerpContext context;
    const float first = ComputeDriveForce(1000.0f, 1000.0f, curve, context);
    EXPECT_EQ(context.lastBias, 0.2f);
    // Exact equality is meant: a repeated call with the remembered bias has to reproduce the first
    // result, not merely come close.
    EXPECT_EQ(ComputeDriveForce(1000.0f, 1000.0f, curve, context), first);
    EXPECT_NEAR(first, 200.0f, 0.01f);
}

struct BrakeSlipCase
{
    float force, slipX, fmax, vy, ratio, brakeSlip, expected;
};

TEST(MinimumSlip, Braking)
{
    // The quotient is force * slipX / fmax, so 100 * 0.5 / 1000 = 0.05. Its upper bound is the
    // larger of brakeSlip and |vy * ratio|: in the third row 5 is cut to 4, since 8 * 0.5 exceeds
    // 2. With fmax 0 no division is possible, and the result is that bound or 0.
    const BrakeSlipCase cases[] = {
        {100.0f, 0.5f, 1000.0f, 10.0f, 1.0f, 2.0f, 0.05f}, // quotient inside the range
        {1000.0f, 5.0f, 1000.0f, 1.0f, 1.0f, 2.0f, 2.0f},  // capped by the brake slip
        {1000.0f, 5.0f, 1000.0f, 8.0f, 0.5f, 2.0f, 4.0f},  // capped by |vy * ratio| when larger
        {100.0f, 0.0f, 1000.0f, 8.0f, 0.5f, 2.0f, 0.0f},   // no sideways slip, no raise
        {100.0f, 0.5f, 0.0f, 8.0f, 0.5f, 2.0f, 4.0f},      // Fmax 0: the upper bound
        {100.0f, 0.0f, 0.0f, 8.0f, 0.5f, 2.0f, 0.0f},      // Fmax 0 and nothing to carry: no raise
        {0.0f, 0.5f, 0.0f, 1.0f, 0.5f, 2.0f, 0.0f},
    };
    for (const BrakeSlipCase& c : cases)
        EXPECT_NEAR(MinimumBrakeSlip(c.force, c.slipX, c.fmax, c.vy, c.ratio, c.brakeSlip), c.expected, 1e-6f)
            << c.force << " " << c.slipX << " " << c.fmax;
}

TEST(MinimumSlip, Driving)
{
    struct Case
    {
        float force, slipX, fmax, limit, expected;
    };
    // Same quotient as for braking, but its size counts, not its sign: -50 * 0.01 / 2000 is tiny
    // and is lifted to 0.1. The floor is applied after the cap, so it wins over a limit of 0.05.
    // Without force and with fmax 0 the limit comes back, where braking gives 0.
    const Case cases[] = {
        {1000.0f, 1.0f, 2000.0f, 4.0f, 0.5f},  // quotient
        {1000.0f, 20.0f, 2000.0f, 4.0f, 4.0f}, // capped by the slip limit
        {1000.0f, 0.0f, 2000.0f, 4.0f, 0.1f},  // at least 0.1 while force is demanded
        {-50.0f, 0.01f, 2000.0f, 4.0f, 0.1f},  {0.0f, 0.0f, 2000.0f, 4.0f, 0.0f}, // no force, no floor
        {1000.0f, 1.0f, 0.0f, 4.0f, 4.0f},                                        // Fmax 0: the slip limit
        {1000.0f, 0.0f, 0.0f, 0.05f, 0.1f}, // Fmax 0 with a tiny limit: still the 0.1 floor
        {0.0f, 0.0f, 0.0f, 0.05f, 0.05f},   // Fmax 0, no force: the limit as it is
    };
    for (const Case& c : cases)
        EXPECT_NEAR(MinimumDriveSlip(c.force, c.slipX, c.fmax, c.limit), c.expected, 1e-6f)
            << c.force << " " << c.slipX << " " << c.fmax << " " << c.limit;
}

TEST(CombinedSlip, WeightsSidewaysSlipByTheDirectionOfTravel)
{
    struct Case
    {
        host::Vector2 lv, slip;
        float expected;
    };
    // Sideways slip is scaled by |lv.x| / |lv| before the magnitude is taken. Near standstill that
    // ratio is meaningless, and 0 / 0 at rest, so the fourth row expects the unweighted 5;
    // weighting would have given about 4.53.
    const Case cases[] = {
        {{0.0f, 10.0f}, {3.0f, 4.0f}, 4.0f},    // rolling straight: sideways slip weighs nothing
        {{10.0f, 0.0f}, {3.0f, 4.0f}, 5.0f},    // sliding sideways: full weight
        {{3.0f, 4.0f}, {5.0f, 0.0f}, 3.0f},     // 5 * 3 / 5
        {{0.005f, 0.005f}, {3.0f, 4.0f}, 5.0f}, // standing: the plain magnitude
        {{0.0f, 0.0f}, {0.0f, 0.0f}, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ComputeCombinedSlip(c.lv, c.slip), c.expected, 1e-5f);
}

struct SteerCase
{
    const char* what;
    bool limit;
    bool assist;
    float input;
    float speed;
    float speedAngle;
    float expected;
};

class SteerAngleTest : public ::testing::TestWithParam<SteerCase>
{
};

TEST_P(SteerAngleTest, Computes)
{
    // These settings are fixed for the whole table: full lock is 35 degrees and both ratios are
    // 0.5, so the rows vary only the switches, input, speed and slide angle.
    const SteerCase c = GetParam();
    SteerSettings settings;
    settings.maxSteerAngle = 35.0f;
    settings.steeringLimit = c.limit;
    settings.steeringLimitRatio = 0.5f;
    settings.steeringAssist = c.assist;
    settings.steeringAssistRatio = 0.5f;
    // The tolerance has to cover expected angles rounded to four decimals, such as 17.4576.
    EXPECT_NEAR(ComputeSteerAngle(settings, c.input, c.speed, c.speedAngle), c.expected, 1e-3f) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SteerAngleTest,
    ::testing::Values(SteerCase{"plain input", false, false, 0.5f, 10.0f, 0.0f, 17.5f},
                      SteerCase{"input is not clamped but the angle is", false, false, 2.0f, 10.0f, 0.0f,
                                35.0f},
                      SteerCase{"limit at standstill keeps full lock", true, false, 1.0f, 0.0f, 0.0f, 35.0f},
                      SteerCase{"limit at standstill, left", true, false, -1.0f, 0.0f, 0.0f, -35.0f},
                      SteerCase{"limit below 0.1 m/s keeps full lock", true, false, 1.0f, 0.05f, 0.0f, 35.0f},
                      // 3 / (1 * 20 * 0.5) = 0.3 -> asin = 17.4576 degrees
                      SteerCase{"limit at speed", true, false, 1.0f, 20.0f, 0.0f, 17.4576f},
                      SteerCase{"limit widened by the slide angle", true, false, 1.0f, 20.0f, 25.0f, 25.0f},
                      // backwards: the denominator is -0, the limit falls to the slide angle (0 here)
                      SteerCase{"limit while reversing slowly", true, false, 1.0f, -1.0f, 0.0f, 0.0f},
                      SteerCase{"assist off below 2 degrees", false, true, 0.0f, 10.0f, 1.5f, 0.0f},
                      SteerCase{"assist half at 2.5 degrees", false, true, 0.0f, 10.0f, 2.5f, 0.625f},
                      SteerCase{"assist full from 3 degrees", false, true, 0.0f, 10.0f, -10.0f, -5.0f},
                      SteerCase{"assist scales with speed", false, true, 0.0f, 1.55f, 10.0f, 2.5f},
                      SteerCase{"assist off when reversing", false, true, 0.0f, -5.0f, 10.0f, 0.0f},
                      SteerCase{"input plus assist clamps", false, true, 1.0f, 10.0f, 20.0f, 35.0f}));

} // namespace
} // namespace Kestrel::TireModel
