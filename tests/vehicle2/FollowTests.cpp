// The chase driver: steering toward a led target, pedals and hand brake by heading and speed,
// waypoint speeds and braking, reversing out of a dead end and the reset to the target point, the
// mends of its edge cases; headless runs of a chase and of a waypoint lap.
#include "FamilyRig.h"

#include "vehicle2/ChaseVehicle.h"
#include "vehicle2/FlipControl.h"
#include "vehicle2/FollowAI.h"
#include "vehicle2/VehicleAssist.h"
#include "vehicle2/VehicleFile.h"
#include "vehicle2/VehicleParent.h"
#include "vehicle2/VehicleWaypoint.h"

#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/core/Transform.h"
#include "host/physics/BoxCollider.h"
#include "host/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <cmath>

using family_test::FamilyRig;
using family_test::LoadAsset;
using host::Vector3;

namespace
{
// Puts a computer-driven car on flat ground and checks what its driver decides from where its
// target lies. The fixture builds the car with no target and lets it settle; a test then places
// the marker with Aim, or chains waypoints, and steps the rig. Results are read from the pedal and
// steering inputs on the VehicleParent and from the driver's own state, such as reverseTime and
// brakeTime. The two scenario tests at the end run for many seconds and check the outcome of the
// drive instead.
struct ChaseFixture
{
    ChaseFixture()
    {
        // The ground has to be loaded before the car is built, so that the settling second below
        // has something to rest it on.
        rig.LoadFlat();
        marker = &rig.World().CreateObject("Marker");
        ai = &BuildChaseVehicle(rig.World(), LoadAsset("car"), {0.0f, 0.3f, 0.0f}, host::Quaternion::Identity(), nullptr);
        car = &ai->GetGameObject();
        ai->followDistance = 0.0f;
        // At 0.02 s a step this is 50 steps, enough for the car to come down from its start height
        // and stand before a test reads it.
        rig.Simulate(1.0f);
    }
    VehicleParent& Vp() { return rig.Vp(*car); }
    // The target marker at (x, z) in the car's frame; one step.
    void Aim(float x, float z)
    {
        // TransformPoint uses the car's present pose, so x is to its right and z ahead of it even
        // after it has moved. The step afterwards is what makes the driver read the new target.
        marker->GetTransform().SetPosition(car->GetTransform().TransformPoint({x, 0.0f, z}));
        ai->target = marker->GetHandle();
        rig.Step();
    }
    // Takes a world position, unlike Aim, and leaves nextPoint unset: a caller who wants a chain
    // links the waypoints itself.
    host::GameObject& Waypoint(const char* name, Vector3 at, float speed, float radius = 10.0f)
    {
        host::GameObject& o = rig.World().CreateObject(name);
        o.GetTransform().SetPosition(at);
        VehicleWaypoint& w = o.AddComponent<VehicleWaypoint>();
        w.speed = speed;
        w.radius = radius;
        return o;
    }
    FamilyRig rig;
    host::GameObject* marker = nullptr;
    host::GameObject* car = nullptr;
    FollowAI* ai = nullptr;
};
} // namespace

TEST(FollowRules, SteersAtTheTargetGentlerWhenNear)
{
    struct Case
    {
        float x, z, steer;
    };
    // Far (beyond sqrt 20 m): the sine of the angle itself; near: its square with its sign.
    for (const Case c : {Case{10.0f, 10.0f, 0.7071f}, Case{-10.0f, 10.0f, -0.7071f}, Case{2.0f, 2.0f, 0.5f},
                         Case{-2.0f, 2.0f, -0.5f}, Case{0.0f, 30.0f, 0.0f}})
    {
        // (10, 10) is 14.14 m off and gives 10 / 14.14 = 0.7071 unchanged. (2, 2) has a squared
        // distance of 8, below 20, so 0.7071 is squared to 0.5; (-2, 2) keeps its sign and gives
        // -0.5. A new fixture for each case keeps one turn from carrying over into the next.
        ChaseFixture f;
        f.Aim(c.x, c.z);
        EXPECT_NEAR(f.Vp().steerInput, c.steer, 0.03f) << c.x << " " << c.z;
        EXPECT_GT(f.Vp().accelInput, 0.0f) << "ahead: throttle";
    }
}

