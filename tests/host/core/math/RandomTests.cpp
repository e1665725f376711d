/*
 * Checks that the generator repeats exactly for a given seed and that its floats, integers,
 * directions and rotations stay in range and spread evenly. Every local generator has a fixed
 * seed, so the statistical limits give the same outcome on each run as long as the sequence and
 * the draws built on it stay the same. Changing how many words a draw consumes shifts all later
 * values in these tests.
 */
#include "MathExpect.h"
#include "host/core/math/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace host
{
namespace
{

TEST(Random, SameSeedSameSequence)
{
    Random a(42);
    Random b(42);
    Random c(43);
    int differences = 0;
    for (int i = 0; i < 1000; ++i)
    {
        const std::uint32_t va = a.NextUInt();
        ASSERT_EQ(va, b.NextUInt());
        differences += va != c.NextUInt() ? 1 : 0;
    }
    // Different seeds may coincide at a few steps by chance, so up to nine equal words in 1000 are
    // tolerated.
    EXPECT_GT(differences, 990);
    // After 1000 draws, reseeding must discard the old state completely and match a fresh
    // generator.
    a.SetSeed(42);
    Random fresh(42);
    EXPECT_EQ(a.Value(), fresh.Value());
    EXPECT_EQ(Random().NextUInt(), Random(Random::kDefaultSeed).NextUInt());
}

TEST(Random, SequenceIsFixedAcrossPlatforms)
{
    // Golden words, worked out independently from the published xoshiro128** and SplitMix64
    // algorithms: replays and ghost runs depend on these never changing.
    const std::pair<std::uint64_t, std::array<std::uint32_t, 4>> goldens[] = {
        {0, {0xdec9045du, 0x9a089d75u, 0xab77d362u, 0xc3e16405u}},
        {42, {0x69e85a2au, 0xf843fad0u, 0x0105185fu, 0x8a1f1ea6u}},
    };
    for (const auto& [seed, words] : goldens)
    {
        Random r(seed);
        // The words are the first four outputs in order, so each call must advance the state
        // exactly once.
        for (const std::uint32_t w : words)
        {
            EXPECT_EQ(r.NextUInt(), w) << "seed " << seed;
        }
    }
}

TEST(Random, FloatRangesIncludeTheirEnds)
{
    Random r(7);
    // The extremes start at the opposite ends so that the draws have to pull them apart.
    float lo = 1.0f;
    float hi = 0.0f;
    for (int i = 0; i < 100000; ++i)
    {
        const float v = r.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        const float ranged = r.Range(-3.0f, 5.0f);
        ASSERT_GE(ranged, -3.0f);
        ASSERT_LE(ranged, 5.0f);
    }
    // About 100 of the 100000 draws should fall within 1e-3 of each end. The end values themselves
    // need not turn up.
    EXPECT_LT(lo, 1e-3f);
    EXPECT_GT(hi, 1.0f - 1e-3f);
    EXPECT_EQ(r.Range(2.0f, 2.0f), 2.0f);
    // Reversed bounds are accepted and still span the same interval.
    const float reversed = r.Range(5.0f, -5.0f);
    EXPECT_GE(reversed, -5.0f);
    EXPECT_LE(reversed, 5.0f);
}

struct IntRangeCase
{
    int min, maxExclusive;
};

TEST(Random, IntRangeExcludesMaxAndCoversEveryValue)
{
    // The last row starts at the lowest int, written as a subtraction because 2147483648 does not
    // fit an int literal. It holds six values.
    const IntRangeCase cases[] = {{0, 1}, {0, 6}, {-3, 3}, {10, 17}, {-2147483647 - 1, -2147483647 + 5}};
    Random r(99);
    for (const auto& c : cases)
    {
        std::vector<int> counts(static_cast<std::size_t>(c.maxExclusive - c.min), 0);
        for (int i = 0; i < 6000; ++i)
        {
            const int v = r.Range(c.min, c.maxExclusive);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.maxExclusive);
            ++counts[static_cast<std::size_t>(v - c.min)];
        }
        for (const int n : counts)
        {
            // Uniform within a generous band (expected 6000 / size).
            const double expected = 6000.0 / static_cast<double>(counts.size());
            // With six values about 1000 hits are expected each, so 801 to 1199 pass. A value
            // never drawn fails here too.
            EXPECT_GT(n, expected * 0.8);
            EXPECT_LT(n, expected * 1.2);
        }
    }
    // An empty or reversed integer range returns min.
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 2), 5);
    // The widest span works without overflow.
    const int wide = r.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_LT(wide, std::numeric_limits<int>::max());
}

TEST(Random, GeometricDrawsStayInShape)
{
    Random r(5);
    Vector3 sumOn;
    for (int i = 0; i < 20000; ++i)
    {
        ASSERT_LE(r.InsideUnitSphere().SqrMagnitude(), 1.0f);
        ASSERT_LE(r.InsideUnitCircle().SqrMagnitude(), 1.0f);
        const Vector3 on = r.OnUnitSphere();
        ASSERT_NEAR(on.Magnitude(), 1.0f, 1e-5f);
        sumOn += on;
        const Quaternion q = r.Rotation();
        ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    }
    // No favoured direction: the mean of unit directions is near zero.
    EXPECT_LT((sumOn / 20000.0f).Magnitude(), 0.03f);
}

TEST(Random, RotationsAreUniform)
{
    // For uniform rotations, the rotated forward is uniform on the sphere: each axis component has
    // mean 0 and mean square 1/3.
    Random r(11);
    // Both sums rely on a default Vector3 being zero.
    Vector3 sum;
    Vector3 sumSq;
    const int n = 20000;
    for (int i = 0; i < n; ++i)
    {
        const Vector3 f = r.Rotation() * Vector3::Forward();
        sum += f;
        sumSq += Vector3::Scale(f, f);
    }
    EXPECT_LT((sum / static_cast<float>(n)).Magnitude(), 0.03f);
    for (int i = 0; i < 3; ++i)
    {
        // The squares of a unit vector add up to 1, so an even spread gives each axis a third.
        // Directions bunched at two opposite poles would pass the mean check but fail this one.
        EXPECT_NEAR(sumSq[i] / static_cast<float>(n), 1.0f / 3.0f, 0.02f);
    }
}

TEST(Random, GlobalSourceIsReseedable)
{
    // This changes the shared generator and does not restore it, so other code must not count on
    // its earlier state.
    SetGlobalSeed(2024);
    const float first = GlobalRandom().Value();
    SetGlobalSeed(2024);
    EXPECT_EQ(GlobalRandom().Value(), first);
    EXPECT_EQ(&GlobalRandom(), &GlobalRandom());
}

} // namespace
} // namespace host
