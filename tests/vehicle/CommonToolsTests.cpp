// Table tests of the bias curve and the logarithmic squash of CommonTools.

#include "vehicle/CommonTools.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Kestrel
{
namespace
{

struct BiasCase
{
    float x;
    float bias;
    float expected;
};

class BiasRawTest : public ::testing::TestWithParam<BiasCase>
{
};

// The curve is x raised to -log2(bias), with fixed ends: 0 for x or bias at or below 0, and 1 for
// either at or above 1. The table covers both sides of each end as well as the curved middle.
TEST_P(BiasRawTest, MatchesTheCurve)
{
    const BiasCase c = GetParam();
    EXPECT_NEAR(CommonTools::BiasRaw(c.x, c.bias), c.expected, 1e-6f) << "x=" << c.x << " b=" << c.bias;
    // The cached form gives the same values whether the cache is cold or warm.
    BiasLerpContext context;
    EXPECT_NEAR(CommonTools::BiasWithContext(c.x, c.bias, context), c.expected, 1e-6f);
    EXPECT_NEAR(CommonTools::BiasWithContext(c.x, c.bias, context), c.expected, 1e-6f);
}

// At x = 0.5 the curve returns the bias itself, since 0.5 ^ (-log2 b) = b; at bias 0.5 the
// exponent is 1 and x comes back unchanged.
INSTANTIATE_TEST_SUITE_P(Values, BiasRawTest,
                         ::testing::Values(BiasCase{-0.5f, 0.3f, 0.0f}, BiasCase{0.0f, 0.3f, 0.0f},
                                           BiasCase{1.0f, 0.3f, 1.0f}, BiasCase{1.5f, 0.3f, 1.0f},
                                           BiasCase{0.4f, 0.0f, 0.0f}, BiasCase{0.4f, -1.0f, 0.0f},
                                           BiasCase{0.4f, 1.0f, 1.0f}, BiasCase{0.4f, 2.0f, 1.0f},
                                           BiasCase{0.4f, 0.5f, 0.4f}, BiasCase{0.5f, 0.25f, 0.25f},
                                           BiasCase{0.5f, 0.8f, 0.8f},
                                           // 0.25 ^ (-log2 0.25) = 0.25 ^ 2
                                           BiasCase{0.25f, 0.25f, 0.0625f},
                                           // 0.25 ^ (-log2 0.7) = 0.25 ^ 0.514573
                                           BiasCase{0.25f, 0.7f, 0.4900f}));

TEST(BiasWithContext, CachesTheExponentOnlyForCurvedBiases)
{
    BiasLerpContext context;
    // The starting value of -1 lies outside the curved biases between 0 and 1, so a fresh context
    // cannot be mistaken for a filled one.
    EXPECT_EQ(context.lastBias, -1.0f);
    CommonTools::BiasWithContext(0.3f, 0.5f, context);
    EXPECT_EQ(context.lastBias, -1.0f) << "0.5 is the straight line, nothing to cache";
    CommonTools::BiasWithContext(0.3f, 0.25f, context);
    EXPECT_EQ(context.lastBias, 0.25f);
    // The cached exponent for 0.25 is -log2(0.25) = 2.
    EXPECT_FLOAT_EQ(context.lastExponent, 2.0f);
    // The end rules still come first with a warm cache.
    EXPECT_EQ(CommonTools::BiasWithContext(0.0f, 0.25f, context), 0.0f);
    EXPECT_EQ(CommonTools::BiasWithContext(1.0f, 0.25f, context), 1.0f);
    // Changing the bias refreshes the cache.
    EXPECT_NEAR(CommonTools::BiasWithContext(0.5f, 0.125f, context), 0.125f, 1e-6f);
    // -log2(0.125) = 3, and 0.5 ^ 3 = 0.125 confirms the value above; a stale exponent of 2 would
    // have given 0.25.
    EXPECT_FLOAT_EQ(context.lastExponent, 3.0f);
}

TEST(BiasedLerp, PassesThroughBiasAtOneHalfAndIsIdentityAtBiasOneHalf)
{
    for (float b : {0.01f, 0.1f, 0.25f, 0.4f, 0.5f, 0.6f, 0.8f, 0.99f})
    {
        EXPECT_NEAR(CommonTools::BiasedLerp(0.5f, b), b, 1e-6f) << b;
        BiasLerpContext context;
        EXPECT_NEAR(CommonTools::BiasedLerp(0.5f, b, context), b, 1e-6f) << b;
    }
    // With bias 0.5 negative inputs must come back unchanged too, which the raw curve would turn
    // into 0.
    for (float x : {-1.0f, -0.7f, -0.2f, 0.0f, 0.1f, 0.5f, 0.9f, 1.0f})
        EXPECT_NEAR(CommonTools::BiasedLerp(x, 0.5f), x, 1e-6f) << x;
}

TEST(BiasedLerp, IsOddAndMirrorsAboveOneHalf)
{
    struct Case
    {
        float x, bias, expected;
    };
    // Worked through for x = 0.75 and bias 0.75: 1 - raw(0.25, 0.25) = 1 - 0.25 ^ 2 = 0.9375. A
    // negative x takes the result for |x| and gets its sign back.
    const Case cases[] = {
        {0.25f, 0.25f, 0.0625f},        // below 0.5: the raw curve
        {-0.25f, 0.25f, -0.0625f},      // odd symmetry
        {0.75f, 0.75f, 1.0f - 0.0625f}, // above 0.5: 1 - raw(1 - x, 1 - b)
        {-0.75f, 0.75f, -(1.0f - 0.0625f)},
        {2.0f, 0.3f, 1.0f}, // |x| past 1 saturates
        {-2.0f, 0.9f, -1.0f},
        {0.0f, 0.9f, 0.0f},
    };
    // Each case goes through the plain and the cached overload, with a fresh context so that no
    // exponent carries over.
    for (const Case& c : cases)
    {
        EXPECT_NEAR(CommonTools::BiasedLerp(c.x, c.bias), c.expected, 1e-6f) << c.x << " " << c.bias;
        BiasLerpContext context;
        EXPECT_NEAR(CommonTools::BiasedLerp(c.x, c.bias, context), c.expected, 1e-6f);
    }
}

// The expected values follow sign(x) * ln(1 + |x|): -0.5 gives -ln(1.5), about -0.405. Adding 1
// inside the logarithm makes 0 map to 0.
TEST(Lin2Log, SquashesFloatsKeepingTheSign)
{
    struct Case
    {
        float x, expected;
    };
    const Case cases[] = {{0.0f, 0.0f},
                          {1.0f, std::log(2.0f)},
                          {-1.0f, -std::log(2.0f)},
                          {9.0f, std::log(10.0f)},
                          {-0.5f, -std::log(1.5f)}};
    for (const Case& c : cases)
        EXPECT_NEAR(CommonTools::Lin2Log(c.x), c.expected, 1e-6f) << c.x;
}

TEST(Lin2Log, LimitsAVectorsLengthButKeepsItsDirection)
{
    const host::Vector3 v{3.0f, 0.0f, 4.0f}; // length 5
    const host::Vector3 squashed = CommonTools::Lin2Log(v);
    // The length 5 becomes ln(6), about 1.79, while x / z stays 3 / 4, which shows that all
    // components are scaled by one factor.
    EXPECT_NEAR(squashed.Magnitude(), std::log(6.0f), 1e-5f);
    EXPECT_NEAR(squashed.x / squashed.z, 0.75f, 1e-5f);
    // A zero vector has no direction to keep, so it must come back as exactly zero and not as the
    // result of dividing by its length.
    EXPECT_EQ(CommonTools::Lin2Log(host::Vector3::Zero()), host::Vector3::Zero());
    // Short vectors are never lengthened (ln(1 + s) < s).
    const host::Vector3 small{0.0f, 0.01f, 0.0f};
    // For the length 0.01 the squash gives ln(1.01), about 0.00995, just under the input.
    EXPECT_LE(CommonTools::Lin2Log(small).Magnitude(), small.Magnitude());
}

} // namespace
} // namespace Kestrel