TEST(FollowRules, LeadsAMovingTargetByOneSecond)
{
    ChaseFixture f;
    host::GameObject& other = *BuildChaseVehicle(f.rig.World(), LoadAsset("car"), {0.0f, 0.3f, 40.0f},
                                                 host::Quaternion::Identity(), nullptr).GetGameObject().Root();
    f.rig.Step();
    other.GetComponent<host::Rigidbody>()->SetVelocity({10.0f, 0.0f, 0.0f});
    f.ai->target = other.GetHandle();
    f.rig.Step();
    // Read after the step, while the driver may have sampled the position before it; at 10 m/s
    // that is 0.2 m of difference, inside the 0.5 m tolerance. Aiming at x = 10 from 40 m back
    // gives a sine near 0.24, whereas aiming at the car itself would give almost 0.
    const Vector3 expected = other.GetTransform().Position() + other.GetComponent<host::Rigidbody>()->Velocity();
    EXPECT_NEAR(f.ai->targetPoint.x, expected.x, 0.5f);
    EXPECT_GT(f.ai->steerDot, 0.1f) << "aims ahead of it, to the right";
}

TEST(FollowRules, FacingAwayReversesWhenSlowAndHandbrakesWhenFast)
{
    {
        ChaseFixture f;
        f.Aim(3.0f, -20.0f);
        EXPECT_GT(f.ai->reverseTime, 0.0f) << "slow and facing away: reverse at once";
        EXPECT_EQ(f.Vp().brakeInput, 1.0f);
        EXPECT_EQ(f.Vp().accelInput, 0.0f);
        // The target is behind and to the right, so driving forward would call for a positive
        // steer; backing up flips it to a full -1.
        EXPECT_EQ(f.Vp().steerInput, -1.0f) << "reversing steers the other way";
    }
    {
        ChaseFixture f;
        f.car->GetComponent<host::Rigidbody>()->SetVelocity(f.car->GetTransform().Forward() * 25.0f);
        f.rig.Step();
        f.Aim(0.0f, -40.0f);
        EXPECT_EQ(f.ai->reverseTime, 0.0f) << "at 25 m/s it does not reverse";
        EXPECT_EQ(f.Vp().ebrakeInput, 1.0f) << "it pulls the hand brake";
    }
}

TEST(FollowRules, SlowerWaypointBrakesAndLapsTheChain)
{
    ChaseFixture f;
    // A lies 2 m ahead with the default radius of 10, so it counts as reached at once, while B at
    // 80 m stays out of reach for the whole test.
    host::GameObject& a = f.Waypoint("A", f.car->GetTransform().Position() + Vector3(0.0f, 0.0f, 2.0f), 1.0f);
    host::GameObject& b = f.Waypoint("B", {0.0f, 0.0f, 80.0f}, 0.5f);
    a.GetComponent<VehicleWaypoint>()->nextPoint = host::Handle<VehicleWaypoint>(b.GetComponent<VehicleWaypoint>());
    b.GetComponent<VehicleWaypoint>()->nextPoint = host::Handle<VehicleWaypoint>(a.GetComponent<VehicleWaypoint>());
    f.ai->target = a.GetHandle();
    f.rig.Step(2);
    EXPECT_EQ(f.ai->target.Get(), &b) << "A was within its radius";
    EXPECT_FLOAT_EQ(f.ai->speed, 0.5f);
    // Going from speed 1.0 to 0.5 gives 1.0 / 0.5 = 2 s of braking, from which one 0.02 s step has
    // been taken.
    EXPECT_NEAR(f.ai->brakeTime, 2.0f - 0.02f, 0.03f);
    EXPECT_NEAR(f.Vp().brakeInput, 0.4f, 0.01f);
    f.rig.Simulate(2.1f);
    EXPECT_EQ(f.ai->brakeTime, 0.0f) << "the brake fades over 2 s";
}

