/*
 * Checks vector arithmetic, products, angles, projections and interpolation with small numbers
 * that can be worked out by hand. Exact equality is used where float gives the result without
 * rounding or where an input must come back untouched, and VecNear or a tolerance mostly where
 * roots, divisions or trigonometry round. Zero, tiny, parallel and opposite vectors appear
 * throughout, because they have no usable direction or no unique axis.
 */
#include "MathExpect.h"
#include "host/core/math/Vector2.h"
#include "host/core/math/Vector3.h"
#include "host/core/math/Vector4.h"

#include <gtest/gtest.h>

namespace host
{
namespace
{

using test::VecNear;

TEST(Vector3, CrossFollowsLeftHandedAxes)
{
    // The three cyclic orders are covered. Swapping the operands of any one would negate its
    // result.
    EXPECT_EQ(Vector3::Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward());
    EXPECT_EQ(Vector3::Cross(Vector3::Up(), Vector3::Forward()), Vector3::Right());
    EXPECT_EQ(Vector3::Cross(Vector3::Forward(), Vector3::Right()), Vector3::Up());
}

TEST(Vector3, ArithmeticAndIndexing)
{
    Vector3 v{1.0f, 2.0f, 3.0f};
    EXPECT_EQ(v + Vector3(1, 1, 1), Vector3(2, 3, 4));
    EXPECT_EQ(v - Vector3(1, 1, 1), Vector3(0, 1, 2));
    EXPECT_EQ(2.0f * v, v * 2.0f);
    EXPECT_EQ(v / 2.0f, Vector3(0.5f, 1.0f, 1.5f));
    EXPECT_EQ(-v, Vector3(-1, -2, -3));
    v[1] = 7.0f;
    EXPECT_EQ(v[0], 1.0f);
    EXPECT_EQ(v[1], 7.0f);
    EXPECT_EQ(v[2], 3.0f);
    v *= 2.0f;
    v -= Vector3(2, 0, 0);
    // After v[1] = 7 the vector is (1, 7, 3). Doubling gives (2, 14, 6), and the subtraction
    // leaves (0, 14, 6).
    EXPECT_EQ(v, Vector3(0, 14, 6));
    // Equality has no tolerance wide enough to hide a difference of 1e-4.
    EXPECT_NE(v, Vector3(0, 14, 6.0001f));
    EXPECT_EQ(Vector3::Scale(Vector3(1, 2, 3), Vector3(4, 5, 6)), Vector3(4, 10, 18));
}

struct NormaliseCase
{
    Vector3 v;
    Vector3 expected;
};

TEST(Vector3, NormalisingBelowThresholdGivesZero)
{
    // The cut-off lies between 0.9e-5 and 2e-5 and applies to the length, not to single
    // components: three components of 1e-6 make a length of about 1.7e-6, which gives zero.
    const NormaliseCase cases[] = {
        {{3, 0, 4}, {0.6f, 0, 0.8f}},       {{0, 0, 0}, {0, 0, 0}},
        {{0.9e-5f, 0, 0}, {0, 0, 0}},       {{0, 0, 2e-5f}, {0, 0, 1}},
        {{1e-6f, 1e-6f, 1e-6f}, {0, 0, 0}},
    };
    for (const auto& c : cases)
    {
        EXPECT_TRUE(VecNear(c.v.Normalized(), c.expected));
        Vector3 copy = c.v;
        copy.Normalize();
        // The in-place form must agree exactly with the copying form, below the cut-off as well.
        EXPECT_EQ(copy, c.v.Normalized());
    }
    EXPECT_EQ(Vector2(0.5e-5f, 0).Normalized(), Vector2::Zero());
    EXPECT_EQ(Vector4(0, 0, 0, 0.5e-5f).Normalized(), Vector4::Zero());
}

struct AngleCase
{
    Vector3 a, b;
    float angle;
};

TEST(Vector3, AngleIsUnsignedAndZeroForTinyVectors)
{
    // A zero or tiny vector has no direction, so its angle is defined as 0. In the last row the
    // cosine is only 5e-7 below 1, and float rounding of it could shift an arccosine by more than
    // the tolerance below.
    const AngleCase cases[] = {
        {Vector3::Forward(), Vector3::Right(), 90.0f}, {Vector3::Forward(), Vector3::Back(), 180.0f},
        {Vector3::Forward(), {0, 0, 5}, 0.0f},         {{1, 1, 0}, {1, 0, 0}, 45.0f},
        {Vector3::Zero(), Vector3::Up(), 0.0f},        {{1e-6f, 0, 0}, Vector3::Up(), 0.0f},
        {{1, 0, 0}, {1, 1e-3f, 0}, 0.0572958f}, // small angles stay accurate
    };
    for (const auto& c : cases)
    {
        EXPECT_NEAR(Vector3::Angle(c.a, c.b), c.angle, 1e-4f);
        // Swapping the arguments must not change an unsigned angle.
        EXPECT_NEAR(Vector3::Angle(c.b, c.a), c.angle, 1e-4f);
    }
}

TEST(Vector3, SignedAngleTakesSignFromAxis)
{
    // Forward to right turns positively about up (left-handed).
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::Forward(), Vector3::Right(), Vector3::Up()), 90.0f, 1e-4f);
    // Swapping the vectors or reversing the axis each flips the sign.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::Right(), Vector3::Forward(), Vector3::Up()), -90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::Forward(), Vector3::Right(), Vector3::Down()), -90.0f, 1e-4f);
}

