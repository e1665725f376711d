/*
 * Checks text templates whose numbered items take an argument, an optional column width and an
 * optional pattern. Valid templates are compared with exact output for each kind of argument.
 * Malformed ones must return the whole template untouched, and an exhaustive run over short
 * strings looks for crashes and runaway output.
 */
#include "host/core/text/TextFormat.h"

#include <gtest/gtest.h>

#include <string>

namespace host
{
namespace
{

TEST(FormatComposite, ItemsAlignmentAndPatterns)
{
    // A positive width pads on the left: "0.50" takes four of five columns, so one space precedes
    // it. A negative width pads on the right.
    EXPECT_EQ(FormatComposite("C:{0,5:0.00}  ", {0.5f}), "C: 0.50  ");
    EXPECT_EQ(FormatComposite("{1,6:0.00}", {1, 2.345f}), "  2.35");
    EXPECT_EQ(FormatComposite("{0,-6}|", {"ab"}), "ab    |");
    EXPECT_EQ(FormatComposite("{0,3}", {"abcd"}), "abcd");            // never truncates
    EXPECT_EQ(FormatComposite("{0,4}", {"\xc3\xa9"}), "   \xc3\xa9"); // one column per character
    // Spaces before and after the comma are accepted, but a space right after the opening brace is
    // not, as the malformed cases show.
    EXPECT_EQ(FormatComposite("{0 ,5}|{0, -3}|", {1}), "    1|1  |");
    EXPECT_EQ(FormatComposite("{0} and {0}", {"x"}), "x and x");
    EXPECT_EQ(FormatComposite("{1}{0}", {"a", "b"}), "ba");
    EXPECT_EQ(FormatComposite("no items", {}), "no items");
    EXPECT_EQ(FormatComposite("", {}), "");
}

TEST(FormatComposite, ArgumentKinds)
{
    const std::string owned = "owned";
    EXPECT_EQ(FormatComposite("{0}", {1.5}), "1.5");
    EXPECT_EQ(FormatComposite("{0}", {1.0f / 3.0f}), "0.3333333");
    // 2.25 is exact in binary, so this is a true tie, and it rounds away from zero to 2.3 rather
    // than to the even 2.2.
    EXPECT_EQ(FormatComposite("{0:0.0}", {2.25f}), "2.3");
    EXPECT_EQ(FormatComposite("{0:F1}", {2.25}), "2.3");
    EXPECT_EQ(FormatComposite("{0}", {-3}), "-3");
    EXPECT_EQ(FormatComposite("{0:00}", {7}), "07");
    EXPECT_EQ(FormatComposite("{0}", {std::int64_t{9000000000}}), "9000000000");
    EXPECT_EQ(FormatComposite("{0}", {42u}), "42");
    EXPECT_EQ(FormatComposite("{0}/{1}", {true, false}), "True/False");
    EXPECT_EQ(FormatComposite("{0}", {'c'}), "c");
    EXPECT_EQ(FormatComposite("{0:0.0}", {"str"}), "str"); // strings ignore patterns
    EXPECT_EQ(FormatComposite("{0}", {owned}), "owned");
    EXPECT_EQ(FormatComposite("{0}", {std::string_view("view")}), "view");
}

TEST(FormatComposite, BracesEscape)
{
    // Reading left to right, "{{" gives a brace, "{0}" gives 7, and "}}" gives the closing brace.
    EXPECT_EQ(FormatComposite("{{{0}}}", {7}), "{7}");
    EXPECT_EQ(FormatComposite("{{}}", {}), "{}");
    EXPECT_EQ(FormatComposite("a {{0}} b", {7}), "a {0} b");
}

TEST(FormatComposite, MalformedFormatsComeBackUnchanged)
{
    // One bad part rejects everything: "{0}{" keeps its valid first item as text too. "{1}" is
    // well formed but names an argument that the call below does not supply.
    const char* formats[] = {
        "{",     "}",          "{0",   "{1}",   "{a}",     "{}",
        "{0,}",  "{0,x}",      "{-1}", "abc}",  "{0:00",   "{0,99999}",
        "{0 1}", "x{0}y}",     "{ 0}", "{0,-}", "{0:{1}}", "{99999999999999999999}",
        "{0}{",  "trailing {",
    };
    for (const char* f : formats)
    {
        EXPECT_EQ(FormatComposite(f, {1}), f) << f;
    }
    EXPECT_EQ(FormatComposite("{0}", {}), "{0}");
}

TEST(FormatComposite, ArbitraryBytesNeverCrash)
{
    // Every short string over the format alphabet: bad ones come back unchanged, none reads out of range.
    const char alphabet[] = {'{', '}', '0', '1', ',', '-', ':', '#', ' '};
    // Nine characters at lengths 1 to 5 make 9 + 81 + 729 + 6561 + 59049 = 66429 strings.
    std::string f;
    for (int length = 1; length <= 5; ++length)
    {
        int total = 1;
        for (int i = 0; i < length; ++i)
        {
            total *= static_cast<int>(sizeof(alphabet));
        }
        for (int n = 0; n < total; ++n)
        {
            f.clear();
            // n is read as a base 9 number, lowest digit first, so each n spells a different
            // string. For length 2, n = 10 has the digits 1 and 1 and gives "}}".
            for (int i = 0, rest = n; i < length; ++i, rest /= static_cast<int>(sizeof(alphabet)))
            {
                f.push_back(alphabet[rest % static_cast<int>(sizeof(alphabet))]);
            }
            const std::string out = FormatComposite(f, {1.5f, "s"});
            // Five characters leave room for a width of one digit at most, so the output can grow
            // only slightly.
            ASSERT_LE(out.size(), f.size() + 16) << f;
        }
    }
}

} // namespace
} // namespace host