TEST(FollowRules, DeadEndReversesThenResetsToTheTargetPoint)
{
    ChaseFixture f;
    host::GameObject& wall = f.rig.World().CreateObject("Wall");
    // The wall stands from z = 3.5 to 4.5 and is 30 m wide, so within the 400 steps (8 s) the
    // loop's z limit of 20 is meant to be passed by the reset alone.
    wall.GetTransform().SetPosition({0.0f, 1.5f, 4.0f});
    wall.AddComponent<host::BoxCollider>().SetSize({30.0f, 3.0f, 1.0f});
    host::GameObject& beyond = f.Waypoint("Beyond", {0.0f, 0.0f, 30.0f}, 1.0f, 3.0f);
    host::GameObject& after = f.Waypoint("After", {0.0f, 0.0f, 60.0f}, 1.0f, 3.0f);
    beyond.GetComponent<VehicleWaypoint>()->nextPoint = host::Handle<VehicleWaypoint>(after.GetComponent<VehicleWaypoint>());
    f.ai->resetReverseCount = 1;
    f.ai->target = beyond.GetHandle();
    bool reversed = false;
    for (int i = 0; i < 400 && f.car->GetTransform().Position().z < 20.0f; ++i)
    {
        f.rig.Step();
        reversed = reversed || f.ai->reverseTime > 0.0f;
    }
    EXPECT_TRUE(reversed) << "stuck at the wall it backs out first";
    EXPECT_NEAR(f.car->GetTransform().Position().z, 30.0f, 2.0f) << "then it is put at its target point";
    EXPECT_GT(f.car->GetTransform().Forward().z, 0.99f) << "facing the next marker";
}

TEST(FollowRules, EdgeCasesGiveDefinedResultsWithOneWarning)
{
    // One capture spans all the cases, so the counts below add up: each of the first three cases
    // adds exactly one warning although it runs several steps.
    host::LogCapture log;
    {
        // A waypoint without a next point cannot be passed: the vehicle stays at it.
        ChaseFixture f;
        host::GameObject& end = f.Waypoint("End", f.car->GetTransform().Position() + Vector3(0.0f, 0.0f, 1.0f), 1.0f);
        f.ai->target = end.GetHandle();
        f.rig.Step(20);
        EXPECT_EQ(f.ai->target.Get(), &end);
    }
    EXPECT_EQ(log.Count(host::LogLevel::Warning), 1);
    {
        // A stop marker (speed 0) after a running one: no division by zero.
        ChaseFixture f;
        host::GameObject& a = f.Waypoint("A", f.car->GetTransform().Position(), 1.0f);
        host::GameObject& stop = f.Waypoint("Stop", {0.0f, 0.0f, 50.0f}, 0.0f);
        a.GetComponent<VehicleWaypoint>()->nextPoint = host::Handle<VehicleWaypoint>(stop.GetComponent<VehicleWaypoint>());
        f.ai->target = a.GetHandle();
        f.rig.Step(3);
        EXPECT_EQ(f.ai->speed, 0.0f);
        EXPECT_TRUE(std::isfinite(f.ai->brakeTime));
        EXPECT_EQ(f.Vp().accelInput, 0.0f);
    }
    EXPECT_EQ(log.Count(host::LogLevel::Warning), 2);
    {
        // Standing exactly on the target point: it keeps its heading.
        ChaseFixture f;
        host::GameObject& onIt = f.rig.World().CreateObject("On it", f.car); // rides at the car's own origin
        f.ai->target = onIt.GetHandle();
        f.rig.Step(3);
        EXPECT_TRUE(std::isfinite(f.Vp().steerInput));
        // With the target at distance zero there is no direction to normalise, so the driver falls
        // back to the car's own forward direction.
        EXPECT_EQ(f.ai->dirToTarget, f.Vp().forwardDir);
    }
    EXPECT_EQ(log.Count(host::LogLevel::Warning), 3);
    {
        // The reverse reset behind a chased vehicle never lands inside it.
        ChaseFixture f;
        FollowAI& quarry = BuildChaseVehicle(f.rig.World(), LoadAsset("car"), {30.0f, 0.3f, 0.0f}, host::Quaternion::Identity(), nullptr);
        f.ai->target = quarry.GetGameObject().GetHandle();
        f.rig.Step();
        Vector3 at, facing;
        f.ai->ResetPose(at, facing);
        const Vector3 q = quarry.GetTransform().Position();
        EXPECT_GT(Vector3::Distance(at, q), 6.0f);
        EXPECT_NEAR(Vector3::Dot((q - at).Normalized(), facing), 1.0f, 0.05f) << "facing it";
    }
}

