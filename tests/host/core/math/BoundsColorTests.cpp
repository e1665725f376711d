/*
 * Checks axis-aligned boxes and colours against values worked out by hand. The box tests grow one
 * box step by step, so each expectation rests on the calls before it, and then try containment and
 * overlap at the edges. The colour tests cover parsing of hex text, blending and arithmetic.
 */
#include "MathExpect.h"
#include "host/core/math/Bounds.h"
#include "host/core/math/Color.h"

#include <gtest/gtest.h>

namespace host
{
namespace
{

TEST(Bounds, MinMaxSizeAndGrowth)
{
    // Built from centre and half sizes: 1 ± 1, 2 ± 1 and 3 ± 1 give the corners (0, 1, 2) and (2,
    // 3, 4).
    Bounds b{{1, 2, 3}, {1, 1, 1}};
    EXPECT_EQ(b.Min(), Vector3(0, 1, 2));
    EXPECT_EQ(b.Max(), Vector3(2, 3, 4));
    EXPECT_EQ(b.Size(), Vector3(2, 2, 2));
    // Only x lies outside the box, so only the maximum x moves, from 2 to 5.
    b.Encapsulate(Vector3{5, 2, 3});
    EXPECT_EQ(b.Min(), Vector3(0, 1, 2));
    EXPECT_EQ(b.Max(), Vector3(5, 3, 4));
    b.Encapsulate(Bounds::FromMinMax({-1, -1, -1}, {0, 0, 0}));
    EXPECT_EQ(b.Min(), Vector3(-1, -1, -1));
    // The amount is added to the full size, so each face moves out by 1, not 2.
    b.Expand(2.0f);
    EXPECT_EQ(b.Min(), Vector3(-2, -2, -2));
    EXPECT_EQ(b.Max(), Vector3(6, 4, 5));
    EXPECT_EQ(Bounds::FromCenterSize({0, 0, 0}, {2, 4, 6}).extents, Vector3(1, 2, 3));
}

TEST(Bounds, ContainsAndIntersectsCountTouching)
{
    const Bounds box = Bounds::FromMinMax({0, 0, 0}, {1, 1, 1});
    // Points on a corner or a face count as inside.
    const std::pair<Vector3, bool> points[] = {
        {{0.5f, 0.5f, 0.5f}, true},    {{1, 1, 1}, true}, {{0, 0.5f, 1}, true}, {{1.01f, 0.5f, 0.5f}, false},
        {{0.5f, -0.01f, 0.5f}, false},
    };
    for (const auto& [p, inside] : points)
    {
        EXPECT_EQ(box.Contains(p), inside) << p.x << " " << p.y << " " << p.z;
    }
    const std::pair<Bounds, bool> others[] = {
        {Bounds::FromMinMax({0.5f, 0.5f, 0.5f}, {2, 2, 2}), true},
        {Bounds::FromMinMax({1, 0, 0}, {2, 1, 1}), true}, // shared face
        {Bounds::FromMinMax({1.1f, 0, 0}, {2, 1, 1}), false},
        {Bounds::FromMinMax({0, 0, 2}, {1, 1, 3}), false},
        {Bounds::FromMinMax({-1, -1, -1}, {3, 3, 3}), true}, // encloses
    };
    for (const auto& [other, hit] : others)
    {
        EXPECT_EQ(box.Intersects(other), hit);
        // The result must not depend on which box is asked.
        EXPECT_EQ(other.Intersects(box), hit);
    }
    // Each axis is clamped on its own: 3 becomes 1, 0.5 stays and -2 becomes 0.
    EXPECT_EQ(box.ClosestPoint({3, 0.5f, -2}), Vector3(1, 0.5f, 0));
    // The point is 2 beyond the face at x = 1, and 2 squared is 4.
    EXPECT_EQ(box.SqrDistance({3, 0.5f, 0.5f}), 4.0f);
}

// The colour is compared only when valid is true.
struct HexCase
{
    const char* text;
    bool valid;
    Color color;
};

TEST(Color, FromHex)
{
    // Each digit pair is divided by 255: 33 is 51 / 255 = 0.2, and 80 is 128 / 255. Six digits
    // give alpha 1. A missing #, a wrong digit count or a trailing space is refused.
    const HexCase cases[] = {
        {"#FF0000", true, {1, 0, 0, 1}},
        {"#00ff0080", true, {0, 1, 0, 128.0f / 255.0f}},
        {"#000000", true, {0, 0, 0, 1}},
        {"#FFFFFF00", true, {1, 1, 1, 0}},
        {"#3366cc", true, {0.2f, 0.4f, 0.8f, 1}},
        {"FF0000", false, {}},
        {"#FF000", false, {}},
        {"#FF00000", false, {}},
        {"#GG0000", false, {}},
        {"", false, {}},
        {"#", false, {}},
        {"#FF0000 ", false, {}},
    };
    for (const auto& c : cases)
    {
        const std::optional<Color> parsed = Color::FromHex(c.text);
        ASSERT_EQ(parsed.has_value(), c.valid) << c.text;
        if (parsed)
        {
            EXPECT_FLOAT_EQ(parsed->r, c.color.r) << c.text;
            EXPECT_FLOAT_EQ(parsed->g, c.color.g) << c.text;
            EXPECT_FLOAT_EQ(parsed->b, c.color.b) << c.text;
            EXPECT_FLOAT_EQ(parsed->a, c.color.a) << c.text;
        }
    }
}

TEST(Color, LerpClampsAndArithmetic)
{
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 0.5f), (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 3.0f), Color::White());
    EXPECT_EQ(Color::Lerp(Color::Red(), Color::Clear(), -1.0f), Color::Red());
    // Sums are not clamped, and alpha is added like the other channels: 1 + 1 = 2.
    EXPECT_EQ(Color::Red() + Color::Green(), (Color{1, 1, 0, 2}));
    EXPECT_EQ(Color::White() * 0.5f, (Color{0.5f, 0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(Color{}.a, 1.0f);
    EXPECT_EQ(Color::Clear().a, 0.0f);
}

} // namespace
} // namespace host
