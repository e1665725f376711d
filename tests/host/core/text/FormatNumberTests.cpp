/*
 * Checks the text that FormatNumber gives for a number and a pattern. Doubles run through one
 * table of value, pattern and expected text; floats, integers and non-finite values have direct
 * checks, because the type of the argument decides how many digits count before rounding. The
 * groups of rows follow the pattern syntax, so a new rule is best pinned by a row beside its
 * group.
 */
#include "host/core/text/TextFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace host
{
namespace
{

// The value is a double, so a float put here would widen and be rounded on 15 digits; float cases
// belong in the seven-digit test.
struct PatternCase
{
    double value;
    const char* pattern;
    const char* text;
};

TEST(FormatNumber, CustomPatterns)
{
    // Each trailing comma divides by 1000: 1234567 with "#,##0," becomes 1234.567 and prints
    // 1,235. Surplus digits go to the leftmost placeholder, so 12345 with "00-00" gives 123-45.
    // The section is chosen after rounding, which sends -0.001 to the zero section, and an empty
    // negative section falls back to the first one with a minus sign.
    const PatternCase cases[] = {
        // "0": integer digits, rounding half away from zero.
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {3.4, "0", "3"},
        {0.0, "0", "0"},
        {1e20, "0", "100000000000000000000"},
        // Fixed decimals.
        {0.5, "0.0", "0.5"},
        {7.0, "0.0", "7.0"},
        {1.96, "0.0", "2.0"},
        {9.99, "0.0", "10.0"},
        {0.05, "0.0", "0.1"},
        {0.5, "0.00", "0.50"},
        {0.125, "0.00", "0.13"},
        {-0.125, "0.00", "-0.13"},
        {2.675, "0.00", "2.68"}, // decided on 15 digits, not on the binary value just below
        {-0.001, "0.0", "0.0"},  // rounds to zero: no minus sign
        // "0." has no decimals and no point.
        {3.96, "0.", "4"},
        {3.4, "0.", "3"},
        // "#": only significant digits.
        {0.0, "#", ""},
        {0.4, "#", ""},
        {0.5, "#", "1"},
        {42.0, "#", "42"},
        {1234.5678, "#.##", "1234.57"},
        {1234.0, "#.##", "1234"},
        {0.5, "#.##", ".5"},
        {0.0, "#.##", ""},
        {1.5, ".00", "1.50"},
        // Thousands groups and scaling commas.
        {1234567.0, "#,##0", "1,234,567"},
        {1000.0, "#,##0", "1,000"},
        {123.0, "#,##0", "123"},
        {0.0, "#,##0", "0"},
        {-1234.5, "#,##0", "-1,235"},
        {1234.5, "#,##0.00", "1,234.50"},
        {5.0, "0,000", "0,005"},
        {1234567.0, "#,##0,", "1,235"},
        {1234567.0, "0,,", "1"},
        // Zero padding.
        {5.0, "00", "05"},
        {123.0, "00", "123"},
        {-5.0, "00", "-05"},
        {99.5, "00", "100"},
        {7.0, "000.0", "007.0"},
        // Percent.
        {0.256, "0%", "26%"},
        {0.5, "0.0%", "50.0%"},
        {1.0, "0 %", "100 %"},
        // Literals and quotes.
        {5.0, "0 'km'", "5 km"},
        {5.0, "0\"#\"", "5#"},
        {5.0, "0\\%", "5%"},
        {12.3, "v=0.0", "v=12.3"},
        {12345.0, "00-00", "123-45"},
        {42.0, "x", "x"},
        // Sections: positive;negative;zero.
        {5.0, "0;(0)", "5"},
        {-5.0, "0;(0)", "(5)"},
        {0.0, "0;(0);zero", "zero"},
        {-0.001, "0.0;(0.0);zero", "zero"},
        {-5.0, "0;;zero", "-5"},
        {5.0, "'a;b' 0", "a;b 5"},
        // Standard one-letter forms.
        {3.14159, "F2", "3.14"},
        {2.5, "F0", "3"},
        {1.5, "F", "1.50"},
        {1234.5, "N1", "1,234.5"},
        {1234.567, "N", "1,234.57"},
        {0.1, "G", "0.1"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(FormatNumber(c.value, c.pattern), c.text) << c.value << " with \"" << c.pattern << "\"";
    }
}

TEST(FormatNumber, FloatsRoundOnTheirSevenDigits)
{
    // 0.45f is 0.449999988...: on seven digits it is 0.4500000, which the game has always shown as 0.5.
    EXPECT_EQ(FormatNumber(0.45f, "0.0"), "0.5");
    EXPECT_EQ(FormatNumber(2.345f, "0.00"), "2.35");
    // -0.25f is exact in binary, so this is a true tie and shows rounding away from zero on the
    // negative side.
    EXPECT_EQ(FormatNumber(-0.25f, "0.0"), "-0.3");
    EXPECT_EQ(FormatNumber(123456.7f, "#,##0.0"), "123,456.7");
    EXPECT_EQ(FormatNumber(0.5f, ""), "0.5");
}

TEST(FormatNumber, IntegersAndNonFinite)
{
    EXPECT_EQ(FormatNumber(42, "0.00"), "42.00");
    EXPECT_EQ(FormatNumber(5, "D3"), "005");
    EXPECT_EQ(FormatNumber(-5, "000"), "-005");
    EXPECT_EQ(FormatNumber(std::int64_t{1234567890123}, "#,##0"), "1,234,567,890,123");
    // The magnitude is one more than the int64 maximum, so it can't be had by plain negation, and
    // rounding on 15 digits would lose its tail.
    EXPECT_EQ(FormatNumber(std::numeric_limits<std::int64_t>::min(), "0"), "-9223372036854775808");
    EXPECT_EQ(FormatNumber(0, "#"), "");
    EXPECT_EQ(FormatNumber(17, ""), "17");
    // Non-finite values print as words whatever the pattern asks for.
    EXPECT_EQ(FormatNumber(std::numeric_limits<double>::quiet_NaN(), "0.00"), "NaN");
    EXPECT_EQ(FormatNumber(-std::numeric_limits<float>::infinity(), "0"), "-Infinity");
}

} // namespace
} // namespace host
