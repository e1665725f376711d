// Scenarios on the test course and on plain slopes, driven through the input rig as a player drives:
// laps, the banked turn with a trailer, a roof landing and its reset, a flip over the ramp, and the
// hand brake on a hill.
#include "FamilyRig.h"

#include "scenes/TestCourseScene.h"
#include "vehicle2/StuntDetect.h"
#include "vehicle2/VehicleFile.h"
#include "vehicle2/VehicleParent.h"

#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/math/Mathf.h"
#include "host/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

using family_test::FamilyRig;
using host::Vector3;
using L = scenes::TestCourseLayout;

namespace
{
// Steers towards a world point the way a player would: full lock for 45 degrees off and more.
void SteerToward(FamilyRig& rig, host::GameObject& vehicle, Vector3 point)
{
    const host::Transform& t = vehicle.GetTransform();
    const Vector3 local = t.InverseTransformPoint(point);
    const float angle = std::atan2(local.x, local.z) * host::Mathf::Rad2Deg;
    rig.Input().SetAxis("Horizontal", host::Mathf::Clamp(angle / 45.0f, -1.0f, 1.0f));
}

float HeadingDegrees(const host::GameObject& vehicle)
{
    const Vector3 f = vehicle.GetTransform().Forward();
    return std::atan2(f.x, f.z) * host::Mathf::Rad2Deg;
}

float Unwrap(float delta)
{
    return delta > 180.0f ? delta - 360.0f : (delta < -180.0f ? delta + 360.0f : delta);
}
} // namespace

// Each vehicle drives a full circle on the flat part of the course under throttle and steering and
// comes back upright, turning through 360 degrees.
TEST(CourseScenario, EveryVehicleDrivesALapAndStaysUpright)
{
    for (int vehicle = 0; vehicle < 3; ++vehicle)
    {
        SCOPED_TRACE(vehicle);
        FamilyRig rig;
        host::GameObject& root = rig.LoadCourse(vehicle);
        const VehicleParent& vp = rig.Vp(root);
        const Vector3 centre(-20.0f, 0.0f, L::kStartZ + 5.0f);
        rig.Input().SetAxis("Vertical", 0.7f);
        float turned = 0.0f, lowestUp = 1.0f, path = 0.0f;
        float heading = HeadingDegrees(root);
        Vector3 last = root.GetTransform().Position();
        for (int step = 0; step < 2500 && turned < 360.0f; ++step)
        {
            // Keep 20 m off the centre: aim at a point a quarter turn ahead on that circle.
            const Vector3 p = root.GetTransform().Position();
            const float a = std::atan2(p.z - centre.z, p.x - centre.x) + 0.6f;
            SteerToward(rig, root, centre + Vector3(std::cos(a), 0.0f, std::sin(a)) * 20.0f);
            // Hold about 10 m/s the way a player feathers the throttle.
            rig.Input().SetAxis("Vertical", vp.localVelocity.z < 10.0f ? 0.7f : 0.0f);
            rig.Step();
            const float h = HeadingDegrees(root);
            turned += -Unwrap(h - heading);
            heading = h;
            lowestUp = host::Mathf::Min(lowestUp, vp.upDot);
            path += Vector3::Distance(root.GetTransform().Position(), last);
            last = root.GetTransform().Position();
        }
        EXPECT_GE(turned, 360.0f) << "a whole lap to the left";
        EXPECT_GT(path, 100.0f);
        EXPECT_GT(lowestUp, 0.9f) << "never tipped";
        EXPECT_FALSE(vp.crashing);
    }
}

namespace
{
// Average speed (m/s) of a parked vehicle over seconds, after it has settled for two seconds.
float ParkedCreep(float slopeDegrees)
{
    FamilyRig rig;
    rig.LoadFlat(slopeDegrees);
    host::GameObject& car = rig.AddVehicle(family_test::LoadAsset("car"), {0.0f, 0.6f, 0.0f});
    rig.Input().SetAxis("Jump", 1.0f); // the hand brake, held
    rig.Simulate(2.0f);
    const Vector3 from = car.GetTransform().Position();
    rig.Simulate(5.0f);
    return Vector3::Distance(car.GetTransform().Position(), from) / 5.0f;
}
} // namespace

// With the hand brake on, a parked car holds a 10-degree hill to within a centimetre per second (the
// parking hold of a locked wheel); the 15-degree creep is reported beside it.
TEST(CourseScenario, HandBrakeHoldsTheCarOnATenDegreeHill)
{
    const float creep10 = ParkedCreep(10.0f);
    const float creep15 = ParkedCreep(15.0f);
    std::printf("hand-brake creep: 10 degrees %.4f m/s, 15 degrees %.4f m/s\n", creep10, creep15);
    EXPECT_LE(creep10, 0.01f);
}

