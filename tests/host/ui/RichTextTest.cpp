/*
 * Checks how marked-up label text is split into coloured, bold and italic runs. A table of cases
 * goes through host::ParseRichText with one base colour, and the whole run list is compared, so
 * text, order and splitting count. StripRichText is checked by itself, and a Text component in a
 * World shows that its richText switch decides between parsed runs and the raw string.
 */
#include "host/ui/RichText.h"
#include "host/core/World.h"
#include "host/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using host::Color;
using host::TextRun;

const Color kBase = Color::Black();
const Color kRed{1, 0, 0, 1};
const Color kGreen{0, 1, 0, 1};
// The last two hex digits, 80, are 128 of 255, so the expected alpha is about 0.502 and not 0.5.
const Color kHalfBlue{0, 0, 1, 128.0f / 255.0f};

struct Case
{
    const char* name;
    std::string text;
    std::vector<TextRun> runs;
};

class RichTextRuns : public testing::TestWithParam<Case>
{
};

TEST_P(RichTextRuns, SplitIntoStyledRuns)
{
    // The list lengths must agree too: two neighbouring red letters that come back as separate
    // runs "a" and "b" fail the case that expects a single "ab".
    EXPECT_EQ(host::ParseRichText(GetParam().text, kBase), GetParam().runs);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RichTextRuns,
    testing::Values(
        Case{"plain", "Coins 120", {{"Coins 120", kBase}}}, Case{"empty", "", {}},
        Case{"six digits", "a<color=#FF0000>b</color>c", {{"a", kBase}, {"b", kRed}, {"c", kBase}}},
        // The colour-cycling label writes one run per letter with eight digits.
        Case{"eight digits per letter",
             "<color=#FF0000FF>N</color><color=#0000FF80>E</color><color=#FF0000FF>W</color>",
             {{"N", kRed}, {"E", kHalfBlue}, {"W", kRed}}},
        Case{"lower-case hex", "<color=#00ff00>go</color>", {{"go", kGreen}}},
        Case{"named colour", "<color=red>Buy</color>", {{"Buy", kRed}}},
        Case{"quoted value", "<color=\"#FF0000\">x</color>", {{"x", kRed}}},
        Case{"nested",
             "<color=#FF0000>r<color=#00FF00>g</color>r</color>",
             {{"r", kRed}, {"g", kGreen}, {"r", kRed}}},
        Case{"same colour twice merges", "<color=red>a</color><color=#FF0000>b</color>", {{"ab", kRed}}},
        Case{"left open runs to the end",
             "<color=red>a</color>b<color=#00FF00>cd",
             {{"a", kRed}, {"b", kBase}, {"cd", kGreen}}},
        Case{"stray close stays as text", "a</color>b", {{"a</color>b", kBase}}},
        Case{"bad colour stays as text", "<color=#GG0000>x</color>", {{"<color=#GG0000>x</color>", kBase}}},
        Case{"unknown tag stays as text", "1 < 2 <size=3>", {{"1 < 2 <size=3>", kBase}}},
        Case{"unclosed bracket", "<color=red", {{"<color=red", kBase}}},
        Case{"bold and italic", "<b>B<i>I</i></b>", {{"B", kBase, true, false}, {"I", kBase, true, true}}}),
    [](const auto& info)
    {
        // GoogleTest accepts just letters, digits and underscores in these names, so "six digits"
        // becomes "six_digits". Two cases whose names become equal after this step would be
        // rejected as duplicates.
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

TEST(RichText, StripKeepsOnlyWhatIsShown)
{
    EXPECT_EQ(host::StripRichText("<color=#FF0000FF>N</color><b>ew</b> car </color>"), "New car </color>");
}

TEST(Text, RunsHonourTheRichTextSwitch)
{
    host::World world;
    auto& label = world.CreateObject("label").AddComponent<host::Text>();
    label.color = kGreen;
    label.text = "<color=red>3</color>";
    EXPECT_EQ(label.Runs(), (std::vector<TextRun>{{"3", kRed}}));
    EXPECT_EQ(label.PlainText(), "3");
    // The text is not set again after the switch, so Runs and PlainText must follow the current
    // flag. With parsing off, the tag's red gives way to the label's own green.
    label.richText = false;
    EXPECT_EQ(label.Runs(), (std::vector<TextRun>{{"<color=red>3</color>", kGreen}}));
    EXPECT_EQ(label.PlainText(), "<color=red>3</color>");
}

} // namespace
