/*
 * Checks quaternion rotations against turns with known results, against products of simpler turns,
 * and against round trips through Euler angles and angle-axis form. Tables of cases feed one
 * shared set of assertions, and most of those loops print the failing row's name or input.
 * Conversions that can describe one rotation in several ways are compared as rotations rather than
 * number by number. Exact equality is kept for degenerate input, such as a zero axis source or
 * zero quaternion, where the result must be precisely the identity, and for a step that starts at
 * its target.
 */
#include "MathExpect.h"
#include "host/core/math/Quaternion.h"
#include "host/core/math/Random.h"

#include <gtest/gtest.h>

namespace host
{
namespace
{

using test::SameRotation;
using test::VecNear;

// One row states that rotation * input gives expected. The input need not be a unit vector, and
// name is there only to identify a failing row.
struct TurnCase
{
    const char* name;
    Quaternion rotation;
    Vector3 input;
    Vector3 expected;
};

TEST(Quaternion, TurnsFollowTheLeftHandedConventions)
{
    // Forward is +z, right is +x and up is +y, so a positive yaw of 90 takes +z to +x. The {0, 5,
    // 0} axis must behave like (0, 1, 0): using it unscaled would distort the vector. A zero axis
    // gives no direction to turn about, so forward has to come back unchanged despite the 90
    // degrees asked for.
    const TurnCase cases[] = {
        {"yaw 90: forward to right", Quaternion::Euler(0, 90, 0), Vector3::Forward(), Vector3::Right()},
        {"pitch 90: forward to down", Quaternion::Euler(90, 0, 0), Vector3::Forward(), Vector3::Down()},
        {"roll 90: right to up", Quaternion::Euler(0, 0, 90), Vector3::Right(), Vector3::Up()},
        {"axis yaw", Quaternion::AngleAxis(90, Vector3::Up()), Vector3::Forward(), Vector3::Right()},
        {"negative yaw", Quaternion::Euler(0, -90, 0), Vector3::Forward(), Vector3::Left()},
        {"axis need not be unit", Quaternion::AngleAxis(180, {0, 5, 0}), Vector3::Forward(), Vector3::Back()},
        {"zero axis is identity", Quaternion::AngleAxis(90, Vector3::Zero()), Vector3::Forward(),
         Vector3::Forward()},
        {"identity", Quaternion::Identity(), {1, 2, 3}, {1, 2, 3}},
    };
    for (const auto& c : cases)
    {
        EXPECT_TRUE(VecNear(c.rotation * c.input, c.expected)) << c.name;
    }
}

TEST(Quaternion, EulerAppliesZThenXThenY)
{
    // The triples mix ordinary angles with a pitch near the pole (89), a pitch on it (270), and
    // yaws close to a half and a full turn.
    const Vector3 triples[] = {{30, 40, 50}, {-20, 170, 95}, {89, 10, -45}, {0, 0, 0}, {270, 359, 1}};
    for (const Vector3& e : triples)
    {
        // A product applies its right operand first, so for {30, 40, 50} this turns 50 about z,
        // then 30 about x, then 40 about y.
        const Quaternion composed =
            Quaternion::Euler(0, e.y, 0) * Quaternion::Euler(e.x, 0, 0) * Quaternion::Euler(0, 0, e.z);
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e), composed)) << e.x << " " << e.y << " " << e.z;
        // And each step turns about the fixed parent axes: z first, so a rolled right still pitches
        // about world x.
        const Vector3 v{0.3f, -0.5f, 0.8f};
        // The parentheses turn the vector one axis at a time, so this path needs no quaternion
        // product and checks the order independently of composed.
        const Vector3 stepped = Quaternion::AngleAxis(e.y, Vector3::Up()) *
                                (Quaternion::AngleAxis(e.x, Vector3::Right()) *
                                 (Quaternion::AngleAxis(e.z, Vector3::Forward()) * v));
        EXPECT_TRUE(VecNear(Quaternion::Euler(e) * v, stepped, 1e-5f));
    }
}

TEST(Quaternion, CompositionAppliesRightOperandFirst)
{
    // Turns about different axes do not commute, so these two would expose a product with its
    // operands swapped.
    const Quaternion a = Quaternion::Euler(10, 20, 30);
    const Quaternion b = Quaternion::Euler(-40, 50, 60);
    const Vector3 v{1, 2, 3};
    EXPECT_TRUE(VecNear((a * b) * v, a * (b * v), 1e-4f));
}

