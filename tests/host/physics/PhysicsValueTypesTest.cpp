// Friction curves, material combining and the layer matrix.

#include "host/physics/CollisionLayers.h"
#include "host/physics/PhysicsMaterial.h"
#include "host/physics/WheelFrictionCurve.h"

#include <gtest/gtest.h>

namespace host
{
namespace
{

TEST(WheelFrictionCurve, ShapeThroughExtremumAndAsymptote)
{
    // Peak 1.0 at slip 0.4, asymptote 0.5 from slip 0.8 on, stiffness 2: the expected values are
    // 1.0 * 2 = 2 and 0.5 * 2 = 1.
    const WheelFrictionCurve c{0.4f, 1.0f, 0.8f, 0.5f, 2.0f};
    EXPECT_FLOAT_EQ(c.Evaluate(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(0.4f), 2.0f);  // peak times stiffness
    EXPECT_FLOAT_EQ(c.Evaluate(-0.4f), 2.0f); // even in the slip
    EXPECT_FLOAT_EQ(c.Evaluate(0.8f), 1.0f);  // asymptote times stiffness
    EXPECT_FLOAT_EQ(c.Evaluate(5.0f), 1.0f);
    EXPECT_GT(c.Evaluate(0.2f), c.Evaluate(0.1f));  // rising below the peak
    // Both slips lie between the peak at 0.4 and the asymptote at 0.8.
    EXPECT_LT(c.Evaluate(0.6f), c.Evaluate(0.45f)); // falling towards the asymptote
}

TEST(WheelFrictionCurve, AllZeroAddsNoFriction)
{
    const WheelFrictionCurve none = WheelFrictionCurve::None();
    // The comparison is exact, so a NaN from dividing by a zero slip range would fail here as
    // well.
    for (float slip : {0.0f, 0.1f, 1.0f, 100.0f, -3.0f})
        EXPECT_EQ(none.Evaluate(slip), 0.0f) << slip;
}

struct CombineCase
{
    PhysicsMaterialCombine a;
    PhysicsMaterialCombine b;
    // Average gives 0.5, Minimum 0.2, Multiply 0.16 and Maximum 0.8, so the number alone tells
    // which rule was applied.
    float expected; // for values 0.2 and 0.8
};

class MaterialCombine : public ::testing::TestWithParam<CombineCase>
{
};

TEST_P(MaterialCombine, HigherRuleWins)
{
    const CombineCase& c = GetParam();
    EXPECT_NEAR(PhysicsMaterial::Combine(0.2f, c.a, 0.8f, c.b), c.expected, 1e-6f);
    // The same pair with the sides swapped: the result must not depend on which collider comes
    // first.
    EXPECT_NEAR(PhysicsMaterial::Combine(0.8f, c.b, 0.2f, c.a), c.expected, 1e-6f);
}

// The rows after the first pair neighbouring rules and so fix the precedence Average, Minimum,
// Multiply, Maximum, lowest first. In the third row 0.16 shows that Multiply beat Minimum, which
// would give 0.2.
INSTANTIATE_TEST_SUITE_P(
    Rules, MaterialCombine,
    ::testing::Values(CombineCase{PhysicsMaterialCombine::Average, PhysicsMaterialCombine::Average, 0.5f},
                      CombineCase{PhysicsMaterialCombine::Average, PhysicsMaterialCombine::Minimum, 0.2f},
                      CombineCase{PhysicsMaterialCombine::Minimum, PhysicsMaterialCombine::Multiply, 0.16f},
                      CombineCase{PhysicsMaterialCombine::Multiply, PhysicsMaterialCombine::Maximum, 0.8f}));

TEST(PhysicsMaterial, MaterialsCompareByIdentity)
{
    const PhysicsMaterialRef a = std::make_shared<PhysicsMaterial>();
    const PhysicsMaterialRef b = std::make_shared<PhysicsMaterial>();
    // Comparing shared pointers compares addresses, not the materials' contents.
    EXPECT_NE(a, b); // equal values, different grounds
    const PhysicsMaterialRef alias = a;
    EXPECT_EQ(a, alias);
}

TEST(CollisionMatrix, IgnoringIsSymmetricAndReversible)
{
    CollisionMatrix m;
    EXPECT_FALSE(m.GetIgnoreLayerCollision(3, 11));
    m.IgnoreLayerCollision(3, 11);
    EXPECT_TRUE(m.GetIgnoreLayerCollision(3, 11));
    EXPECT_TRUE(m.GetIgnoreLayerCollision(11, 3));
    EXPECT_FALSE(m.GetIgnoreLayerCollision(3, 3));
    EXPECT_FALSE(MaskContains(m.CollisionMaskOf(3), 11));
    // Undone with the layers in the opposite order from the call that set it, so both directions
    // must be cleared together.
    m.IgnoreLayerCollision(11, 3, false);
    EXPECT_FALSE(m.GetIgnoreLayerCollision(3, 11));
    // Out-of-range layers never collide and cannot be changed.
    m.IgnoreLayerCollision(-1, 40);
    // Out-of-range layers read as ignored; 32 is the first value past the last layer, 31.
    EXPECT_TRUE(m.GetIgnoreLayerCollision(-1, 0));
    EXPECT_TRUE(m.GetIgnoreLayerCollision(32, 0));
}

TEST(CollisionLayers, DefaultQueryMaskLeavesOutIgnoreRaycast)
{
    EXPECT_FALSE(MaskContains(kDefaultRaycastLayers, kIgnoreRaycastLayer));
    // Includes 0 and 31, the lowest and highest bits of the mask.
    for (int layer : {0, 1, 3, 11, 31})
        EXPECT_TRUE(MaskContains(kDefaultRaycastLayers, layer)) << layer;
}

} // namespace
} // namespace host