TEST(Vector3, ProjectionsAndReflection)
{
    const Vector3 v{3, 4, 5};
    // The axis need not be unit: the dot product 8 over the squared length 4 gives 2, and 2 * (0,
    // 2, 0) is (0, 4, 0).
    EXPECT_TRUE(VecNear(Vector3::Project(v, {0, 2, 0}), {0, 4, 0}));
    EXPECT_TRUE(VecNear(Vector3::ProjectOnPlane(v, {0, 2, 0}), {3, 0, 5}));
    EXPECT_EQ(Vector3::Project(v, Vector3::Zero()), Vector3::Zero());
    // A zero normal defines no plane, so nothing is removed from v.
    EXPECT_EQ(Vector3::ProjectOnPlane(v, Vector3::Zero()), v);
    EXPECT_TRUE(VecNear(Vector3::Reflect({1, -1, 0}, Vector3::Up()), {1, 1, 0}));
}

TEST(Vector3, MoveTowardsAndClampMagnitude)
{
    EXPECT_TRUE(VecNear(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3), {3, 0, 0}));
    // The distance is sqrt(1 + 4 + 4) = 3, equal to the step, so the target is returned exactly.
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {1, 2, 2}, 3), Vector3(1, 2, 2));
    EXPECT_EQ(Vector3::MoveTowards({1, 1, 1}, {1, 1, 1}, 0), Vector3(1, 1, 1));
    // The length is 50, so scaling to 5 multiplies by 0.1. The next vector has length 5, under its
    // limit of 6, and is untouched.
    EXPECT_TRUE(VecNear(Vector3::ClampMagnitude({0, 30, 40}, 5), {0, 3, 4}));
    EXPECT_EQ(Vector3::ClampMagnitude({0, 3, 4}, 6), Vector3(0, 3, 4));
}

TEST(Vector3, LerpClampsAndMinMax)
{
    // A factor outside 0 to 1 is clamped to the nearer end, while the unclamped form extrapolates.
    EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {10, 20, 30}, 2.0f), Vector3(10, 20, 30));
    EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {10, 20, 30}, -1.0f), Vector3(0, 0, 0));
    EXPECT_EQ(Vector3::LerpUnclamped({0, 0, 0}, {10, 20, 30}, 2.0f), Vector3(20, 40, 60));
    EXPECT_EQ(Vector3::Min({1, 5, 3}, {4, 2, 6}), Vector3(1, 2, 3));
    EXPECT_EQ(Vector3::Max({1, 5, 3}, {4, 2, 6}), Vector3(4, 5, 6));
    EXPECT_EQ(Vector2::Lerp({0, 0}, {2, 4}, 5.0f), Vector2(2, 4));
}

TEST(Vector3, SlerpTurnsDirectionAndLerpsLength)
{
    // Halfway, the direction has turned 45 degrees and the length is midway between 1 and 3, hence
    // 2.
    EXPECT_TRUE(VecNear(Vector3::Slerp(Vector3::Forward(), Vector3::Right() * 3.0f, 0.5f),
                        Vector3(1, 0, 1).Normalized() * 2.0f));
    EXPECT_TRUE(VecNear(Vector3::Slerp(Vector3::Forward(), Vector3::Right(), 2.0f), Vector3::Right()));
    EXPECT_TRUE(VecNear(Vector3::Slerp({0, 0, 2}, {0, 0, 4}, 0.5f), {0, 0, 3}));
    // Opposite vectors still turn (through some perpendicular) instead of collapsing to zero.
    const Vector3 half = Vector3::Slerp(Vector3::Forward(), Vector3::Back(), 0.5f);
    // The turning axis is free for opposite vectors, so the check asks only for unit length and a
    // right angle to the start.
    EXPECT_NEAR(half.Magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Dot(half, Vector3::Forward()), 0.0f, 1e-5f);
    // Zero has no direction to turn from, so the result is the plain linear midpoint.
    EXPECT_TRUE(VecNear(Vector3::Slerp(Vector3::Zero(), {0, 2, 0}, 0.5f), {0, 1, 0}));
}

TEST(Vector2, BasicsMatchVector3Rules)
{
    Vector2 v{3, 4};
    EXPECT_FLOAT_EQ(v.Magnitude(), 5.0f);
    EXPECT_EQ(v.SqrMagnitude(), 25.0f);
    EXPECT_FLOAT_EQ(Vector2::Distance(v, Vector2::Zero()), 5.0f);
    EXPECT_EQ(Vector2::Dot(v, Vector2::Right()), 3.0f);
    v += Vector2::One();
    v /= 2.0f;
    // (3 + 1) / 2 is 2 and (4 + 1) / 2 is 2.5.
    EXPECT_EQ(v, Vector2(2, 2.5f));
    EXPECT_EQ(Vector2::MoveTowards({0, 0}, {0, 10}, 4), Vector2(0, 4));
}

TEST(Vector4, Arithmetic)
{
    const Vector4 a{1, 2, 3, 4};
    EXPECT_EQ(a + a, a * 2.0f);
    EXPECT_EQ(Vector4::Dot(a, a), 30.0f);
    EXPECT_EQ(Vector4(Vector3(1, 2, 3), 1).Xyz(), Vector3(1, 2, 3));
    EXPECT_EQ(Vector4::Lerp(Vector4::Zero(), a, 0.5f), Vector4(0.5f, 1, 1.5f, 2));
}

} // namespace
} // namespace host
