// The analytics events of whole attempts, read back from the JSON event log in the data folder.
#include "SessionHarness.h"

#include "host/platform/Analytics.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace
{
using session_test::SessionHarness;

// Returns the event names in the order they were written, one JSON object per line. A log file
// that cannot be opened gives an empty list.
std::vector<std::string> LoggedEvents(SessionHarness& h)
{
    std::vector<std::string> names;
    std::ifstream in(h.platform.runtime->AnalyticsLog().LogFile());
    for (std::string line; std::getline(in, line);)
    {
        // With exceptions switched off, a line that does not parse gives a discarded value, which
        // is not an object and so is skipped.
        const nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
        if (event.is_object() && event.contains("event"))
            names.push_back(event["event"].get<std::string>());
    }
    return names;
}

TEST(AnalyticsAttemptTest, PauseFinishAndNextInOrder)
{
    SessionHarness h;
    // The flag is static, so it must be seen false here before its change can be credited to the
    // level start.
    ASSERT_FALSE(GlobalScripts::analyticsReady);
    h.StartLevel("MyStuntMobile", 8, 1, 2);
    EXPECT_TRUE(GlobalScripts::analyticsReady) << "the scene's start-up check switched analytics on";

    // Four seconds carry the game past the 3.6 s countdown, because the pause button sits on the
    // play panel.
    h.RunGame(4.0f);
    ASSERT_TRUE(h.Press("PauseButton"));
    h.RunReal(1.0f);
    ASSERT_TRUE(h.Press("ResumeButton"));
    h.RunGame(2.0f);
    h.Session()->CoinsAdder();
    h.Session()->GameCompleted();
    h.RunGame(3.1f);
    ASSERT_TRUE(h.Press("NextButton"));
    h.Frame();
    h.Frame();

    // The button event already carries the next level's number, 9, while the success event carries
    // the finished one. Resuming adds no entry.
    EXPECT_EQ(LoggedEvents(h),
              (std::vector<std::string>{"Level_No8", "Pause_Panel8", "Success8", "Next_Btn9", "Level_No9"}));
    EXPECT_EQ(h.Store().GetInt("TotalCoins"), 8 * 50 + 50 + 100);
    EXPECT_EQ(h.Store().GetInt("LevelUnlocked"), 9);
}

TEST(AnalyticsAttemptTest, FailureRestartAndHome)
{
    SessionHarness h;
    h.StartLevel("MySceneMobile", 12, 0, 3);
    h.RunGame(4.0f);
    h.Session()->GameEnded();
    h.RunGame(1.1f);
    ASSERT_TRUE(h.Press("RestartButtonFail"));
    h.Frame();
    h.RunGame(4.0f);
    ASSERT_TRUE(h.Press("PauseButton"));
    ASSERT_TRUE(h.Press("HomeButtonPause"));
    h.Frame();

    // Restarting logs the level start a second time, right after the restart event.
    EXPECT_EQ(LoggedEvents(h), (std::vector<std::string>{"Level_No12", "Failed12", "Restart12", "Level_No12",
                                                         "Pause_Panel12", "Home12"}));
}

TEST(AnalyticsAttemptTest, NothingIsSentWhileTheCheckFails)
{
    // A data folder that is a file: the event log cannot be written, the check fails.
    game_test::TempDir dir;
    game_test::WriteText(dir / "blocked", "x");
    host::PlatformSettings settings;
    settings.folders = {dir / "blocked", dir / "streaming"};
    settings.app.linkOpenerEnabled = false;
    host::PlatformRuntime blocked(settings);
    // The log file cannot serve as evidence here, so a sink in memory is asked instead.
    host::MemoryAnalyticsSink sink;
    blocked.AnalyticsLog().AddSink(&sink);
    {
        SessionHarness h;
        // This has to follow the harness, which brings a platform runtime of its own; the blocked
        // one then takes its place.
        blocked.Install();
        h.StartLevel("MyStuntMobile", 3);
        h.RunGame(4.0f);
        h.Session()->GameCompleted();
        h.RunGame(3.1f);
        EXPECT_FALSE(GlobalScripts::analyticsReady);
        // The level really was completed, so the empty sink is not just the result of nothing
        // having happened.
        EXPECT_TRUE(h.Shown("SuccessPanel"));
        // Puts the harness's own runtime back before the harness is destroyed at the end of this
        // scope.
        h.platform.runtime->Install();
    }
    // The log was given the sink's address, and the sink is destroyed before the runtime, so it is
    // taken out first.
    blocked.AnalyticsLog().RemoveSink(&sink);
    EXPECT_TRUE(sink.Events().empty());
}

} // namespace
