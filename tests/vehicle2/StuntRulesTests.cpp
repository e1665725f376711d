// Stunt detection on a small fixture: a vehicle hub whose derived values the test sets (no wheels),
// a free body for the spin, an engine for the boost rewards, and a scene catalogue of flips.
#include "vehicle2/Motor.h"
#include "vehicle2/StuntDetect.h"
#include "vehicle2/StuntManager.h"
#include "vehicle2/VehicleParent.h"

#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/physics/PhysicsScene.h"
#include "host/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <memory>

using host::Vector3;

namespace
{
// Drives a StuntDetect one 0.02 s frame at a time and checks the scores, boost and texts that come
// out. Flip makes catalogue entries, and StuntFixture puts them in a fresh world with a detector,
// a hub and an engine. A test writes the hub's velocities, wheel count or crash flag, steps the
// world, then reads the detector and the engine, so a hub value must be set before the step meant
// to see it. Several tests note a score or boost just before the deciding step, which ties the
// change to that step alone.
Stunt Flip(const char* name, Vector3 axis, float threshold, float precision = 0.8f)
{
    Stunt s;
    s.name = name;
    s.rotationAxis = axis;
    s.precision = precision;
    s.scoreRate = 1.0f;
    s.angleThreshold = threshold;
    s.boostAdd = 1.0f;
    return s;
}

// The detector reads a hub on another object, so the hub keeps the values the test writes.
struct StuntFixture
{
    host::World world;
    // Declared after world because it is constructed from it; members are also destroyed in
    // reverse order, so the scene goes before the world it refers to.
    host::PhysicsScene physics{world};
    StuntManager* manager = nullptr;
    VehicleParent* hub = nullptr;
    StuntDetect* detect = nullptr;
    Motor* engine = nullptr;
    host::Rigidbody* body = nullptr;

    explicit StuntFixture(std::vector<Stunt> catalogue = {}, float connectDelay = 10.0f)
    {
        manager = &world.CreateObject("Stunts").AddComponent<StuntManager>();
        manager->driftScoreRate = 1.0f;
        manager->driftConnectDelay = connectDelay;
        manager->jumpScoreRate = 10.0f;
        manager->jumpBoostAdd = 1.0f;
        manager->stunts = std::move(catalogue);
        manager->Awake(); // publish again with the values just set
        hub = &world.CreateObject("Hub").AddComponent<VehicleParent>();
        host::GameObject& car = world.CreateObject("Car");
        body = &car.AddComponent<host::Rigidbody>();
        body->SetUseGravity(false);
        body->SetMaxAngularVelocity(50.0f);
        engine = &car.AddComponent<Motor>();
        engine->maxBoost = 1000.0f;
        engine->boost = 0.0f;
        detect = &car.AddComponent<StuntDetect>();
        detect->engine = host::Handle<Motor>(engine);
        // Runs one frame before the hub is assigned and its wheel count set, so the components'
        // first frame is over when the test's values go in.
        world.RunFrame(0.02f);
        detect->vp = hub;
        hub->groundedWheels = 4;
    }
    // The destructor body runs before the members are destroyed, so the objects go while both the
    // physics scene and the world still exist. The raw pointers above dangle from here on.
    ~StuntFixture() { world.DestroyAllObjects(); }

    void Step(int n = 1)
    {
        for (int i = 0; i < n; ++i)
            world.RunFrame(0.02f);
    }
};
} // namespace

TEST(StuntRules, DriftStartsOnlyAboveFiveMetresPerSecondSideways)
{
    struct Case
    {
        float lateral;
        bool drifting;
    };
    // The limit is strict and ignores the sign: exactly 5 on either side is no drift, while 5.01
    // and -7 are.
    for (const Case c : {Case{5.0f, false}, Case{-5.0f, false}, Case{5.01f, true}, Case{-7.0f, true}})
    {
        StuntFixture f;
        f.hub->localVelocity = {c.lateral, 0.0f, 10.0f};
        f.hub->velMag = 12.0f;
        f.Step();
        EXPECT_EQ(f.detect->drifting, c.drifting) << c.lateral;
        EXPECT_EQ(f.detect->driftString.empty(), !c.drifting);
    }
}

