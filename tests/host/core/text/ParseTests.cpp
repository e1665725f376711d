/*
 * Checks that ParseInt and ParseFloat accept a whole string or nothing, and that ToString writes
 * integers in full. The parsers return success and write through an out parameter, so the table
 * loops check both the result and that a failure leaves the old value alone.
 */
#include "host/core/text/TextFormat.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace host
{
namespace
{

struct IntCase
{
    const char* text;
    bool ok;
    int value;
};

TEST(ParseInt, WholeStringWithOptionalSpace)
{
    // Space is allowed around the number but not inside it or after the sign. 2147483648 is one
    // past INT_MAX and must fail, not wrap.
    const IntCase cases[] = {
        {"42", true, 42},
        {" -7 ", true, -7},
        {"+5", true, 5},
        {"\t12\n", true, 12},
        {"0", true, 0},
        {"-2147483648", true, INT_MIN},
        {"2147483647", true, INT_MAX},
        {"", false, 0},
        {" ", false, 0},
        {"4 2", false, 0},
        {"42x", false, 0},
        {"0x10", false, 0},
        {"2147483648", false, 0},
        {"+-1", false, 0},
        {"- 1", false, 0},
        {"1.0", false, 0},
        {"+", false, 0},
        {"--1", false, 0},
    };
    for (const auto& c : cases)
    {
        // No row expects 12345, so finding it afterwards shows that out was not written.
        int out = 12345;
        EXPECT_EQ(ParseInt(c.text, out), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(out, c.ok ? c.value : 12345) << '"' << c.text << '"'; // untouched on failure
    }
}

struct FloatCase
{
    const char* text;
    bool ok;
    float value;
};

TEST(ParseFloat, LocaleFreeWholeString)
{
    // 1e40 is beyond the largest float, about 3.4e38, and fails instead of turning into infinity.
    const FloatCase cases[] = {
        {"1.5", true, 1.5f}, {"-2e3", true, -2000.0f}, {" 0.25 ", true, 0.25f}, {"+3", true, 3.0f},
        {".5", true, 0.5f},  {"1E+07", true, 1e7f},    {"7", true, 7.0f},       {"-0", true, -0.0f},
        {"1e40", false, 0},  {"abc", false, 0},        {"", false, 0},          {"1.5f", false, 0},
        {"1,5", false, 0},   {"0x1p3", false, 0},      {"1.5 2", false, 0},     {"+-1", false, 0},
    };
    for (const auto& c : cases)
    {
        float out = 99.0f;
        EXPECT_EQ(ParseFloat(c.text, out), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(out, c.ok ? c.value : 99.0f) << '"' << c.text << '"';
    }
    // The special words stand outside the table because NaN compares unequal even to itself.
    float special = 0.0f;
    ASSERT_TRUE(ParseFloat("Infinity", special));
    EXPECT_TRUE(std::isinf(special) && special > 0.0f);
    ASSERT_TRUE(ParseFloat("-Infinity", special));
    EXPECT_TRUE(std::isinf(special) && special < 0.0f);
    ASSERT_TRUE(ParseFloat("NaN", special));
    EXPECT_TRUE(std::isnan(special));
}

TEST(ToString, Integers)
{
    EXPECT_EQ(ToString(0), "0");
    EXPECT_EQ(ToString(-42), "-42");
    EXPECT_EQ(ToString(INT_MIN), "-2147483648");
    // This value needs more than 32 bits, so it covers the 64-bit path.
    EXPECT_EQ(ToString(std::int64_t{-9000000000}), "-9000000000");
}

} // namespace
} // namespace host