// Degrees passed to Euler and the degrees EulerAngles should report. They differ where another
// triple names the same rotation.
struct EulerReadBack
{
    Vector3 written;
    Vector3 readBack;
};

TEST(Quaternion, EulerAnglesReadBackInZeroTo360)
{
    // Negative angles come back with 360 added, so -10 reads as 350, and 370 reads as 10. A half
    // turn about x reads back as {0, 180, 180}, since half turns about z and y together make the
    // same rotation. At x = 90 and x = -90 the written z is 0, so y survives unchanged.
    const EulerReadBack cases[] = {
        {{0, 0, 0}, {0, 0, 0}},     {{10, 20, 30}, {10, 20, 30}}, {{-10, -20, -30}, {350, 340, 330}},
        {{0, 370, 0}, {0, 10, 0}},  {{45, 0, 0}, {45, 0, 0}},     {{-45, 0, 0}, {315, 0, 0}},
        {{0, 0, -90}, {0, 0, 270}}, {{180, 0, 0}, {0, 180, 180}}, {{0, 180, 0}, {0, 180, 0}},
        {{90, 30, 0}, {90, 30, 0}}, {{-90, 30, 0}, {270, 30, 0}},
    };
    for (const auto& c : cases)
    {
        const Vector3 e = Quaternion::Euler(c.written).EulerAngles();
        EXPECT_TRUE(VecNear(e, c.readBack, 2e-3f)) << c.written.x << " " << c.written.y << " " << c.written.z;
        for (int i = 0; i < 3; ++i)
        {
            // The range is half open. A tiny negative angle plus 360 can round to exactly 360.0f,
            // which the strict upper bound rejects.
            EXPECT_GE(e[i], 0.0f);
            EXPECT_LT(e[i], 360.0f);
        }
    }
}

TEST(Quaternion, GimbalReadBackPutsTheWholeTurnIntoY)
{
    // At x = 90 a z turn is the same as a y turn the other way; x = 270 (-90) the same way.
    const Vector3 atPole = Quaternion::Euler(90, 20, 30).EulerAngles();
    // Here 20 about y and 30 about z merge into a single y turn of 20 - 30 = -10, so z reads 0.
    // The y value is covered by comparing the rebuilt rotation.
    EXPECT_NEAR(atPole.x, 90.0f, 1e-3f);
    EXPECT_NEAR(atPole.z, 0.0f, 1e-3f);
    EXPECT_TRUE(SameRotation(Quaternion::Euler(atPole), Quaternion::Euler(90, 20, 30)));
    const Vector3 atOtherPole = Quaternion::Euler(-90, 20, 30).EulerAngles();
    // At this pole the two turns add up instead, to 20 + 30 = 50 about y.
    EXPECT_NEAR(atOtherPole.x, 270.0f, 1e-3f);
    EXPECT_TRUE(SameRotation(Quaternion::Euler(atOtherPole), Quaternion::Euler(-90, 20, 30)));
}

TEST(Quaternion, EulerRoundTripKeepsTheRotation)
{
    // Grid over every branch plus the neighbourhood of both poles, then random rotations.
    const float xs[] = {0, 30, 89.9f, 89.999f, 90, 90.001f, 135, 180, 269.99f, 270, 300, -45};
    // With the twelve x values this makes 12 * 5 * 5 = 300 combinations.
    const float ys[] = {0, 45, 180, 359, -120};
    const float zs[] = {0, 15, 90, 200, -170};
    for (float x : xs)
    {
        for (float y : ys)
        {
            for (float z : zs)
            {
                const Quaternion q = Quaternion::Euler(x, y, z);
                const Vector3 e = q.EulerAngles();
                const Quaternion back = Quaternion::Euler(e);
                // Rotations are compared, not angles, because x = 135 has an equivalent triple
                // with x = 45 and may read back as that. The tolerance is wide because the sine of
                // x is nearly flat at the poles, where rounding moves the recovered angle most.
                ASSERT_TRUE(SameRotation(back, q, 1e-2f)) << x << " " << y << " " << z;
                // Reading back the read-back is stable.
                ASSERT_TRUE(SameRotation(Quaternion::Euler(back.EulerAngles()), q, 1e-2f));
            }
        }
    }
    // The fixed seed makes a failing index reproducible.
    Random random(1234);
    for (int i = 0; i < 2000; ++i)
    {
        const Quaternion q = random.Rotation();
        ASSERT_TRUE(SameRotation(Quaternion::Euler(q.EulerAngles()), q, 1e-2f)) << i;
    }
}