// The connect delay is counted in steps at time scale 1 (fewer at a higher scale), and the drift's
// score is banked in the step the countdown reaches 0.
TEST(StuntRules, DriftCountdownLengthInSteps)
{
    for (const float scale : {1.0f, 2.0f})
    {
        StuntFixture f({}, 10.0f);
        f.world.SetTimeScale(scale);
        f.hub->localVelocity = {8.0f, 0.0f, 10.0f};
        // The frame time is divided by the scale so that each frame still advances 0.02 s of
        // scaled time: at scale 2, 0.01 s times 2. Frames can then be counted as steps.
        f.world.RunFrame(0.02f / scale);
        // A sideways speed of 1 is below the drift limit, so from here the drift lives only on its
        // connect delay. A delay of 10 lasts 10 steps at scale 1 and 5 at scale 2.
        f.hub->localVelocity = {1.0f, 0.0f, 10.0f};
        int steps = 0;
        float running = 0.0f;
        // The cap of 50 keeps a drift that never ends from hanging the test; it would then fail on
        // the step count.
        while (f.detect->drifting && steps < 50)
        {
            // Read before the frame, so after the loop it holds the score as it stood just before
            // the step that ended the drift.
            running = f.detect->driftScore;
            f.world.RunFrame(0.02f / scale);
            ++steps;
        }
        EXPECT_EQ(steps, scale == 1.0f ? 10 : 5) << "at time scale " << scale;
        EXPECT_FLOAT_EQ(f.detect->score, running) << "banked when the countdown ran out";
    }
}

TEST(StuntRules, LeavingTheGroundBanksTheDriftAtOnce)
{
    StuntFixture f;
    f.hub->localVelocity = {8.0f, 0.0f, 10.0f};
    f.Step(5);
    const float running = f.detect->driftScore;
    ASSERT_GT(running, 0.0f);
    // The connect delay is still at its default of 10 here, so one step cannot run it out; only
    // the lost ground contact can end the drift.
    f.hub->groundedWheels = 0;
    f.Step();
    EXPECT_FALSE(f.detect->drifting);
    EXPECT_FLOAT_EQ(f.detect->score, running);
}

TEST(StuntRules, JumpOfTwelvePointFourMetresAndOnePointFiveSecondsScores139)
{
    StuntFixture f;
    host::Transform& t = f.detect->GetTransform();
    f.Step(); // grounded: take-off point here
    f.hub->groundedWheels = 0;
    for (int i = 0; i < 75; ++i) // 1.5 s of 0.02 s steps
    {
        // The last pass, i = 74, lands exactly on 12.4 m. The score is (12.4 m + 1.5 s) * 10 =
        // 139. The first air step's 0.165 m must count too, or the result would be about 137.3.
        t.SetPosition({0.0f, 0.0f, 12.4f * static_cast<float>(i + 1) / 75.0f});
        f.Step();
    }
    EXPECT_EQ(f.detect->jumpString, "Jump: 12 m");
    const float boostInAir = f.engine->boost;
    f.hub->groundedWheels = 2;
    f.Step();
    EXPECT_NEAR(f.detect->score, 139.0f, 0.05f);
    EXPECT_GT(f.engine->boost, boostInAir) << "landing pays a boost reward";
    EXPECT_TRUE(f.detect->jumpString.empty());
}

TEST(StuntRules, AVehiclePutDownInTheAirJumpsFromWhereItWasPut)
{
    StuntFixture f;
    host::Transform& t = f.detect->GetTransform();
    f.Step(); // last touched the ground at the origin
    // Spawned or set back 50 m away, 3 m up: its jump starts there, not at the origin.
    t.SetPosition({0.0f, 3.0f, 50.0f});
    f.hub->groundedWheels = 0;
    f.Step();
    // Measured from the origin, the distance would already read about 50 m.
    EXPECT_EQ(f.detect->jumpString, "Jump: 0 m");
    for (int i = 1; i <= 10; ++i)
    {
        t.SetPosition({0.0f, 3.0f, 50.0f + 0.5f * static_cast<float>(i)});
        f.Step();
    }
    EXPECT_EQ(f.detect->jumpString, "Jump: 5 m");
    f.hub->groundedWheels = 4;
    f.Step();
    // Ten moves of 0.5 m make 5 m, and the 11 air steps, counting the one before the loop, make
    // 0.22 s: 52.2 points.
    EXPECT_NEAR(f.detect->score, (5.0f + 0.22f) * 10.0f, 0.05f);
}

