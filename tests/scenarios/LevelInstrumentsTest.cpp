// The play panel's instruments and the level's keys: speed, time against par, coins and checkpoints
// as the player sees them; pause from the keyboard and the game pad, restart and mute keys, and
// their bindings in the host settings file; the finishing time against the best on the success panel.
#include "SessionHarness.h"

#include "scenes/AutopilotLink.h"
#include "scenes/LevelGhost.h"
#include "scenes/LevelHudReadout.h"
#include "scenes/LevelKeys.h"
#include "scenes/LevelLibrary.h"

#include "game/BestTimes.h"
#include "vehicle/VehicleController.h"

#include "host/audio/AudioSettings.h"
#include "host/physics/Collider.h"
#include "host/platform/HostSettings.h"
#include "host/ui/KeyCode.h"
#include "host/ui/Text.h"
#include "host/ui/draw/InputFeed.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace
{
using session_test::SessionHarness;

// Runs whole levels through SessionHarness and checks what the player would see: instrument text,
// the panel that is up, key effects, finishing times and the ghost of the best run. Most tests go
// the same way: store settings, start a level, run past the countdown, feed keys with Tap, then
// read texts or world objects. FinishLevelZero drives a level to its finish for the best-time and
// ghost tests, which then read the results back from file or restart the level. Order matters
// throughout, since the settings a level is built with are stored before it starts and the pause
// keys are ignored until the countdown is over.
constexpr int kPlayPanel = 0;
// Panel numbers as SessionHarness::Panel() gives them; the countdown's panel, 1, is written out in
// the one test that needs it.
constexpr int kPausePanel = 2;

struct TimeCase
{
    float seconds;
    const char* shown;
};

class TimeFormatTable : public ::testing::TestWithParam<TimeCase>
{
};

// Tenths are cut, not rounded: 59.96 s must read 0:59.9, since rounding would show a minute that
// has not passed yet. A negative time shows as zero.
TEST_P(TimeFormatTable, MinutesSecondsAndTenthsRoundedDown)
{
    char out[16];
    scenes::LevelHudReadout::FormatTime(GetParam().seconds, out, sizeof out);
    EXPECT_STREQ(out, GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Times, TimeFormatTable,
                         ::testing::Values(TimeCase{0.0f, "0:00.0"}, TimeCase{9.99f, "0:09.9"},
                                           TimeCase{59.96f, "0:59.9"}, TimeCase{61.25f, "1:01.2"},
                                           TimeCase{600.0f, "10:00.0"}, TimeCase{-3.0f, "0:00.0"}));

// One key tap through the window's keyboard feed, as a player's finger on the key gives it.
void Tap(SessionHarness& h, host::InputFeed& feed, host::InputSource source, int key)
{
    feed.SetKey(source, key, true);
    feed.Apply(h.input);
    h.Frame();
    // The release gets a frame of its own, so that a second Tap of the same key arrives as a new
    // press and not as a key still held down.
    feed.SetKey(source, key, false);
    feed.Apply(h.input);
    h.Frame();
}

const game::LevelDefinition& LevelZero()
{
    std::string error;
    // Loaded on the first call and kept for the whole test program, so the returned reference
    // stays good across tests.
    static const auto level = scenes::LevelOf("MyStuntMobile", 0, error);
    return *level;
}

// One stored setting and what the speed readout must then show. The factor turns metres per second
// into the unit: 10 m/s reads 36 in km/h and about 22.4 in mph.
struct UnitCase
{
    const char* setting; // nullptr: none stored
    const char* unit;
    float perMetrePerSecond;
};

class SpeedUnitTable : public ::testing::TestWithParam<UnitCase>
{
};

TEST_P(SpeedUnitTable, InstrumentsShowTheCarTheClockAndTheLevelsTotals)
{
    const UnitCase& c = GetParam();
    SessionHarness h;
    if (c.setting != nullptr)
    {
        // Stored before StartLevel, so the choice is already in place when the level's instruments
        // come up.
        ASSERT_TRUE(h.platform.runtime->Settings().SetString("speed-unit", c.setting));
    }
    h.StartLevel("MyStuntMobile", 0);
    h.RunGame(4.0f); // the countdown is over
    ASSERT_EQ(h.Panel(), kPlayPanel);
    const game::LevelDefinition& level = LevelZero();
    char par[32];
    scenes::LevelHudReadout::FormatTime(level.parTime, par, sizeof par);
    EXPECT_EQ(h.TextOf("ParText"), std::string("par ") + par);
    EXPECT_EQ(h.TextOf("SpeedUnitText"), c.unit);
    EXPECT_EQ(h.TextOf("CoinText"), "0/" + std::to_string(level.coins.size()));
    EXPECT_EQ(h.TextOf("CheckpointText"), "0/" + std::to_string(level.checkpoints.size()));

    h.input.SetAxis("Vertical", 1.0f);
    h.RunGame(3.0f);
    const auto* car = h.world->FindObjectOfType<Kestrel::VehicleController>();
    ASSERT_NE(car, nullptr);
    // Without this a parked car would read 0 in either unit and pass. Above 3 m/s the units lie
    // further apart than the tolerance below: 10.8 km/h against 6.7 mph, a difference of 4.1 where
    // 1.5 is allowed.
    ASSERT_GT(std::fabs(car->speed()), 3.0f) << "the car is moving";
    h.Frame(); // the readout shows what the car did in the frame before
    const float shown = std::stof(h.TextOf("SpeedText"));
    // The car's speed can be negative, so its size is compared. The margin covers the rounding of
    // the text and the change of speed from one frame to the next.
    EXPECT_NEAR(shown, std::fabs(car->speed()) * c.perMetrePerSecond, 1.5f);
    const scenes::LevelHudReadout* readout = h.world->FindObjectOfType<scenes::LevelHudReadout>();
    ASSERT_NE(readout, nullptr);
    // Of the first 4 s run, about 0.4 s fell after the countdown; the 3 s of driving come on top.
    EXPECT_NEAR(readout->ElapsedTime(), 3.0f + 0.4f, 0.1f) << "from the end of the countdown";
    char time[16];
    // The text must be the component's own elapsed time through the same formatter, so the two
    // cannot differ even by a tenth.
    scenes::LevelHudReadout::FormatTime(readout->ElapsedTime(), time, sizeof time);
    EXPECT_EQ(h.TextOf("TimeText"), time);
}

// The cases are named by index because the first has no setting to name it by, and "km/h" holds a
// slash, which a test name may not contain.
INSTANTIATE_TEST_SUITE_P(Units, SpeedUnitTable,
                         ::testing::Values(UnitCase{nullptr, "km/h", 3.6f}, UnitCase{"kmh", "km/h", 3.6f},
                                           UnitCase{"mph", "mph", 2.2369363f}),
                         [](const auto& info) { return "unit" + std::to_string(info.index); });

// One key that must pause. The text doubles as the test's name, so it has to be letters and digits
// only.
struct PauseCase
{
    const char* what;
    host::InputSource source;
    int key;
};

class PauseKeyTable : public ::testing::TestWithParam<PauseCase>
{
};

// The same key is tapped twice, first to pause and then to resume, and each time the panel and the
// canvas's pause flag must agree.
TEST_P(PauseKeyTable, PausesAndResumesLikeThePauseButtonAndHoldsTheClock)
{
    const PauseCase& c = GetParam();
    SessionHarness h;
    h.StartLevel("MyStuntMobile", 0);
    h.RunGame(4.5f);
    host::InputFeed feed;
    // Counted just before the tap, so that only an event sent by the pause itself can raise the
    // number.
    const size_t eventsBefore = h.Events().size();
    Tap(h, feed, c.source, c.key);
    ASSERT_EQ(h.Panel(), kPausePanel) << c.what;
    EXPECT_TRUE(h.Canvas()->pause);
    EXPECT_EQ(h.world->GetTime().timeScale, 0.0f);
    EXPECT_GT(h.Events().size(), eventsBefore) << "the pause panel's event went out, as for the button";
    const std::string frozen = h.TextOf("TimeText");
    // Game time stands still at time scale 0, so the wait has to be in real time; a clock driven
    // by real time would move on here and fail.
    h.RunReal(1.0f);
    EXPECT_EQ(h.TextOf("TimeText"), frozen) << "the clock holds while paused";

    Tap(h, feed, c.source, c.key);
    EXPECT_EQ(h.Panel(), kPlayPanel) << c.what;
    EXPECT_FALSE(h.Canvas()->pause);
    EXPECT_TRUE(h.Shown("Quality_loading")) << "the resume overlay, as the resume button shows it";
}

INSTANTIATE_TEST_SUITE_P(
    Keys, PauseKeyTable,
    ::testing::Values(PauseCase{"Escape", host::InputSource::Keyboard, host::KeyCode::Escape},
                      PauseCase{"P", host::InputSource::Keyboard, host::KeyCode::P},
                      PauseCase{"Pause", host::InputSource::Keyboard, host::KeyCode::Pause},
                      // The pad's Start reaches the rig as Escape from the controller source.
                      PauseCase{"PadStart", host::InputSource::Controller, host::KeyCode::Escape}),
    [](const auto& info) { return std::string(info.param.what); });

// No RunGame here: the tap lands while the countdown panel is still up, and that panel has to
// stay.
TEST(LevelKeysTest, PauseKeysDoNothingDuringTheCountdown)
{
    SessionHarness h;
    h.StartLevel("MyStuntMobile", 0);
    host::InputFeed feed;
    Tap(h, feed, host::InputSource::Keyboard, host::KeyCode::Escape);
    EXPECT_FALSE(h.Canvas()->pause);
    EXPECT_EQ(h.Panel(), 1);
}

// The scene name is the same before and after, so it is the changed session that tells a reload
// from a key that did nothing.
TEST(LevelKeysTest, RestartKeyStartsTheAttemptAgain)
{
    SessionHarness h;
    h.StartLevel("MyStuntMobile", 0);
    h.RunGame(5.0f);
    const LevelManager_734* before = h.Session();
    host::InputFeed feed;
    Tap(h, feed, host::InputSource::Keyboard, host::KeyCode::T);
    h.RunReal(2.0f); // the leaving overlay, then the reload
    ASSERT_NE(h.Session(), nullptr);
    EXPECT_NE(h.Session(), before) << "a fresh session";
    EXPECT_EQ(h.SceneName(), "MyStuntMobile");
    EXPECT_FALSE(h.Canvas()->pause);
}

// Mute and volume are kept apart: while muted the audible volume is 0 but the master volume stays
// 0.6, and that is what the second tap brings back.
TEST(LevelKeysTest, MuteSilencesEverythingAndKeepsTheMenusVolume)
{
    SessionHarness h;
    h.StartLevel("MyStuntMobile", 0);
    h.RunGame(4.0f);
    host::AudioSettings::SetMasterVolume(0.6f);
    host::InputFeed feed;
    Tap(h, feed, host::InputSource::Keyboard, host::KeyCode::M);
    EXPECT_TRUE(host::AudioSettings::Muted());
    EXPECT_EQ(host::AudioSettings::AudibleVolume(), 0.0f);
    EXPECT_FLOAT_EQ(host::AudioSettings::MasterVolume(), 0.6f);
    Tap(h, feed, host::InputSource::Keyboard, host::KeyCode::M);
    EXPECT_FALSE(host::AudioSettings::Muted());
    EXPECT_FLOAT_EQ(host::AudioSettings::AudibleVolume(), 0.6f);
}

// Each binding falls back by itself: the unknown pause key name leaves pause on its default and
// does not disturb the valid mute binding stored next to it.
TEST(LevelKeysTest, BindingsComeFromTheHostSettingsAndABadNameKeepsTheDefault)
{
    SessionHarness h;
    ASSERT_TRUE(h.platform.runtime->Settings().SetString("key-mute", "N"));
    ASSERT_TRUE(h.platform.runtime->Settings().SetString("key-pause", "NoSuchKey"));
    h.StartLevel("MyStuntMobile", 0);
    h.RunGame(4.0f);
    host::InputFeed feed;
    Tap(h, feed, host::InputSource::Keyboard, host::KeyCode::M);
    EXPECT_FALSE(host::AudioSettings::Muted()) << "M is no longer the mute key";
    Tap(h, feed, host::InputSource::Keyboard, host::KeyCode::N);
    EXPECT_TRUE(host::AudioSettings::Muted());
    // The mute state sits behind AudioSettings' static functions and not in the harness, so it is
    // put back by hand.
    host::AudioSettings::SetMuted(false);
    Tap(h, feed, host::InputSource::Keyboard, host::KeyCode::P);
    EXPECT_EQ(h.Panel(), kPausePanel) << "an unknown key name keeps P";
    const host::GameObject* hint = h.world->Find("KeysHintText", true);
    ASSERT_NE(hint, nullptr);
    const std::string keys = hint->GetComponent<host::Text>()->text;
    EXPECT_NE(keys.find("N mute"), std::string::npos) << "the first level's hint shows the keys as bound: " << keys;
    EXPECT_NE(keys.find("Left/Right steer"), std::string::npos) << keys;
}

// One window shape and first key press, and the hint expected after them. The text to look for is
// read only when the hint should be shown.
struct HintCase
{
    const char* what;
    host::Vector2 screen;
    host::InputSource source; // the device the player pressed first
    int key;
    bool shown;
    const char* says; // a part of the hint's text
};

class KeysHintTable : public ::testing::TestWithParam<HintCase>
{
};

TEST_P(KeysHintTable, TheFirstLevelsHintSpeaksOfTheDeviceInHandAndNeverSitsOverTheTouchPlates)
{
    const HintCase& c = GetParam();
    SessionHarness h;
    // Stored in all cases but seen in the pad's, where the hint must name the bound button: "RB
    // mute".
    ASSERT_TRUE(h.platform.runtime->Settings().SetString("pad-mute", "RightShoulder"));
    // Set before the level starts, as the window's shape decides whether the touch plates are up
    // from the start: 1280 by 720 is 16:9, while 2340 by 1080 is about 2.17 to 1.
    h.ui.SetScreenSize(c.screen);
    h.StartLevel("MyStuntMobile", 0);
    h.RunGame(4.0f);
    host::InputFeed feed;
    // KeyCode::None stands for a player who has not touched any device yet.
    if (c.key != host::KeyCode::None)
        Tap(h, feed, c.source, c.key);
    h.Frame();
    const host::GameObject* hint = h.world->Find("KeysHint", true);
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->ActiveInHierarchy(), c.shown) << c.what;
    if (c.shown)
    {
        const std::string text = h.TextOf("KeysHintText");
        EXPECT_NE(text.find(c.says), std::string::npos) << c.what << ": " << text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Devices, KeysHintTable,
    ::testing::Values(HintCase{"desktop", {1280.0f, 720.0f}, host::InputSource::Keyboard, host::KeyCode::None, true,
                               "Left/Right steer"},
                      HintCase{"keys", {1280.0f, 720.0f}, host::InputSource::Keyboard, host::KeyCode::UpArrow,
                               true, "P or Esc pause"},
                      HintCase{"pad", {1280.0f, 720.0f}, host::InputSource::Controller, host::KeyCode::PadA, true,
                               "RB mute"},
                      // A phone-shaped window shows the touch plates from the start: no hint over them.
                      HintCase{"phone", {2340.0f, 1080.0f}, host::InputSource::Keyboard, host::KeyCode::None,
                               false, ""},
                      HintCase{"phone then pad", {2340.0f, 1080.0f}, host::InputSource::Controller,
                               host::KeyCode::PadA, true, "Left stick steer"}),
    [](const auto& info)
    {
        std::string name = info.param.what;
        // Test names may not hold spaces, so "phone then pad" becomes "phone_then_pad".
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

} // namespace

namespace
{
// Plays level 0 with the autopilot to the success panel; the readout's finishing time.
float FinishLevelZero(SessionHarness& h)
{
    h.StartLevel("MyStuntMobile", 0);
    scenes::EnableAutopilot(*h.world);
    // Stops at the success panel or after 5400 frames, 90 s at 60 frames a second, so a car that
    // does not arrive fails the test instead of hanging it.
    for (int i = 0; i < 60 * 90 && !h.Shown("SuccessPanel"); ++i)
        h.Frame();
    // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and this
    // function returns one. The caller goes on after a failure, with 0 if there is no readout.
    EXPECT_TRUE(h.Shown("SuccessPanel"));
    const auto* readout = h.world->FindObjectOfType<scenes::LevelHudReadout>();
    EXPECT_TRUE(readout != nullptr && readout->Finished());
    return readout != nullptr ? readout->ElapsedTime() : 0.0f;
}

TEST(BestTimeTest, AFinishIsTimedFromTheCountdownToTheLineAndKeptAsTheBest)
{
    SessionHarness h;
    const float seconds = FinishLevelZero(h);
    EXPECT_GT(seconds, 10.0f);
    EXPECT_LT(seconds, LevelZero().parTime * 1.5f) << "the clock stopped at the line, not at the panel";
    char shown[16];
    scenes::LevelHudReadout::FormatTime(seconds, shown, sizeof shown);
    const std::string line = h.TextOf("BestTimeText");
    EXPECT_NE(line.find(std::string("Time ") + shown), std::string::npos) << line;
    EXPECT_NE(line.find(std::string("Best ") + shown), std::string::npos) << line;
    EXPECT_NE(line.find("New best!"), std::string::npos) << line;
    EXPECT_FALSE(h.TextOf("RewardText").empty()) << "the reward labels stay";

    // A new object loaded from the file shows that the time was written out, and the full value is
    // compared, not the tenths shown. A missing record gives 0 and fails.
    game::BestTimes times(*game::BestTimes::DefaultFile());
    times.Load();
    EXPECT_FLOAT_EQ(times.Best("MyStuntMobile", 0, 0).value_or(0.0f), seconds);
}

TEST(BestTimeTest, ASlowerRunLeavesTheStoredBestAlone)
{
    SessionHarness h;
    game::BestTimes times(*game::BestTimes::DefaultFile());
    times.Load();
    // Put in the file before the level is played, so that the finish has a better time to lose
    // against.
    ASSERT_TRUE(times.Record("MyStuntMobile", 0, 0, 5.0f)); // better than any real run
    FinishLevelZero(h);
    const std::string line = h.TextOf("BestTimeText");
    EXPECT_NE(line.find("Best 0:05.0"), std::string::npos) << line;
    EXPECT_EQ(line.find("New best!"), std::string::npos) << line;
    // Loaded afresh, since the object above still holds what it read and recorded before the run.
    game::BestTimes again(*game::BestTimes::DefaultFile());
    again.Load();
    EXPECT_FLOAT_EQ(again.Best("MyStuntMobile", 0, 0).value_or(0.0f), 5.0f);
}
} // namespace

namespace
{
TEST(GhostTest, ABestRunIsSavedAndReplayedOnTheNextAttemptWithinACentimetre)
{
    SessionHarness h;
    FinishLevelZero(h);
    h.Frame();
    const auto* first = h.world->FindObjectOfType<scenes::LevelGhost>();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->Saved()) << "a new best saves its run";
    EXPECT_EQ(first->GhostObject(), nullptr) << "no ghost on the very first attempt";
    // A copy, because the component goes away with its scene when the level restarts below.
    const std::vector<game::GhostPose> recorded = first->Recorded();
    ASSERT_GT(recorded.size(), 500u);

    // The restart key on the success panel: the next attempt replays what was recorded.
    host::InputFeed feed;
    Tap(h, feed, host::InputSource::Keyboard, host::KeyCode::T);
    h.RunReal(2.0f);
    const auto* ghost = h.world->FindObjectOfType<scenes::LevelGhost>();
    ASSERT_NE(ghost, nullptr);
    ASSERT_NE(ghost, first);
    ASSERT_TRUE(ghost->Replay().has_value());
    ASSERT_EQ(ghost->Replay()->poses.size(), recorded.size()) << "reloaded from the file whole";
    ASSERT_NE(ghost->GhostObject(), nullptr);
    EXPECT_EQ(ghost->GhostObject()->GetComponentInChildren<host::Collider>(), nullptr) << "it only shows";
    int checked = 0;
    // 720 frames with a look at every 30th give 24 chances. Those before the replay's first step
    // are skipped, and the count after the loop makes sure enough were left.
    for (int frame = 0; frame < 60 * 12; ++frame)
    {
        h.Frame();
        const std::size_t step = ghost->StepsPlayed();
        if (step == 0 || frame % 30 != 0)
            continue;
        // After one step the ghost stands at the first recorded pose, hence step - 1. Once the
        // recording has run out, the last pose is the one expected.
        const game::GhostPose& expected = recorded[std::min(step - 1, recorded.size() - 1)];
        const host::Transform& at = ghost->GhostObject()->GetTransform();
        EXPECT_LT(host::Vector3::Distance(at.Position(), expected.position), 0.01f) << "step " << step;
        // A quaternion and its negative are the same rotation, so the sign of the dot product is
        // dropped. 0.9999 allows about 1.6 degrees.
        EXPECT_GT(std::fabs(host::Quaternion::Dot(at.Rotation(), expected.rotation)), 0.9999f) << "step " << step;
        ++checked;
    }
    EXPECT_GT(checked, 10);
}

TEST(GhostTest, TheSettingTurnsTheGhostOffAndBeatYourGhostBringsItBackForOneAttempt)
{
    SessionHarness h;
    FinishLevelZero(h);
    // Turned off only after the finish, so the run has been saved and there is a ghost to ask for.
    ASSERT_TRUE(h.platform.runtime->Settings().SetBool("ghost", false));
    // The success panel offers the race against the run just saved, beside its own buttons.
    EXPECT_TRUE(h.Shown("BeatGhostButton"));
    for (const char* own : {"NextButton", "RestartButtonSuccess", "HomeButtonSuccess"})
        EXPECT_TRUE(h.Shown(own)) << own;
    std::string why;
    ASSERT_TRUE(host::UiSystem::PressButtonAsFinger(*h.world, "BeatGhostButton", &why)) << why;
    h.RunReal(2.0f);
    const auto* raced = h.world->FindObjectOfType<scenes::LevelGhost>();
    ASSERT_NE(raced, nullptr);
    EXPECT_TRUE(raced->Replay().has_value()) << "asked for, the ghost shows with the setting off";
    EXPECT_NE(h.world->Find("Ghost"), nullptr);
    EXPECT_EQ(h.Store().GetInt("LevelSelected"), 0) << "the same level again";
    // A handle, not the address: the next attempt's ghost may well take the memory of this one.
    const host::Handle<const scenes::LevelGhost> racedGhost(raced);

    // The attempt after goes by the setting again.
    h.RunGame(4.0f);
    host::InputFeed feed;
    // A restart by key does not ask for the ghost as the button does, so the stored setting
    // decides again.
    Tap(h, feed, host::InputSource::Keyboard, host::KeyCode::T);
    h.RunReal(2.0f);
    const auto* ghost = h.world->FindObjectOfType<scenes::LevelGhost>();
    ASSERT_NE(ghost, nullptr);
    // The handle gives null once its object is destroyed, which proves that the ghost found now
    // belongs to a new attempt.
    ASSERT_EQ(racedGhost.Get(), nullptr) << "the attempt after has a ghost of its own";
    EXPECT_FALSE(ghost->Replay().has_value());
    EXPECT_EQ(h.world->Find("Ghost"), nullptr);
}

TEST(GhostTest, WithoutASavedRunThereIsNoGhostToBeat)
{
    SessionHarness h;
    h.StartLevel("MyStuntMobile", 2);
    // Opens the success panel directly, without a drive, so no run has been recorded or saved for
    // this level.
    h.Canvas()->ChangtoSpecficChannel(5);
    h.Frame();
    EXPECT_TRUE(h.Shown("RestartButtonSuccess"));
    EXPECT_FALSE(h.Shown("BeatGhostButton"));
}
} // namespace
