// The start countdown, pause and resume, focus loss, and the ad calls on the way.
#include "SessionHarness.h"

#include "game/AdsBridge.h"
#include "game/PauseOnFocusLoss.h"

#include "host/platform/AppServices.h"

#include <gtest/gtest.h>

namespace
{
using session_test::SessionHarness;

// Records the ad dispatcher calls the game makes; clears the hooks when the test ends.
class AdCalls
{
public:
    // The hooks capture this object's address, so it must stay alive and in place for as long as
    // they are installed.
    AdCalls()
    {
        game::AdsHooks hooks;
        hooks.on_pause_AD = [this] { calls.push_back("on_pause_AD"); };
        // Recorded as well, so that comparing the whole list also catches an ad called at the
        // wrong placement.
        hooks.on_fail_sucess_commercial_AD = [this] { calls.push_back("on_fail_sucess_commercial_AD"); };
        game::AdsBridge::Install(hooks);
    }
    ~AdCalls() { game::AdsBridge::Clear(); }
    std::vector<std::string> calls;
};

// Each change is checked 0.05 s before and after it is due, at 1.2, 2.4 and 3.6 s.
TEST(CountdownTest, ShowsThreeTwoOneAtStepsOfOnePointTwoSecondsThenThePlayPanel)
{
    SessionHarness h;
    h.StartLevel("MyStuntMobile", 2);
    const float start = h.world->GetTime().time; // the frame the session started in
    // Runs the game up to a moment counted from the session start, not for a length of time. After
    // 1.15, asking for 1.25 runs only about 0.1 s more, so frame rounding does not add up from
    // step to step. The moments must rise from call to call.
    auto at = [&](float seconds) { h.RunGame(start + seconds - h.world->GetTime().time); };
    EXPECT_TRUE(h.Shown("CountdownPanel"));
    // Panel 1 is the countdown and panel 0 the play panel.
    EXPECT_EQ(h.Panel(), 1);
    EXPECT_EQ(h.TextOf("CountdownText"), "3");
    at(1.15f);
    EXPECT_EQ(h.TextOf("CountdownText"), "3");
    at(1.25f);
    EXPECT_EQ(h.TextOf("CountdownText"), "2");
    at(2.35f);
    EXPECT_EQ(h.TextOf("CountdownText"), "2");
    at(2.45f);
    EXPECT_EQ(h.TextOf("CountdownText"), "1");
    at(3.55f);
    EXPECT_FALSE(h.Shown("PlayPanel"));
    EXPECT_TRUE(h.Shown("CountdownPanel"));
    at(3.65f);
    EXPECT_TRUE(h.Shown("PlayPanel"));
    EXPECT_FALSE(h.Shown("CountdownPanel"));
    EXPECT_EQ(h.Panel(), 0);
}

TEST(CountdownTest, PausingDuringItHoldsTheStepsAndResumeShowsPlayAtOnce)
{
    SessionHarness h;
    h.StartLevel("MyStuntMobile", 2);
    h.RunGame(1.3f); // "2" is showing
    EXPECT_FALSE(h.Press("PauseButton")) << "the pause button sits on the play panel, hidden for now";
    h.platform.runtime->App().Raise(host::AppEvent::FocusLost); // pauses as the pause button does
    EXPECT_TRUE(h.Shown("PausePanel"));
    EXPECT_FALSE(h.Shown("CountdownPanel")) << "the pause panel replaces the countdown";
    EXPECT_EQ(h.world->GetTime().timeScale, 0.0f);
    // Five real seconds are more than the 2.3 s the countdown has left, so a countdown on real
    // time would have run out here.
    h.RunReal(5.0f);
    EXPECT_EQ(h.TextOf("CountdownText"), "2") << "the countdown runs on game time";

    ASSERT_TRUE(h.Press("ResumeButton"));
    h.Frame();
    EXPECT_TRUE(h.Shown("PlayPanel")) << "the play panel at once";
    EXPECT_EQ(h.world->GetTime().timeScale, 1.0f);
    // 1.3 s before the pause and 1.2 s now make 2.5 s of game time, just past the step at 2.4 s.
    h.RunGame(1.2f);
    EXPECT_EQ(h.TextOf("CountdownText"), "1") << "the hidden label keeps counting";
    EXPECT_TRUE(h.Shown("PlayPanel"));
    // This brings game time to about 3.7 s, past the last step at 3.6 s. That step must leave the
    // play panel as it is.
    h.RunGame(1.2f);
    EXPECT_TRUE(h.Shown("PlayPanel")) << "the last step shows panel 0 again";
    EXPECT_EQ(h.Panel(), 0);
}

TEST(PauseTest, ToggleStopsGameTimeAndResumeRunsTheRealTimeOverlay)
{
    // Declared before the harness so that it is destroyed after it; the hooks stay valid while the
    // harness shuts down.
    AdCalls ads;
    SessionHarness h;
    h.StartLevel("MyStuntMobile", 4);
    h.RunGame(4.0f);
    ASSERT_TRUE(h.Press("PauseButton"));
    EXPECT_TRUE(h.Canvas()->pause);
    EXPECT_EQ(h.world->GetTime().timeScale, 0.0f);
    EXPECT_TRUE(h.Shown("PausePanel"));
    EXPECT_TRUE(ads.calls.empty()) << "pausing calls no ad";

    ASSERT_TRUE(h.Press("ResumeButton"));
    EXPECT_EQ(ads.calls, std::vector<std::string>{"on_pause_AD"}) << "resuming calls the pause-placement ad";
    EXPECT_FALSE(h.Canvas()->pause);
    EXPECT_TRUE(h.Shown("Quality_loading"));
    // The two waits check the overlay at 2.9 s and at 3.1 s, on either side of its 3 s limit.
    h.RunReal(2.9f);
    EXPECT_TRUE(h.Shown("Quality_loading"));
    h.RunReal(0.2f);
    EXPECT_FALSE(h.Shown("Quality_loading")) << "hidden after 3 s of real time";
}

TEST(PauseTest, TheResumeOverlayRunsOutWhilePausedAgain)
{
    SessionHarness h;
    h.StartLevel("MyStuntMobile", 4);
    h.RunGame(4.0f);
    ASSERT_TRUE(h.Press("PauseButton"));
    ASSERT_TRUE(h.Press("ResumeButton"));
    // The second pause comes with no frame run in between, so the whole life of the overlay falls
    // into stopped game time.
    ASSERT_TRUE(h.Press("PauseButton"));
    h.RunReal(3.1f);
    EXPECT_FALSE(h.Shown("Quality_loading")) << "real time runs on at time scale 0";
}

TEST(PauseTest, TimeeeStopsTheClock)
{
    SessionHarness h;
    h.StartLevel("MyStuntMobile", 4);
    h.Canvas()->timeee();
    EXPECT_EQ(h.world->GetTime().timeScale, 0.0f);
}

// One row of the focus table: the state to bring the level into, the event to raise and whether a
// pause is expected. The text only labels failures.
struct FocusCase
{
    const char* what;
    host::AppEvent event;
    float playFor; // game seconds before the event: < 3.6 is the countdown
    bool finished; // the success panel is up
    bool pauses;
};

class FocusLossTable : public ::testing::TestWithParam<FocusCase>
{
};

TEST_P(FocusLossTable, PausesOnlyARunningLevelOnThePlayOrCountdownPanel)
{
    const FocusCase& c = GetParam();
    SessionHarness h;
    h.StartLevel("MyStuntMobile", 6);
    h.RunGame(c.playFor);
    if (c.finished)
    {
        // Completing the level and running 3.1 s more brings up the success panel, where a focus
        // loss must not pause.
        h.Session()->GameCompleted();
        h.RunGame(3.1f);
    }
    h.platform.runtime->App().Raise(c.event);
    EXPECT_EQ(h.Canvas()->pause, c.pauses) << c.what;
    // In the rows that do not pause, the clock must still run at 1, the success panel included.
    EXPECT_EQ(h.world->GetTime().timeScale, c.pauses ? 0.0f : 1.0f) << c.what;
    if (c.pauses)
    {
        EXPECT_TRUE(h.Shown("PausePanel")) << c.what;
        // Both events that tell of a return are raised, and then real time passes, so neither an
        // event nor a timer can lift the pause unnoticed.
        h.platform.runtime->App().Raise(host::AppEvent::FocusGained);
        h.platform.runtime->App().Raise(host::AppEvent::CameBack);
        h.RunReal(5.0f);
        EXPECT_TRUE(h.Canvas()->pause) << "it never resumes by itself";
        // Raises the row's own event again while paused; if losing focus merely flipped the pause
        // flag, the level would start running here.
        h.platform.runtime->App().Raise(c.event);
        EXPECT_TRUE(h.Canvas()->pause) << "a second loss does not toggle it back";
    }
}

// The last argument names the cases by index, case0 to case4, because test names may not contain
// the spaces of the descriptions.
INSTANTIATE_TEST_SUITE_P(
    Events, FocusLossTable,
    ::testing::Values(
        FocusCase{"focus lost while driving", host::AppEvent::FocusLost, 4.0f, false, true},
        FocusCase{"background while driving", host::AppEvent::WentToBackground, 4.0f, false, true},
        FocusCase{"focus lost in the countdown", host::AppEvent::FocusLost, 1.0f, false, true},
        FocusCase{"focus lost on the success panel", host::AppEvent::FocusLost, 4.0f, true, false},
        FocusCase{"focus gained changes nothing", host::AppEvent::FocusGained, 4.0f, false, false}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(FocusLossTest, AlreadyPausedStaysPausedAndSendsNoSecondEvent)
{
    SessionHarness h;
    ASSERT_TRUE(h.platform.Ready());
    h.StartLevel("MyStuntMobile", 6);
    h.RunGame(4.0f);
    ASSERT_TRUE(h.Press("PauseButton"));
    h.platform.runtime->App().Raise(host::AppEvent::FocusLost);
    EXPECT_TRUE(h.Canvas()->pause);
    // The one event comes from the button press; the focus loss that follows must add none. A
    // count of 0 would fail too, so the press is known to have been logged.
    EXPECT_EQ(std::count(h.Events().begin(), h.Events().end(), "Pause_Panel6"), 1);
}

} // namespace