TEST(StuntRules, FlipSuffixFromTwoThresholds)
{
    struct Case
    {
        float thresholds;
        const char* text;
    };
    for (const Case c : {Case{2.0f, "Front Flip x2"}, Case{1.99f, "Front Flip"}, Case{3.5f, "Front Flip x3"}})
    {
        StuntFixture f({Flip("Front Flip", {1.0f, 0.0f, 0.0f}, 100.0f)});
        f.hub->groundedWheels = 0;
        f.hub->localAngularVel = {5.0f, 0.0f, 0.0f};
        f.Step();
        ASSERT_EQ(f.detect->stunts.size(), 1u);
        // Progress is in radians and the threshold in degrees, hence the division. Two thresholds
        // are 200 degrees, or about 3.49 rad. Whole thresholds are counted, so 3.5 gives x3 and
        // 1.99 gives no suffix.
        f.detect->stunts[0]->progress = c.thresholds * 100.0f / 57.29578f;
        f.hub->localAngularVel = Vector3::Zero(); // no further turn
        f.Step();
        EXPECT_EQ(f.detect->flipString, c.text) << c.thresholds;
    }
}

TEST(StuntRules, UnfinishedFlipScoresNothingButAddsBoost)
{
    StuntFixture f({Flip("Back Flip", {-1.0f, 0.0f, 0.0f}, 360.0f)});
    f.detect->detectJump = false; // only the flip's own reward
    f.hub->groundedWheels = 0;
    f.hub->localAngularVel = {-3.0f, 0.0f, 0.0f};
    f.body->SetAngularVelocity({-3.0f, 0.0f, 0.0f});
    // At 3 rad/s, 20 steps of 0.02 s turn about 1.2 rad, or 69 degrees, far short of the 360
    // needed.
    f.Step(20);
    ASSERT_EQ(f.detect->stunts.size(), 1u);
    EXPECT_TRUE(f.detect->doneStunts.empty());
    const float scoreBefore = f.detect->score, boostBefore = f.engine->boost;
    f.hub->groundedWheels = 4;
    f.Step();
    EXPECT_FLOAT_EQ(f.detect->score, scoreBefore);
    EXPECT_GT(f.engine->boost, boostBefore);
    EXPECT_TRUE(f.detect->stunts.empty());
}

TEST(StuntRules, DuplicateNamesGiveOneRunningCopyAndZeroSpinMatchesNothing)
{
    // The two "Spin" entries differ only in threshold, which shows which one was taken. "Any"
    // shares their axis under another name, so it runs beside the first "Spin" and the count is 2,
    // not 3.
    StuntFixture f({Flip("Spin", {0.0f, 1.0f, 0.0f}, 300.0f), Flip("Spin", {0.0f, 1.0f, 0.0f}, 10.0f),
                    Flip("Any", {0.0f, 1.0f, 0.0f}, 300.0f, 0.5f)});
    f.hub->groundedWheels = 0;
    f.Step();
    EXPECT_TRUE(f.detect->stunts.empty()) << "zero angular velocity matches no precision above 0";
    f.hub->localAngularVel = {0.0f, 4.0f, 0.0f};
    f.Step();
    ASSERT_EQ(f.detect->stunts.size(), 2u);
    EXPECT_EQ(f.detect->stunts[0]->name, "Spin");
    EXPECT_FLOAT_EQ(f.detect->stunts[0]->angleThreshold, 300.0f) << "the first in catalogue order";
}

TEST(StuntRules, CrashShowsCrashedAndDiscardsWhatIsRunning)
{
    StuntFixture f;
    f.hub->localVelocity = {8.0f, 0.0f, 10.0f};
    // Five steps build up a running drift score, so there is something to lose when the crash
    // comes.
    f.Step(5);
    f.hub->crashing = true;
    f.Step();
    EXPECT_EQ(f.detect->stuntString, "Crashed");
    EXPECT_FLOAT_EQ(f.detect->score, 0.0f) << "the running drift is thrown away, not banked";
}

TEST(StuntRules, NumbersUseGroupSeparators)
{
    struct Case
    {
        float value;
        const char* text;
    };
    // Rounding comes before grouping: 999.5 becomes 1000 and so gains a separator. The minus sign
    // is not counted as a digit.
    for (const Case c :
         {Case{0.4f, "0"}, Case{999.5f, "1,000"}, Case{1234567.0f, "1,234,567"}, Case{-2500.0f, "-2,500"}})
    {
        std::string out;
        StuntDetect::AppendN0(out, c.value);
        EXPECT_EQ(out, c.text);
    }
}
