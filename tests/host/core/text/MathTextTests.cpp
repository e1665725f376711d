/*
 * Checks that vectors, quaternions and colours print their components as default float text, so
 * whole values have no decimals and 1e7f becomes 1E+07.
 */
#include "host/core/text/MathText.h"

#include <gtest/gtest.h>

namespace host
{
namespace
{

TEST(MathText, TuplesUseTheDefaultFloatText)
{
    EXPECT_EQ(ToString(Vector2(1, -0.5f)), "(1, -0.5)");
    EXPECT_EQ(ToString(Vector3(1, 2.5f, -3)), "(1, 2.5, -3)");
    EXPECT_EQ(ToString(Vector4(0, 0, 0, 1e7f)), "(0, 0, 0, 1E+07)");
    EXPECT_EQ(ToString(Quaternion::Identity()), "(0, 0, 0, 1)");
    EXPECT_EQ(ToString(Color{1, 0.5f, 0, 1}), "RGBA(1, 0.5, 0, 1)");
}

} // namespace
} // namespace host
