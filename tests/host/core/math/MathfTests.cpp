/*
 * Pins down the scalar maths helpers at their edges: signed zero, clamping, angle wrap-around,
 * rounding ties, integer limits and zero time steps. Most tests call a helper directly or walk a
 * table of inputs and expected results. The SmoothDamp test instead feeds each result and velocity
 * into the next call, as a caller would over many frames.
 */
#include "host/core/math/Mathf.h"

#include <gtest/gtest.h>

#include <cmath>

namespace host
{
namespace
{

TEST(Mathf, SignTreatsZeroAsPositive)
{
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    // Negative zero compares equal to zero, so it counts as positive too.
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(2.5f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-1e-30f), -1.0f);
}

TEST(Mathf, LerpClampsButUnclampedDoesNot)
{
    EXPECT_EQ(Mathf::Lerp(10.0f, 20.0f, -1.0f), 10.0f);
    EXPECT_EQ(Mathf::Lerp(10.0f, 20.0f, 2.0f), 20.0f);
    EXPECT_EQ(Mathf::Lerp(10.0f, 20.0f, 0.25f), 12.5f);
    // 10 + (20 - 10) * 2 = 30, past the end that Lerp stops at.
    EXPECT_EQ(Mathf::LerpUnclamped(10.0f, 20.0f, 2.0f), 30.0f);
}

struct InverseLerpCase
{
    float a, b, v, expected;
};

TEST(Mathf, InverseLerp)
{
    // A falling range works as well: (2.5 - 10) / (0 - 10) = 0.75. When both ends are equal the
    // result is 0 whatever v is, instead of a division by zero.
    const InverseLerpCase cases[] = {
        {0.0f, 10.0f, 5.0f, 0.5f},  {0.0f, 10.0f, -5.0f, 0.0f}, {0.0f, 10.0f, 15.0f, 1.0f},
        {10.0f, 0.0f, 2.5f, 0.75f}, {3.0f, 3.0f, 3.0f, 0.0f},   {3.0f, 3.0f, 100.0f, 0.0f},
    };
    for (const auto& c : cases)
    {
        EXPECT_FLOAT_EQ(Mathf::InverseLerp(c.a, c.b, c.v), c.expected) << c.a << " " << c.b << " " << c.v;
    }
}

struct AngleCase
{
    float current, target, expected;
};

TEST(Mathf, DeltaAngleIsShortestInHalfOpenRange)
{
    // Results lie above -180 and up to 180, so a half turn is +180 in either direction. From 0 to
    // 181 the short way is -179, and from 720 to 30 whole turns drop out, leaving 30.
    const AngleCase cases[] = {
        {0.0f, 90.0f, 90.0f},   {350.0f, 10.0f, 20.0f},  {10.0f, 350.0f, -20.0f}, {0.0f, 180.0f, 180.0f},
        {180.0f, 0.0f, 180.0f}, {0.0f, -180.0f, 180.0f}, {720.0f, 30.0f, 30.0f},  {-90.0f, 90.0f, 180.0f},
        {45.0f, 45.0f, 0.0f},   {0.0f, 181.0f, -179.0f},
    };
    for (const auto& c : cases)
    {
        EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.expected, 1e-4f)
            << c.current << " -> " << c.target;
    }
}

TEST(Mathf, LerpAngleCrossesZero)
{
    // The short way is +20, so halfway is 350 + 10 = 360; the result is not wrapped back to 0.
    EXPECT_NEAR(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f, 1e-4f);
    EXPECT_NEAR(Mathf::LerpAngle(10.0f, 350.0f, 0.5f), 0.0f, 1e-4f);
    EXPECT_NEAR(Mathf::LerpAngle(350.0f, 10.0f, 0.25f), 355.0f, 1e-4f);
    EXPECT_NEAR(Mathf::LerpAngle(350.0f, 10.0f, 3.0f), 370.0f, 1e-4f); // clamped factor
}

TEST(Mathf, MoveTowardsAngleTakesShortWay)
{
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f, 1e-4f);
    // The step is larger than the 20 degree gap, so the result is the target as given, 10 and not
    // 370.
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350.0f, 10.0f, 50.0f), 10.0f, 1e-4f);
}

struct RepeatCase
{
    float t, length, repeat, pingPong;
};

TEST(Mathf, RepeatAndPingPongWrapNegatives)
{
    // Repeat wraps upwards: -1 in 360 gives 359. PingPong runs up and back over twice the length:
    // 2.5 in 2 is on the way back, 4 - 2.5 = 1.5.
    const RepeatCase cases[] = {
        {5.0f, 3.0f, 2.0f, 1.0f}, {-1.0f, 360.0f, 359.0f, 1.0f}, {-0.5f, 1.0f, 0.5f, 0.5f},
        {0.0f, 2.0f, 0.0f, 0.0f}, {7.0f, 2.0f, 1.0f, 1.0f},      {-7.0f, 2.0f, 1.0f, 1.0f},
        {2.5f, 2.0f, 0.5f, 1.5f},
    };
    for (const auto& c : cases)
    {
        EXPECT_NEAR(Mathf::Repeat(c.t, c.length), c.repeat, 1e-5f) << c.t << " in " << c.length;
        EXPECT_NEAR(Mathf::PingPong(c.t, c.length), c.pingPong, 1e-5f) << c.t << " in " << c.length;
    }
}