TEST(Quaternion, AngleAxisRoundTrip)
{
    // Starting at -1 shows that the call really writes its output.
    float degrees = -1;
    Vector3 axis;
    Quaternion::AngleAxis(75, {0, 0, 2}).ToAngleAxis(degrees, axis);
    EXPECT_NEAR(degrees, 75.0f, 1e-4f);
    EXPECT_TRUE(VecNear(axis, Vector3::Forward()));

    // The identity has no axis of its own, so just a unit length is required of it.
    Quaternion::Identity().ToAngleAxis(degrees, axis);
    EXPECT_EQ(degrees, 0.0f);
    EXPECT_NEAR(axis.Magnitude(), 1.0f, 1e-6f);

    Quaternion::AngleAxis(270, Vector3::Up()).ToAngleAxis(degrees, axis);
    // 270 about up is also 90 about down, so either answer is accepted by comparing the rotations
    // they build.
    EXPECT_TRUE(
        SameRotation(Quaternion::AngleAxis(degrees, axis), Quaternion::AngleAxis(270, Vector3::Up())));
}

// Arguments for LookRotation. Neither vector has to be unit length.
struct LookCase
{
    const char* name;
    Vector3 forward;
    Vector3 up;
};

TEST(Quaternion, LookRotationPointsForwardWithUpKept)
{
    // The last three rows have no usable up: it is parallel to forward or zero. They must still
    // give a unit rotation that faces forward.
    const LookCase cases[] = {
        {"right", Vector3::Right(), Vector3::Up()},    {"back", Vector3::Back(), Vector3::Up()},
        {"diagonal", {1, 1, 1}, Vector3::Up()},        {"up axis tilted", {0, 0, 3}, {1, 1, 0}},
        {"straight up", Vector3::Up(), Vector3::Up()}, {"straight down", Vector3::Down(), Vector3::Up()},
        {"zero up", {1, 0, 0}, Vector3::Zero()},
    };
    for (const auto& c : cases)
    {
        const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f) << c.name;
        EXPECT_TRUE(VecNear(q * Vector3::Forward(), c.forward.Normalized(), 1e-5f)) << c.name;
        // This cross product vanishes when up is parallel to forward or zero, and the roll is then
        // arbitrary, so the up checks are skipped. For the tilted row it is (3, -3, 0), and the
        // rotated up must be perpendicular to that.
        const Vector3 right = Vector3::Cross(c.up, c.forward);
        if (right.Magnitude() > 1e-3f)
        {
            // The rotated up lies in the plane of forward and up, on up's side.
            EXPECT_NEAR(Vector3::Dot(q * Vector3::Up(), right.Normalized()), 0.0f, 1e-5f) << c.name;
            // Without this sign check an upside-down result would pass, since it lies in the same
            // plane.
            EXPECT_GT(Vector3::Dot(q * Vector3::Up(), c.up), 0.0f) << c.name;
        }
    }
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::Right()), Quaternion::Euler(0, 90, 0)));
}

TEST(Quaternion, FromToRotationHandlesOppositeAndZero)
{
    // Opposite vectors have a zero cross product and hence no unique axis, though any
    // perpendicular one serves for the half turn. Several pairs cover this along different axes
    // and with unequal lengths.
    const std::pair<Vector3, Vector3> pairs[] = {
        {Vector3::Forward(), Vector3::Right()},
        {{1, 2, 3}, {-3, 0.5f, 2}},
        {Vector3::Forward(), Vector3::Back()},
        {Vector3::Right(), Vector3::Left()},
        {Vector3::Up(), {0, -5, 0}},
        {{1, 1, 0}, {-1, -1, 0}},
        {Vector3::Up(), Vector3::Up()},
    };
    for (const auto& [from, to] : pairs)
    {
        const Quaternion q = Quaternion::FromToRotation(from, to);
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
        // Lengths are divided out because the rotation can only match directions.
        EXPECT_TRUE(VecNear(q * from.Normalized(), to.Normalized(), 1e-5f));
    }
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::Zero(), Vector3::Up()), Quaternion::Identity());
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::Up(), Vector3::Zero()), Quaternion::Identity());
}

