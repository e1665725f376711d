// The performance check on a scripted frame clock: its average, its classes against the configured
// thresholds, the tier it reports to the gate (also when the dispatcher comes later) and its events.
#include "dispatch/DispatchHarness.h"

#include "game/GlobalScripts.h"
#include "menu/GM_FPS_Decider.h"

#include <cmath>

namespace dispatch_test
{
namespace
{

class PerformanceCheck : public ::testing::Test
{
protected:
    PerformanceCheck()
    {
        GlobalScripts::Appquit = false;
        h.platform_.Ready();
    }
    ~PerformanceCheck() override { GlobalScripts::Appquit = false; }

    // A check authored with count samples, active from now on.
    GM_FPS_Decider& StartCheck(int count)
    {
        host::GameObject& object = h.world->CreateObject("FPSDecider");
        object.SetActive(false);
        auto& check = object.AddComponent<GM_FPS_Decider>();
        check.count_wait = count;
        object.SetActive(true);
        return check;
    }

    // Runs the check with one frame rate per sample (frames of exactly 1/rate s each).
    int Measure(const std::vector<int>& rates)
    {
        h.world->SetTimeScale(1.0f);
        GM_FPS_Decider& check = StartCheck(static_cast<int>(rates.size()));
        const double start = h.world->GetTime().time;
        const double end = start + static_cast<double>(rates.size()) + 0.5;
        while (h.world->GetTime().time < end)
        {
            const auto sample = static_cast<std::size_t>(std::floor(h.world->GetTime().time - start));
            const int rate = rates[std::min(sample, rates.size() - 1)];
            h.world->RunFrame(1.0f / static_cast<float>(rate));
        }
        return check.average_val;
    }

    std::vector<std::string> Events() const { return h.platform_.events.Events(); }

    DispatchHarness h;
};

TEST_F(PerformanceCheck, AveragesItsSamples)
{
    h.List(5, "12,22,27");
    h.List(4, "no,no,no");
    h.CreateDispatcher();
    EXPECT_EQ(Measure({30, 31, 29, 30, 30}), 30);
    EXPECT_TRUE(h.log.Contains("average_val30"));
    EXPECT_EQ(Events(), std::vector<std::string>{"APPQUIT_HH"});
    EXPECT_TRUE(h.reader->Check_AB && h.reader->Check_AP) << "tier 2 reached the gate";
}

TEST_F(PerformanceCheck, APausedGameStallsTheCheckWithoutSpoilingASample)
{
    h.List(5, "12,22,27");
    h.CreateDispatcher();
    GM_FPS_Decider& check = StartCheck(2);
    h.world->RunFor(1.0f, 1.0f / 40.0f);
    h.world->SetTimeScale(0.0f);
    h.world->RunFor(5.0f, 1.0f / 10.0f); // paused: game time stands still
    h.world->SetTimeScale(1.0f);
    h.world->RunFor(1.2f, 1.0f / 40.0f);
    // The sample across the pause counts its frames over real time: it is lower, never higher.
    EXPECT_TRUE(h.log.ContainsSubstring("average_val"));
    EXPECT_LT(check.average_val, 40);
    EXPECT_GT(check.average_val, 0);
}

struct ClassCase
{
    const char* name;
    const char* thresholds;
    int average;
    bool appquit;
    const char* event; // "" for none
    int tier;          // -1 for none
};

class ClassTest : public PerformanceCheck, public ::testing::WithParamInterface<ClassCase>
{
};

TEST_P(ClassTest, ClassifiesTheAverage)
{
    const ClassCase& c = GetParam();
    h.List(5, c.thresholds);
    // One distinct tier token per tier, so the tier shows in the switches.
    h.List(4, "ab,no,all");
    h.CreateDispatcher();
    auto& check = h.world->CreateObject("FPSDecider").AddComponent<GM_FPS_Decider>();
    check.StopAllRoutines();
    check.Classify(c.average);
    EXPECT_EQ(GlobalScripts::Appquit, c.appquit);
    EXPECT_EQ(Events(), c.event[0] ? std::vector<std::string>{c.event} : std::vector<std::string>{});
    const int tier = h.reader->Check_AllOff ? 2 : h.reader->Check_AB ? 1 : h.reader->Check_AP ? 0 : -1;
    EXPECT_EQ(tier, c.tier);
}

const ClassCase kClassCases[] = {
    {"ElevenTooSlow", "12,22,27", 11, true, "", -1},
    {"TwelveLow", "12,22,27", 12, false, "APPQUIT_SM", 0},
    {"TwentyOneLow", "12,22,27", 21, false, "APPQUIT_SM", 0},
    {"TwentyTwoMedium", "12,22,27", 22, false, "APPQUIT_MM", 1},
    {"TwentySevenMedium", "12,22,27", 27, false, "APPQUIT_MM", 1},
    {"TwentyEightHigh", "12,22,27", 28, false, "APPQUIT_HH", 2},
    {"UnreadableSeventeenQuits", "a,b,c", 17, true, "", -1},
    {"UnreadableEighteenMedium", "a,b,c", 18, false, "APPQUIT_MM", 1},
    {"UnreadableNineteenHigh", "a,b,c", 19, false, "APPQUIT_HH", 2},
};

INSTANTIATE_TEST_SUITE_P(Cases, ClassTest, ::testing::ValuesIn(kClassCases),
                         [](const ::testing::TestParamInfo<ClassCase>& info) { return info.param.name; });

TEST_F(PerformanceCheck, WithoutADispatcherTheTierWaitsForIt)
{
    h.List(5, "12,22,27");
    h.List(4, "all,ab,no");
    EXPECT_EQ(Measure({25, 25}), 25); // thresholds from the order table, no dispatcher to report to
    EXPECT_EQ(Events(), std::vector<std::string>{"APPQUIT_MM"});
    EXPECT_FALSE(h.reader->Check_AP);
    h.CreateDispatcher();
    EXPECT_FALSE(h.reader->Check_AB);
    EXPECT_TRUE(h.reader->Check_AP) << "tier 1 (\"ab\") applied once the dispatcher appeared";
}

TEST_F(PerformanceCheck, WithoutAnyConfigurationEveryThresholdIsEighteen)
{
    EXPECT_EQ(Measure({60}), 60);
    EXPECT_EQ(Events(), std::vector<std::string>{"APPQUIT_HH"});
    EXPECT_FALSE(GlobalScripts::Appquit);
}

} // namespace
} // namespace dispatch_test