TEST(ChaseScenario, ChaserClosesOnAMovingTargetAndRecoversWhenRolled)
{
    FamilyRig rig;
    rig.LoadFlat();
    host::GameObject& player = rig.AddVehicle(LoadAsset("car"), {0.0f, 0.3f, 40.0f});
    FollowAI& ai = BuildChaseVehicle(rig.World(), LoadAsset("car"), {0.0f, 0.3f, 0.0f}, host::Quaternion::Identity(), &player);
    host::GameObject& chaser = ai.GetGameObject();
    rig.Input().SetAxis("Vertical", 0.3f); // the player drives off, curving
    rig.Input().SetAxis("Horizontal", 0.4f);
    const float start = Vector3::Distance(player.GetTransform().Position(), chaser.GetTransform().Position());
    float nearest = start;
    for (int i = 0; i < 750; ++i)
    {
        rig.Step();
        // The smallest gap over the 15 s is kept, because the distance may grow again after the
        // chaser has caught up.
        nearest = std::min(nearest, Vector3::Distance(player.GetTransform().Position(), chaser.GetTransform().Position()));
    }
    EXPECT_LT(nearest, 12.0f) << "closed from " << start << " m";

    // Rolled onto its roof the chaser is set back on its wheels.
    rig.Input().SetAxis("Vertical", 0.0f);
    host::Rigidbody& body = *chaser.GetComponent<host::Rigidbody>();
    body.SetVelocity(Vector3::Zero());
    body.SetAngularVelocity(Vector3::Zero());
    chaser.GetTransform().SetPositionAndRotation(chaser.GetTransform().Position() + Vector3(0.0f, 2.0f, 0.0f),
                                                 host::Quaternion::Euler(0.0f, 0.0f, 180.0f));
    chaser.GetComponent<VehicleAssist>()->rollOverForce = 0.0f; // no roll-over help: only the reset rights it
    chaser.GetComponent<FlipControl>()->SetEnabled(false);     // nor the landing correction in the fall
    ai.rollResetTime = 1.0f;
    bool rolled = false, reset = false;
    for (int i = 0; i < 200 && !reset; ++i)
    {
        const float before = rig.Vp(chaser).upDot;
        rig.Step();
        rolled = rolled || ai.rolledOverTime > 0.5f;
        // A car rolling over by physics passes through the angles in between over several steps; a
        // jump of upDot from below 0 to above 0.99 within one step marks the reset.
        reset = rolled && before < 0.0f && rig.Vp(chaser).upDot > 0.99f; // turned upright in one step
    }
    EXPECT_TRUE(rolled) << "it lay rolled over";
    EXPECT_TRUE(reset) << "and was set back on its wheels";
    rig.Simulate(1.0f);
    EXPECT_GT(rig.Vp(chaser).upDot, 0.9f);
}

TEST(ChaseScenario, LapsAWaypointRing)
{
    ChaseFixture f;
    const Vector3 corners[4] = {{0.0f, 0.0f, 50.0f}, {50.0f, 0.0f, 50.0f}, {50.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}};
    VehicleWaypoint* ring[4];
    for (int i = 0; i < 4; ++i)
        ring[i] = f.Waypoint("W", corners[i], 0.7f, 8.0f).GetComponent<VehicleWaypoint>();
    // A second loop, because each waypoint needs its successor to exist; the modulo links the last
    // corner back to the first.
    for (int i = 0; i < 4; ++i)
        ring[i]->nextPoint = host::Handle<VehicleWaypoint>(ring[(i + 1) % 4]);
    f.ai->target = ring[0]->GetGameObject().GetHandle();
    int passed = 0;
    host::GameObject* last = f.ai->target.Get();
    for (int i = 0; i < 2500 && passed < 5; ++i)
    {
        f.rig.Step();
        if (f.ai->target.Get() != last)
        {
            ++passed;
            last = f.ai->target.Get();
        }
    }
    // Four changes of target bring it back to ring[0]; the fifth shows that this corner was passed
    // a second time.
    EXPECT_GE(passed, 5) << "round the ring and on to the first corner again";
}