TEST(Quaternion, SlerpTakesShortestPathAndClamps)
{
    const Quaternion a = Quaternion::Euler(0, 10, 0);
    const Quaternion b = Quaternion::Euler(0, 350, 0);
    // 10 -> 350 the short way passes 0, not 180.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Identity()));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 0.5f), Quaternion::Identity()));
    // Same rotation with a flipped sign is still a zero-length path.
    const Quaternion negB{-b.x, -b.y, -b.z, -b.w};
    // One of b and negB has a negative dot product with a, so these checks cover both sign cases.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, negB, 0.5f), Quaternion::Identity()));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 2.0f), b));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, -1.0f), a));
    EXPECT_TRUE(
        SameRotation(Quaternion::SlerpUnclamped(Quaternion::Identity(), Quaternion::Euler(0, 20, 0), 2.0f),
                     Quaternion::Euler(0, 40, 0)));
    // Constant angular rate.
    const Quaternion c = Quaternion::Euler(0, 120, 0);
    // A quarter of 120 is 30. A normalized linear blend would reach only about 27.8 here.
    EXPECT_NEAR(
        Quaternion::Angle(Quaternion::Identity(), Quaternion::Slerp(Quaternion::Identity(), c, 0.25f)), 30.0f,
        1e-3f);
    // Nearly equal inputs (the linear fallback) still give a unit result.
    const Quaternion tiny = Quaternion::Slerp(a, Quaternion::Euler(0, 10.0001f, 0), 0.5f);
    EXPECT_NEAR(Quaternion::Dot(tiny, tiny), 1.0f, 1e-6f);
}

// The expected angle is the smaller turn between a and b, from 0 to 180 degrees.
struct RotationAngleCase
{
    Quaternion a, b;
    float degrees;
};

TEST(Quaternion, AngleBetweenRotations)
{
    // A yaw of 270 counts as 90 the other way. For the 0.01 degree row the dot product differs
    // from 1 by about 4e-9, which float rounds away, so an angle taken from its arccosine alone
    // would be 0 and fail.
    const RotationAngleCase cases[] = {
        {Quaternion::Identity(), Quaternion::Identity(), 0.0f},
        {Quaternion::Identity(), Quaternion::Euler(0, 90, 0), 90.0f},
        {Quaternion::Identity(), Quaternion::Euler(0, 270, 0), 90.0f},
        {Quaternion::Identity(), Quaternion::Euler(180, 0, 0), 180.0f},
        {Quaternion::Euler(0, 45, 0), Quaternion{0, -0.38268343f, 0, -0.92387953f}, 0.0f}, // q and -q
        {Quaternion::Identity(), Quaternion::Euler(0, 0.01f, 0), 0.01f}, // small angles resolve
    };
    for (const auto& c : cases)
    {
        EXPECT_NEAR(Quaternion::Angle(c.a, c.b), c.degrees, 2e-4f);
    }
}

TEST(Quaternion, InverseUndoesAndRotateTowardsStepsByAtMostDelta)
{
    const Quaternion q = Quaternion::Euler(20, 70, -30);
    EXPECT_TRUE(SameRotation(Quaternion::Inverse(q) * q, Quaternion::Identity(), 1e-3f));
    EXPECT_TRUE(VecNear(Quaternion::Inverse(q) * (q * Vector3(1, 2, 3)), {1, 2, 3}, 1e-5f));

    const Quaternion from = Quaternion::Identity();
    const Quaternion to = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(from, to, 30.0f), Quaternion::Euler(0, 30, 0)));
    // The step of 300 exceeds the 90 degrees left, so the result stops at the target.
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(from, to, 300.0f), to));
    EXPECT_EQ(Quaternion::RotateTowards(to, to, 5.0f), to);
}

TEST(Quaternion, NormalizedIsUnitAndZeroGivesIdentity)
{
    const Quaternion q = Quaternion{1, 2, 3, 4}.Normalized();
    EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-6f);
    // Zero has no length to divide by, and the identity is expected in place of NaN.
    EXPECT_EQ(Quaternion(0, 0, 0, 0).Normalized(), Quaternion::Identity());
    EXPECT_EQ(Quaternion(), Quaternion::Identity());
}

} // namespace
} // namespace host
