// StuntTally: jump and drift distances and flips counted from the car's motion, step by step.
#include "game/StuntTally.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using game::StuntMotion;
using game::StuntTally;
using host::Vector3;

constexpr float kStep = 0.02f;              // (s) the physics step
constexpr float kTurn = 2.0f * 3.14159265f; // (rad/s) one full turn per second

// A car facing +z (right +x) moving with velocity and spinning with angularVelocity.
StuntMotion Motion(bool airborne, Vector3 velocity, Vector3 angularVelocity = {})
{
    // The axes stay at +x and +z however fast the car spins. A spin about x therefore counts as
    // pitch and one about z as roll for the whole run.
    return StuntMotion{airborne, velocity, angularVelocity, Vector3::Right(), Vector3::Forward()};
}

void Hold(StuntTally& tally, const StuntMotion& m, float seconds)
{
    // Rounding matters: a quotient such as 0.9 / 0.02 can come out just under 45 in floating
    // point, and plain truncation would then lose a step.
    for (int i = 0; i < static_cast<int>(std::lround(seconds / kStep)); ++i)
        tally.Step(m, kStep);
}

struct DistanceCase
{
    const char* what;
    StuntMotion motion;
    float seconds;
    float jump;  // (m)
    float drift; // (m)
};

class StuntDistances : public ::testing::TestWithParam<DistanceCase>
{
};

TEST_P(StuntDistances, CountTheDistanceOverTheGround)
{
    const DistanceCase& c = GetParam();
    StuntTally tally;
    Hold(tally, c.motion, c.seconds);
    EXPECT_NEAR(tally.JumpDistance(), c.jump, 1e-3f) << c.what;
    EXPECT_NEAR(tally.DriftDistance(), c.drift, 1e-3f) << c.what;
    EXPECT_EQ(tally.Flips(), 0) << c.what;
}

// Distance is horizontal speed times time: 12 m/s for 0.5 s gives 6 m, whatever the fall. Sliding
// at 6 while rolling at 8 is a ground speed of 10, so 1 s gives 10 m of drift, not 6. The default
// drift limit separates 5 m/s sideways, which adds nothing, from 6, which counts in both
// directions.
INSTANTIATE_TEST_SUITE_P(
    Motions, StuntDistances,
    ::testing::Values(
        DistanceCase{"airborne forward", Motion(true, {0, 0, 20}), 1.0f, 20.0f, 0.0f},
        DistanceCase{"airborne: falling adds nothing", Motion(true, {0, -9, 12}), 0.5f, 6.0f, 0.0f},
        DistanceCase{"grounded, straight", Motion(false, {0, 0, 20}), 1.0f, 0.0f, 0.0f},
        DistanceCase{"grounded, sliding at 6 m/s", Motion(false, {6, 0, 8}), 1.0f, 0.0f, 10.0f},
        DistanceCase{"grounded, sliding left", Motion(false, {-6, 0, 8}), 1.0f, 0.0f, 10.0f},
        DistanceCase{"grounded, sliding at 5 m/s is no drift", Motion(false, {5, 0, 8}), 1.0f, 0.0f, 0.0f},
        DistanceCase{"airborne sideways is a jump", Motion(true, {6, 0, 8}), 1.0f, 10.0f, 0.0f}));

// The times run one step past a whole turn, so rounding cannot leave the sum just short of it:
// 1.02 s is 367.2 degrees, while 0.96 s stops at 345.6. Pitch and roll are summed apart, so
// turning about both gives two flips.
TEST(StuntFlips, EveryFullTurnAboutPitchOrRollInTheAirCounts)
{
    struct Case
    {
        const char* what;
        Vector3 spin; // (rad/s, world)
        float seconds;
        int flips;
    };
    const Case cases[] = {
        {"one turn over the nose", {kTurn, 0, 0}, 1.02f, 1},
        {"backwards counts too", {-kTurn, 0, 0}, 2.02f, 2},
        {"a barrel roll", {0, 0, kTurn}, 1.02f, 1},
        {"not quite a turn", {kTurn, 0, 0}, 0.96f, 0},
        {"spinning flat is no flip", {0, kTurn, 0}, 3.0f, 0},
        {"pitch and roll at once: one each", {kTurn, 0, kTurn}, 1.02f, 2},
    };
    for (const Case& c : cases)
    {
        StuntTally tally;
        Hold(tally, Motion(true, {}, c.spin), c.seconds);
        EXPECT_EQ(tally.Flips(), c.flips) << c.what;
    }
}

// Three jumps of 324 degrees add up to 972, which would be two flips if the remainder were carried
// over. The grounded steps between them drop it, and the last jump of 540 degrees counts one.
TEST(StuntFlips, TurningLeftOverAtTheLandingIsForgotten)
{
    StuntTally tally;
    for (int jump = 0; jump < 3; ++jump)
    {
        Hold(tally, Motion(true, {}, {kTurn, 0, 0}), 0.9f); // 324 degrees in the air
        Hold(tally, Motion(false, {}), 0.1f);
    }
    EXPECT_EQ(tally.Flips(), 0);
    Hold(tally, Motion(true, {}, {kTurn, 0, 0}), 1.5f);
    EXPECT_EQ(tally.Flips(), 1) << "a full turn in one jump";
}

TEST(StuntDrift, TheDriftSpeedIsASetting)
{
    StuntTally tally;
    tally.driftSpeed = 8.0f;
    // 6 m/s sideways is a drift at the default limit but stays under the raised one.
    Hold(tally, Motion(false, {6, 0, 8}), 1.0f);
    EXPECT_FLOAT_EQ(tally.DriftDistance(), 0.0f);
    // One long step of a full second: 9 m/s sideways is over the limit, and 9 and 12 together make
    // a ground speed of 15, hence 15 m.
    tally.Step(Motion(false, {9, 0, 12}), 1.0f);
    EXPECT_FLOAT_EQ(tally.DriftDistance(), 15.0f);
    tally.Step(Motion(false, {9, 0, 12}), 0.0f);
    EXPECT_FLOAT_EQ(tally.DriftDistance(), 15.0f) << "an empty step adds nothing";
}

} // namespace