// The rounded value serves for both Round and RoundToInt.
struct RoundCase
{
    float value;
    float rounded;
    int floorInt, ceilInt;
};

TEST(Mathf, RoundsHalfToEven)
{
    // Ties go to the even neighbour: 0.5 to 0, 1.5 and 2.5 to 2. The values just beside 2.5 are
    // not ties and round normally. 8388609 is 2^23 + 1, where floats have no fraction left; adding
    // 0.5 and flooring would already give a wrong result there.
    const RoundCase cases[] = {
        {0.5f, 0.0f, 0, 1},     {1.5f, 2.0f, 1, 2},       {2.5f, 2.0f, 2, 3},
        {3.5f, 4.0f, 3, 4},     {-0.5f, 0.0f, -1, 0},     {-1.5f, -2.0f, -2, -1},
        {-2.5f, -2.0f, -3, -2}, {2.4999998f, 2.0f, 2, 3}, {2.5000002f, 3.0f, 2, 3},
        {-3.7f, -4.0f, -4, -3}, {7.0f, 7.0f, 7, 7},       {8388609.0f, 8388609.0f, 8388609, 8388609},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(Mathf::Round(c.value), c.rounded) << c.value;
        EXPECT_EQ(Mathf::RoundToInt(c.value), static_cast<int>(c.rounded)) << c.value;
        EXPECT_EQ(Mathf::FloorToInt(c.value), c.floorInt) << c.value;
        EXPECT_EQ(Mathf::CeilToInt(c.value), c.ceilInt) << c.value;
    }
}

// Converting a float outside the int range is undefined behaviour in C++, so the helpers must
// catch it first. NaN becomes 0, while the float version of Round lets infinity through.
TEST(Mathf, ToIntSaturatesInsteadOfOverflowing)
{
    EXPECT_EQ(Mathf::RoundToInt(1e20f), std::numeric_limits<int>::max());
    EXPECT_EQ(Mathf::FloorToInt(-1e20f), std::numeric_limits<int>::min());
    EXPECT_EQ(Mathf::RoundToInt(std::nanf("")), 0);
    EXPECT_TRUE(std::isinf(Mathf::Round(Mathf::Infinity)));
}

TEST(Mathf, MoveTowardsStopsAtTarget)
{
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    // The step exceeds the distance, so the value stops at 10.
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 30.0f), 10.0f);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
    EXPECT_EQ(Mathf::MoveTowards(5.0f, 10.0f, -1.0f), 4.0f); // negative delta moves away
}

TEST(Mathf, SmoothStepEasesAndClamps)
{
    EXPECT_EQ(Mathf::SmoothStep(0.0f, 10.0f, -1.0f), 0.0f);
    EXPECT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 2.0f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
    // A straight blend would give 1 here.
    EXPECT_LT(Mathf::SmoothStep(0.0f, 10.0f, 0.1f), 1.0f); // slow start
}

TEST(Mathf, SmoothDampConvergesWithoutOvershoot)
{
    float value = 0.0f;
    // Passed by reference and updated by SmoothDamp, so it must be kept from one call to the next.
    float velocity = 0.0f;
    float previous = value;
    for (int i = 0; i < 500; ++i)
    {
        value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, Mathf::Infinity, 0.02f);
        // Each step may neither pass the target nor move back; ASSERT ends the test at the first
        // step that does.
        ASSERT_LE(value, 10.0f);
        ASSERT_GE(value, previous);
        previous = value;
    }
    EXPECT_NEAR(value, 10.0f, 1e-3f);

    // Capped speed: from 0 towards 100 at most maxSpeed per second.
    value = 0.0f;
    // Cleared so that speed left from the first run does not leak into this one.
    velocity = 0.0f;
    // 50 steps of 0.02 s make 1 s, so a cap of 5 per second allows a distance of 5 at most.
    for (int i = 0; i < 50; ++i)
    {
        value = Mathf::SmoothDamp(value, 100.0f, velocity, 0.1f, 5.0f, 0.02f);
    }
    EXPECT_LE(value, 5.0f + 1e-3f);

    // A zero step changes nothing and never divides by zero.
    velocity = 1.0f;
    EXPECT_EQ(Mathf::SmoothDamp(3.0f, 3.0f, velocity, 0.3f, 10.0f, 0.0f), 3.0f);
    EXPECT_EQ(velocity, 1.0f);
}

TEST(Mathf, Approximately)
{
    // The tolerance grows with the values: a gap of 0.5 passes at a million, while 0.001 fails at
    // 1. Against zero even 1e-30 is too far.
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
}

TEST(Mathf, ClampAndConstants)
{
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp(-5.0f, 0.0f, 3.0f), 0.0f);
    EXPECT_EQ(Mathf::Clamp01(0.25f), 0.25f);
    EXPECT_FLOAT_EQ(90.0f * Mathf::Deg2Rad, Mathf::PI / 2.0f);
    EXPECT_FLOAT_EQ(Mathf::PI * Mathf::Rad2Deg, 180.0f);
    EXPECT_GT(Mathf::Epsilon, 0.0f);
    EXPECT_FALSE(Mathf::IsFinite(Mathf::Infinity));
}

} // namespace
} // namespace host
