// The order lookup, the frame-rate thresholds and the performance gate's tiers.
#include "dispatch/DispatchHarness.h"

namespace dispatch_test
{
namespace
{

// Empty pieces keep their place: "admob,,fb" gives "" at index 1 and "fb" at 2. Index 3 lies past
// the last piece and list 4 has no row; both answer the text "null", so an empty token and an
// absent one stay distinguishable.
TEST(OrderLookup, FirstMatchingRowOrNull)
{
    DispatchHarness h;
    h.CreateDispatcher();
    h.List(0, "admob,,fb");
    MainAdsManagerController& m = h.Manager();
    EXPECT_EQ(m.get_NetworkName(0, 0), "admob");
    EXPECT_EQ(m.get_NetworkName(0, 1), "");
    EXPECT_EQ(m.get_NetworkName(0, 2), "fb");
    EXPECT_EQ(m.get_NetworkName(0, 3), "null");
    EXPECT_EQ(m.get_NetworkName(4, 0), "null");
}

struct ThresholdCase
{
    const char* name;
    const char* list;
    // Zero-based position of the piece within order list 5.
    int index;
    int expected;
    bool exLogged;
};

class ThresholdTest : public ::testing::TestWithParam<ThresholdCase>
{
};

TEST_P(ThresholdTest, ReadsAWholeNumberOrEighteen)
{
    const ThresholdCase& c = GetParam();
    DispatchHarness h;
    h.CreateDispatcher();
    // A null list adds no row at all, while "" adds a row with one empty piece; both must end at
    // 18.
    if (c.list != nullptr)
        h.List(5, c.list);
    EXPECT_EQ(h.Manager().get_FPSValue(c.index), c.expected);
    EXPECT_EQ(MainAdsManagerController::ThresholdFromOrderTable(c.index), c.expected)
        << "the performance check without a dispatcher reads by the same rule";
    // The capture spans both lookups above, so an expected false means that neither of them
    // logged.
    EXPECT_EQ(h.log.ContainsSubstring("ex-frame-rate threshold"), c.exLogged);
}

// Surrounding blanks and a plus sign are accepted, but the rest must be a whole number: "12.5"
// gives 18, not 12. 2147483647 is kept, and one more falls back to 18 instead of wrapping.
// Negative values pass unclamped.
const ThresholdCase kThresholdCases[] = {
    {"First", "10,x,30", 0, 10, false},      {"NotANumber", "10,x,30", 1, 18, true},
    {"Third", "10,x,30", 2, 30, false},      {"LeadingBlank", " 12", 0, 12, false},
    {"TrailingBlank", "12 ", 0, 12, false},  {"PlusSign", "+12", 0, 12, false},
    {"Negative", "-3", 0, -3, false},        {"Largest", "2147483647", 0, 2147483647, false},
    {"TooLarge", "2147483648", 0, 18, true}, {"Empty", "", 0, 18, true},
    {"SignOnly", "+", 0, 18, true},          {"Fraction", "12.5", 0, 18, true},
    {"MissingPiece", "12", 1, 18, true},     {"NoList", nullptr, 0, 18, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, ThresholdTest, ::testing::ValuesIn(kThresholdCases),
                         [](const ::testing::TestParamInfo<ThresholdCase>& info) { return info.param.name; });

struct TierCase
{
    const char* name;
    const char* tiers; // order list 4
    int index;
    bool allOffBefore;
    bool allOff, ab, ap; // after
};

class TierTest : public ::testing::TestWithParam<TierCase>
{
};

// Calls the gate directly with a tier index, so no frame rate is measured and only the token at
// that index decides.
TEST_P(TierTest, SetsTheSwitchesOfItsToken)
{
    const TierCase& c = GetParam();
    DispatchHarness h;
    h.CreateDispatcher();
    h.List(4, c.tiers);
    h.reader->Check_AllOff = c.allOffBefore;
    // Start between the extremes so "unchanged" shows.
    h.reader->Check_AB = true;
    h.reader->Check_AP = false;
    h.Manager().Check_AD_performance(c.index);
    EXPECT_EQ(h.reader->Check_AllOff, c.allOff);
    EXPECT_EQ(h.reader->Check_AB, c.ab);
    EXPECT_EQ(h.reader->Check_AP, c.ap);
}

// With "ab" at index 1, Check_AB goes from true to false and Check_AP from false to true. "all"
// sets only Check_AllOff and leaves the other two as they were. Tokens are case-sensitive, so "No"
// changes nothing. In the last row "no" would have turned Check_AP on; it stays false because a
// gate already all off ignores the tier.
const TierCase kTierCases[] = {
    {"AllTurnsEverythingOff", "all,all,ap", 0, false, true, true, false},
    {"ApTurnsThreeOff", "all,all,ap", 2, false, false, false, false},
    {"AbOnlyAdmobOff", "ab,ab,ab", 1, false, false, false, true},
    {"NoEnablesAll", "no,no,no", 0, false, false, true, true},
    {"NoEnablesAllHighTier", "no,no,no", 2, false, false, true, true},
    {"SlowestTierOnlyOff", "all,no,no", 1, false, false, true, true},
    {"OtherTokenUnchanged", "yes,No,", 1, false, false, true, false},
    {"MissingTierUnchanged", "no", 2, false, false, true, false},
    {"AlreadyAllOffIgnored", "no,no,no", 0, true, true, true, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, TierTest, ::testing::ValuesIn(kTierCases),
                         [](const ::testing::TestParamInfo<TierCase>& info) { return info.param.name; });

// Tier 1 of "all,no,ab" is "no", the only token of the three that leaves both switches true, so a
// wrong index would show. Going back to -1 means the stored tier is used once and cannot reach a
// later dispatcher.
TEST(PerformanceTier, MeasuredBeforeTheDispatcherIsAppliedWhenItAppears)
{
    DispatchHarness h;
    h.List(4, "all,no,ab");
    MainAdsManagerController::ReportPerformanceTier(1); // no dispatcher yet: nothing to dereference
    EXPECT_FALSE(h.reader->Check_AB);
    h.CreateDispatcher();
    EXPECT_TRUE(h.reader->Check_AB);
    EXPECT_TRUE(h.reader->Check_AP);
    EXPECT_EQ(MainAdsManagerController::pendingPerformanceTier, -1);
}

} // namespace
} // namespace dispatch_test
