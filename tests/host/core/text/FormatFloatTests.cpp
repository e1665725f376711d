/*
 * Checks how floats and doubles are turned into text with 7 and 15 significant digits, and that
 * float text parses back to nearly the same number. The expected strings pin down rounding,
 * dropped trailing zeros, the switch to exponent form and the spelling of special values.
 */
#include "host/core/text/TextFormat.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

namespace host
{
namespace
{

struct FloatCase
{
    float value;
    const char* text;
};

TEST(FormatFloat, GeneralFormWithSevenDigits)
{
    // Plain notation lasts while the integer part fits in seven digits, so 1234567 stays plain and
    // 1e7 becomes "1E+07". At the small end 0.0001 is still plain and 0.00001 is not. Negative
    // zero loses its sign.
    const FloatCase cases[] = {
        {3.0f, "3"},
        {0.5f, "0.5"},
        {-1.25f, "-1.25"},
        {0.1f, "0.1"},
        {1.0f / 3.0f, "0.3333333"},
        {3.14159265f, "3.141593"},
        {100.0f, "100"},
        {1234567.0f, "1234567"},
        {12345678.0f, "1.234568E+07"},
        {1e7f, "1E+07"},
        {-2.5e9f, "-2.5E+09"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {1.5e-6f, "1.5E-06"},
        {0.99999994f, "0.9999999"},
        {1.3f, "1.3"}, // 1.29999995...: the rounding carries through the nines
        {999999.94f, "999999.9"},
        {FLT_MAX, "3.402823E+38"},
        {std::numeric_limits<float>::denorm_min(), "1.401298E-45"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(FormatFloat(c.value), c.text);
    }
}

TEST(FormatFloat, DoublesUseFifteenDigits)
{
    EXPECT_EQ(FormatDouble(0.1), "0.1");
    EXPECT_EQ(FormatDouble(1.0 / 3.0), "0.333333333333333");
    EXPECT_EQ(FormatDouble(123456789012345.0), "123456789012345");
    // This value needs 16 integer digits, one more than the limit, so it switches to exponent
    // form.
    EXPECT_EQ(FormatDouble(1e15), "1E+15");
    EXPECT_EQ(FormatDouble(-1e-300), "-1E-300");
    EXPECT_EQ(FormatDouble(1700000000.5), "1700000000.5");
}

TEST(FormatFloat, TextParsesBackToNearlyTheSameValue)
{
    const float values[] = {3.0f, -0.001234f, 123.456f, 1e-20f, 6.02e23f, 0.3f, -7777777.0f};
    for (const float v : values)
    {
        float parsed = 0.0f;
        ASSERT_TRUE(ParseFloat(FormatFloat(v), parsed)) << FormatFloat(v);
        // Seven digits cannot identify every float, so exact equality is not expected. Rounding to
        // seven digits is off by at most 5e-7 of the value, within the relative 1e-6 allowed.
        EXPECT_NEAR(parsed, v, std::fabs(v) * 1e-6f) << FormatFloat(v);
    }
}

} // namespace
} // namespace host