// Landing on the roof flags a crash (the resting-contact rule keeps it while it lies there), the HUD
// text says so, and the "Reset Rotation" button puts it back on its wheels, which clears the crash.
TEST(CourseScenario, RoofLandingCrashesUntilTheResetButton)
{
    FamilyRig rig;
    host::GameObject& car = rig.LoadCourse(0);
    const VehicleParent& vp = rig.Vp(car);
    const StuntDetect& stunts = *car.GetComponent<StuntDetect>();
    rig.Simulate(0.5f);
    // Tumbled: upside down two metres above the ground, falling.
    car.GetTransform().SetPositionAndRotation({0.0f, 2.5f, -60.0f},
                                              host::Quaternion::Euler(0.0f, 0.0f, 180.0f));
    rig.Simulate(3.0f);
    EXPECT_TRUE(vp.crashing);
    EXPECT_LT(vp.upDot, -0.9f);
    EXPECT_EQ(stunts.stuntString, "Crashed");
    rig.Input().PressButton("Reset Rotation");
    rig.Step();
    rig.Input().ReleaseButton("Reset Rotation");
    rig.Simulate(3.0f);
    EXPECT_GT(vp.upDot, 0.95f);
    EXPECT_GT(vp.groundedWheels, 0);
    EXPECT_FALSE(vp.crashing);
    EXPECT_NE(stunts.stuntString, "Crashed");
}

// Full throttle over the ramp, pitching forward in the air until a front flip completes: the flip
// shows in the stunt text while airborne and scores on landing.
TEST(CourseScenario, FrontFlipOverTheRampIsDetectedAndScored)
{
    FamilyRig rig;
    host::GameObject& car = rig.LoadCourse(0, {0.0f, 0.2f, L::kStartZ - 20.0f}, 0.0f);
    const VehicleParent& vp = rig.Vp(car);
    const StuntDetect& stunts = *car.GetComponent<StuntDetect>();
    rig.Input().SetAxis("Vertical", 1.0f);
    bool sawFlip = false, airborne = false, landed = false;
    for (int step = 0; step < 1500 && !landed; ++step)
    {
        rig.Step();
        if (vp.groundedWheels == 0 && car.GetTransform().Position().z > L::kRampZ)
            airborne = true;
        if (stunts.flipString.find("Front Flip") != std::string::npos)
        {
            sawFlip = true;
            rig.Input().SetAxis("Vertical", 0.0f); // done: let the car settle for the landing
        }
        landed = airborne && vp.groundedWheels > 0 && step > 0;
    }
    EXPECT_TRUE(airborne);
    EXPECT_TRUE(sawFlip);
    rig.Simulate(0.1f);
    EXPECT_GT(stunts.score, 300.0f) << "at least one whole flip's degrees at rate 1";
}

// The truck pulls its trailer round the banked half circle: both stay upright, the hitch holds and
// the pair comes out heading back the other way.
TEST(CourseScenario, TruckPullsItsTrailerThroughTheBankedTurn)
{
    FamilyRig rig;
    const Vector3 entry(L::kBankCenterX - L::kBankRadius, 0.3f, L::kBankCenterZ - 25.0f);
    host::GameObject& truck = rig.LoadCourse(1, entry, 0.0f);
    const VehicleParent& vp = rig.Vp(truck);
    rig.Step();
    host::GameObject* trailer = vp.newTow.Get();
    ASSERT_NE(trailer, nullptr);
    const VehicleParent& tvp = rig.Vp(*trailer);
    const Vector3 centre(L::kBankCenterX, 0.0f, L::kBankCenterZ);
    float lowestUp = 1.0f, lowestTrailerUp = 1.0f, longestGap = 0.0f;
    bool through = false;
    for (int step = 0; step < 3000 && !through; ++step)
    {
        const Vector3 p = truck.GetTransform().Position();
        Vector3 aim(entry.x + 1.5f, 0.0f, p.z + 10.0f); // up to the turn, then round it
        if (p.z > L::kBankCenterZ - 2.0f)
        {
            const float a = std::atan2(p.z - centre.z, p.x - centre.x) - 0.5f;
            aim = centre + Vector3(std::cos(a), 0.0f, std::sin(a)) * (L::kBankRadius - 1.0f);
        }
        SteerToward(rig, truck, aim);
        rig.Input().SetAxis("Vertical", vp.localVelocity.z < 8.0f ? 0.8f : 0.0f);
        rig.Step();
        lowestUp = host::Mathf::Min(lowestUp, vp.upDot);
        lowestTrailerUp = host::Mathf::Min(lowestTrailerUp, tvp.upDot);
        const Vector3 hitch = truck.GetTransform().TransformPoint({0.0f, 0.9f, -3.1f});
        const Vector3 tongue = trailer->GetTransform().TransformPoint({0.0f, 0.9f, 3.7f});
        longestGap = host::Mathf::Max(longestGap, Vector3::Distance(hitch, tongue));
        through = p.x > centre.x + 10.0f && truck.GetTransform().Forward().z < -0.7f;
    }
    EXPECT_TRUE(through) << "came round the half circle";
    EXPECT_GT(lowestUp, 0.8f);
    EXPECT_GT(lowestTrailerUp, 0.8f);
    EXPECT_LT(longestGap, 0.1f) << "the hitch held";
}
