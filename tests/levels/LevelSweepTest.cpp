// The designed levels of both level scenes, each driven headless by the autopilot on car 0: every
// level must be finished within twice its par time. Prints one table row per level.
#include "levels/TriggerStandIn.h"
#include "scenarios/SessionHarness.h"

#include "game/Autopilot.h"
#include "game/data/SceneLevels.h"
#include "scenes/AutopilotLink.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace
{
using session_test::SessionHarness;

struct RunResult
{
    // Stays false when time runs out or the session ends early. seconds is then still 0 and is not
    // a measured time.
    bool finished = false;
    float seconds = 0.0f; // from the end of the countdown to the finish report (s)
    int coins = 0;
    int resets = 0;
};

// Plays one level in a fresh harness, frame by frame, until the finish, the time limit or the end
// of the session. Coins and resets are copied out as it goes, so an unfinished run still reports
// how far it got.
RunResult DriveLevel(const std::string& scene, const game::LevelDefinition& level)
{
    SessionHarness h;
    h.StartLevel(scene, level.level);
    scenes::EnableAutopilot(*h.world);
    // Filled when the world has no real triggers; it is then stepped with the car after each
    // frame.
    std::optional<levels_test::TriggerStandIn> standIn;
    if (!levels_test::HasRealTriggers(*h.world))
        standIn.emplace(level, scene == "MyStuntMobile");
    RunResult result;
    float go = -1.0f;
    // Compared with the world's clock, which also runs during the countdown. A par of 20 s gives
    // 3.6 + 40 + 2 = 45.6 s.
    const float limit = 3.6f + 2.0f * level.parTime + 2.0f;
    while (h.world->GetTime().time < limit)
    {
        h.Frame();
        // Fetched anew after every frame, so no pointer from an earlier frame is used; null ends
        // the run.
        LevelManager_734* session = h.Session();
        if (session == nullptr)
            break;
        // go is taken once, at the first frame that shows panel 0. The value -1 means that driving
        // has not begun.
        if (go < 0.0f && h.Panel() == 0)
            go = h.world->GetTime().time;
        if (host::GameObject* car = h.world->Find("Car0"); car && standIn)
            standIn->Step(*car);
        // The finish is noted here but the loop is left at the bottom, so the coins and resets of
        // the finishing frame are still recorded.
        if (session->optionNumber == 1 && !result.finished)
        {
            result.finished = true;
            result.seconds = h.world->GetTime().time - go;
        }
        if (session->optionNumber == 0)
            break; // the classic scene's attempt ended
        result.coins = session->CoinsCounter;
        // Setting this variable to any value prints a line every 30 frames.
        if (std::getenv("STUNT_SWEEP_TRACE") != nullptr && h.world->GetTime().frameCount % 30 == 0)
            if (host::GameObject* car = h.world->Find("Car0"))
            {
                const host::Vector3 p = car->GetTransform().Position();
                const auto* pilot = car->GetComponent<Autopilot>();
                std::printf("  t %6.2f  pos %7.1f %5.1f %7.1f  seg %zu  target %4.1f  panel %d  option %d\n",
                            static_cast<double>(h.world->GetTime().time), static_cast<double>(p.x),
                            static_cast<double>(p.y), static_cast<double>(p.z), pilot ? pilot->Segment() : 0,
                            static_cast<double>(pilot ? pilot->TargetSpeed() : 0.0f), h.Panel(),
                            session->optionNumber);
            }
        // Resets is copied as a running total, not added up, so the last frame read gives the
        // result.
        if (host::GameObject* car = h.world->Find("Car0"))
            if (const auto* pilot = car->GetComponent<Autopilot>())
                result.resets = pilot->Resets();
        if (result.finished)
            break;
    }
    return result;
}

class LevelSweepTest : public ::testing::TestWithParam<const char*>
{
};

TEST_P(LevelSweepTest, AutopilotFinishesEveryLevelWithinTwiceItsPar)
{
    const std::string scene = GetParam();
    std::string error;
    const auto levels = game::LoadSceneLevels(game_test::SourceAssets() / "levels", scene, error);
    ASSERT_TRUE(levels) << error;
    std::printf("%s\n%5s  %-24s %9s %7s %6s %7s\n", scene.c_str(), "level", "name", "time (s)", "par (s)",
                "coins", "resets");
    for (const game::LevelDefinition& level : levels->levels)
    {
        const RunResult run = DriveLevel(scene, level);
        // The time is cut to five characters, not rounded: 43.216667 prints as 43.21.
        std::printf("%5d  %-24s %9s %7.1f %3d/%-3zu %6d\n", level.level, level.name.c_str(),
                    run.finished ? std::to_string(run.seconds).substr(0, 5).c_str() : "-",
                    static_cast<double>(level.parTime), run.coins, level.coins.size(), run.resets);
        // Pushes each row out at once, so the table shows progress and keeps its rows if a later
        // level crashes.
        std::fflush(stdout);
        // A non-fatal check, so one failed level does not stop the rest of the sweep.
        EXPECT_TRUE(run.finished) << scene << " level " << level.level << " not finished";
        // Without this guard an unfinished run, with its 0 seconds, would pass the par check.
        if (run.finished)
        {
            EXPECT_LE(run.seconds, 2.0f * level.parTime) << scene << " level " << level.level;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothScenes, LevelSweepTest, ::testing::Values("MyStuntMobile", "MySceneMobile"));

} // namespace
