// Driving aids, balance and the hover drive: rule tables on a vehicle of the family and headless
// runs on flat ground driven through the input rig.
#include "FamilyRig.h"

#include "vehicle2/FamilyMath.h"
#include "vehicle2/FlipControl.h"
#include "vehicle2/HoverMotor.h"
#include "vehicle2/HoverWheel.h"
#include "vehicle2/VehicleAssist.h"
#include "vehicle2/VehicleBalance.h"
#include "vehicle2/VehicleBuilder.h"
#include "vehicle2/VehicleFile.h"
#include "vehicle2/VehicleParent.h"

#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/core/Transform.h"
#include "host/physics/Rigidbody.h"

#include <gtest/gtest.h>

using family_test::FamilyRig;
using family_test::LoadAsset;
using host::Vector3;

namespace
{
struct CarOnFlat
{
    CarOnFlat()
    {
        rig.LoadFlat();
        car = &rig.AddVehicle(LoadAsset("car"), {0.0f, 0.5f, 0.0f});
        assist = car->GetComponent<VehicleAssist>();
        assist->SetEnabled(true);
        rig.Simulate(1.0f);
    }
    VehicleParent& Vp() { return rig.Vp(*car); }
    FamilyRig rig;
    host::GameObject* car = nullptr;
    VehicleAssist* assist = nullptr;
};
} // namespace

TEST(AssistRules, AllWheelsRuleZeroesEverythingButStraightening)
{
    CarOnFlat f;
    VehicleAssist& a = *f.assist;
    VehicleParent& vp = f.Vp();
    a.basedOnWheelsGrounded = true;
    a.driftSpinAssist = 1.0f;
    a.driftSpinSpeed = 2.0f;
    a.driftPush = 1.0f;
    struct Case
    {
        int grounded;
        float factor;
    };
    for (const Case c : {Case{4, 1.0f}, Case{3, 0.0f}, Case{1, 0.0f}})
    {
        vp.groundedWheels = c.grounded;
        a.UpdateGroundedFactor();
        EXPECT_EQ(a.groundedFactor, c.factor) << c.grounded;
    }
    // Three of four on the ground: a hard slide with steering and throttle gets no spin, push or downforce.
    vp.steerInput = 1.0f;
    vp.accelInput = 1.0f;
    vp.localVelocity = {5.0f, 0.0f, 10.0f};
    EXPECT_EQ(a.SpinTorque().y, 0.0f);
    EXPECT_EQ(a.DriftPushForce(), Vector3::Zero());
    EXPECT_EQ(a.DownforceForce().y, 0.0f);
    // Straightening needs no steering, a small slide and more than sqrt(5) m/s; it ignores the factor.
    a.straightenAssist = true;
    vp.steerInput = 0.0f;
    vp.sqrVelMag = 100.0f;
    f.car->GetComponent<host::Rigidbody>()->SetVelocity(f.car->GetTransform().TransformDirection(Vector3(0.5f, 0.0f, 10.0f)));
    const float straight = a.SpinTorque().y;
    EXPECT_GT(straight, 0.0f);
    vp.sqrVelMag = 4.0f;
    EXPECT_EQ(a.SpinTorque().y, 0.0f) << "too slow";
    vp.sqrVelMag = 100.0f;
    vp.steerInput = 0.2f;
    EXPECT_EQ(a.SpinTorque().y, 0.0f) << "steering";
}

TEST(AssistRules, AutoDriftAngleFollowsTheSteering)
{
    CarOnFlat f;
    VehicleAssist& a = *f.assist;
    VehicleParent& vp = f.Vp();
    a.autoSteerDrift = true;
    a.driftSpinAssist = 1.0f;
    a.driftSpinSpeed = 1.0f;
    struct Case
    {
        float steer, lateral, angle;
    };
    for (const Case c : {Case{0.5f, 3.0f, -70.0f}, Case{0.5f, -3.0f, -35.0f}, Case{0.0f, 3.0f, 0.0f}, Case{-1.0f, -3.0f, 70.0f}})
    {
        vp.steerInput = c.steer;
        vp.localVelocity = {c.lateral, 0.0f, 10.0f};
        a.SpinTorque();
        EXPECT_FLOAT_EQ(a.targetDriftAngle, c.angle) << c.steer << " " << c.lateral;
    }
}

TEST(AssistRules, DownforceAndFallLimitBySpeed)
{
    CarOnFlat f;
    VehicleAssist& a = *f.assist;
    VehicleParent& vp = f.Vp();
    a.groundedFactor = 1.0f;
    struct Case
    {
        float forward, grounded, downforce;
    };
    // Default curve: linear 0..20 m/s to 1; no downforce in the air without applyDownforceInAir.
    for (const Case c : {Case{0.0f, 4, 0.0f}, Case{10.0f, 4, -0.5f}, Case{-30.0f, 4, -1.0f}, Case{10.0f, 0, 0.0f}})
    {
        vp.localVelocity = {0.0f, 0.0f, c.forward};
        vp.groundedWheels = static_cast<int>(c.grounded);
        EXPECT_FLOAT_EQ(a.DownforceForce().y, c.downforce) << c.forward;
    }
    a.invertDownforceInReverse = true;
    vp.groundedWheels = 4;
    vp.localVelocity = {0.0f, 0.0f, -10.0f};
    EXPECT_FLOAT_EQ(a.DownforceForce().y, 0.5f) << "lifts backwards";
    EXPECT_FLOAT_EQ(a.DownforceTorque().x, 0.5f) << "with a pitch torque";

    struct Fall
    {
        float limit, vy;
        bool upwards;
        float force;
    };
    for (const Fall c : {Fall{host::Mathf::Infinity, -1000.0f, false, 0.0f}, Fall{10.0f, -12.0f, false, 12.0f},
                         Fall{10.0f, 12.0f, false, 0.0f}, Fall{10.0f, 12.0f, true, -12.0f}, Fall{10.0f, -9.0f, false, 0.0f}})
    {
        a.fallSpeedLimit = c.limit;
        a.applyFallLimitUpwards = c.upwards;
        vp.localVelocity = {0.0f, c.vy, 0.0f};
        EXPECT_FLOAT_EQ(a.FallLimitForce().y, c.force) << c.limit << " " << c.vy;
    }
}

TEST(AssistRules, RollOverHelpOnlyWhenAirborneTiltedAndSlow)
{
    // A car lying on its roof on the flat ground.
    FamilyRig rig;
    rig.LoadFlat();
    host::GameObject& car = BuildVehicle(rig.World(), LoadAsset("car"), nullptr, {0.0f, 2.0f, 0.0f},
                                         host::Quaternion::Euler(0.0f, 0.0f, 180.0f));
    VehicleAssist& a = *car.GetComponent<VehicleAssist>();
    a.SetEnabled(true);
    a.autoRollOver = true;
    a.rollCheckDistance = 3.0f;
    car.GetComponent<FlipControl>()->SetEnabled(false); // no landing correction: it lies where it fell
    rig.Simulate(1.5f);
    VehicleParent& vp = rig.Vp(car);
    ASSERT_EQ(vp.groundedWheels, 0) << vp.upDot << " y " << car.GetTransform().Position().y;
    ASSERT_LT(vp.upDot, 0.8f);
    EXPECT_FALSE(a.rolledOver) << "off by default: the speed threshold 0 is never undercut";
    EXPECT_EQ(a.RollOverTorque(), Vector3::Zero());

    a.rollSpeedThreshold = 2.0f;
    a.rollOverForce = 6.0f;
    const Vector3 t = a.RollOverTorque();
    EXPECT_TRUE(a.rolledOver);
    EXPECT_FLOAT_EQ(t.z, -family::Sign(vp.rightDot) * 6.0f);
    vp.velMag = 3.0f;
    EXPECT_EQ(a.RollOverTorque(), Vector3::Zero()) << "too fast";
    EXPECT_FALSE(a.rolledOver);
    vp.velMag = 0.0f;
    vp.groundedWheels = 1;
    EXPECT_EQ(a.RollOverTorque(), Vector3::Zero()) << "a wheel on the ground";
    // Left alone with a stronger push, the help rolls it back onto its wheels.
    a.rollOverForce = 30.0f;
    rig.Simulate(4.0f);
    EXPECT_GT(rig.Vp(car).upDot, 0.9f);
    EXPECT_EQ(rig.Vp(car).groundedWheels, 4);
}

TEST(BalanceRules, PitchInputRulesAndZeroExponent)
{
    CarOnFlat f;
    VehicleBalance& b = f.car->AddComponent<VehicleBalance>();
    VehicleParent& vp = f.Vp();
    b.endoSpeedThreshold = 5.0f;
    struct Case
    {
        float speed, pitch, actual;
    };
    for (const Case c : {Case{2.0f, 1.0f, 1.0f}, Case{8.0f, 1.0f, 0.0f}, Case{8.0f, -0.7f, -0.7f}, Case{2.0f, -2.0f, -1.0f}})
    {
        vp.velMag = c.speed;
        vp.pitchInput = c.pitch;
        EXPECT_FLOAT_EQ(b.PitchInput(), c.actual) << c.speed << " " << c.pitch;
    }
    // An exponent of 0 without pitch input leans nothing and warns once.
    host::LogCapture log;
    b.leanFactor = {1.0f, 0.0f, 1.0f};
    b.pitchExponent = 0.0f;
    f.rig.Input().SetAxis("Vertical", 0.0f);
    f.rig.Simulate(0.5f);
    EXPECT_FLOAT_EQ(b.targetLean.y, 0.0f);
    EXPECT_TRUE(host::Mathf::IsFinite(b.targetLeanActual.x));
    EXPECT_EQ(log.Count(host::LogLevel::Warning), 1);
    EXPECT_GT(f.Vp().upDot, 0.99f) << "stays upright";
}

namespace
{
struct HoverOnFlat
{
    HoverOnFlat()
    {
        rig.LoadFlat();
        craft = &rig.AddVehicle(LoadAsset("hovercraft"), {0.0f, 1.0f, 0.0f});
        rig.Simulate(2.0f);
    }
    VehicleParent& Vp() { return rig.Vp(*craft); }
    HoverWheel& Unit(int i) { return *Vp().hoverWheels[static_cast<std::size_t>(i)].Get(); }
    FamilyRig rig;
    host::GameObject* craft = nullptr;
};
} // namespace

TEST(HoverDrive, FloatsDrivesAndTurnsThroughThePedals)
{
    HoverOnFlat f;
    VehicleParent& vp = f.Vp();
    EXPECT_TRUE(vp.hover);
    EXPECT_EQ(vp.groundedWheels, 4);
    const float height = f.craft->GetTransform().Position().y;
    EXPECT_GT(height, 0.3f) << "floats clear of the ground";
    EXPECT_GT(f.Unit(0).compression, 0.1f);
    EXPECT_LT(f.Unit(0).compression, 0.9f);
    EXPECT_EQ(f.Unit(0).flippedSideFactor, 1.0f) << "left unit";
    EXPECT_EQ(f.Unit(1).flippedSideFactor, -1.0f) << "right unit";

    f.rig.Input().SetAxis("Vertical", 1.0f);
    f.rig.Simulate(3.0f);
    const Vector3 p = f.craft->GetTransform().Position();
    EXPECT_GT(p.z, 10.0f) << "pushed forward";
    EXPECT_GT(vp.localVelocity.z, 5.0f);
    f.rig.Input().SetAxis("Horizontal", 1.0f);
    const Vector3 heading = f.craft->GetTransform().Forward();
    f.rig.Simulate(1.5f);
    EXPECT_GT(Vector3::Cross(heading, f.craft->GetTransform().Forward()).y, 0.2f) << "turns right";
    f.rig.Input().SetAxis("Horizontal", 0.0f);
    f.rig.Input().SetAxis("Vertical", -1.0f);
    f.rig.Simulate(3.0f);
    EXPECT_LT(vp.localVelocity.z, 1.0f) << "brakes";
}

TEST(HoverDrive, PushByGroundDistanceAndDefinedZeroHeight)
{
    HoverOnFlat f;
    HoverWheel& u = f.Unit(2);
    u.targetSpeed = 1.0f;
    u.targetForce = 2.0f;
    u.steerRate = 0.0f;
    u.contactPoint.relativeVelocity = Vector3::Zero();
    f.Vp().brakeInput = 0.0f;
    f.Vp().ebrakeInput = 0.0f;
    f.Vp().localVelocity = {0.0f, 0.0f, 1.0f};
    struct Case
    {
        float compression, push;
    };
    for (const Case c : {Case{0.0f, 2.0f}, Case{0.5f, 1.0f}, Case{1.0f, 0.0f}})
    {
        u.compression = c.compression;
        EXPECT_NEAR(Vector3::Dot(u.FloatDriveForce(), f.craft->GetTransform().Forward()), c.push, 1e-4f) << c.compression;
    }
    // At full height with the default curve and no vertical motion nothing lifts.
    u.compression = 1.0f;
    u.floatDampening = 0.0f;
    EXPECT_NEAR(u.FloatForce().Magnitude(), 0.0f, 1e-5f);

    host::LogCapture log;
    u.hoverDistance = 0.0f;
    f.rig.Step(5);
    EXPECT_FALSE(u.grounded);
    EXPECT_EQ(u.compression, 1.0f);
    EXPECT_EQ(log.Count(host::LogLevel::Warning), 1);
}

TEST(HoverDrive, EngineTargetsFollowThrottleBoostAndHealth)
{
    HoverOnFlat f;
    HoverMotor& m = *f.craft->FindChild("engine")->GetComponent<HoverMotor>();
    f.rig.Input().SetAxis("Vertical", 1.0f);
    f.rig.Step();
    HoverWheel& u = f.Unit(0);
    EXPECT_FLOAT_EQ(u.targetSpeed, m.TopSpeed());
    const float full = u.targetForce;
    EXPECT_GT(full, 0.0f);
    m.health = 0.5f;
    f.rig.Step();
    EXPECT_NEAR(u.targetForce, full * 0.5f, full * 0.05f);
    m.health = 0.0f;
    f.rig.Step();
    EXPECT_FALSE(u.doFloat) << "a dead engine lets the units drop";
    m.health = 1.0f;
    m.ignition = false;
    f.rig.Step();
    EXPECT_EQ(u.targetForce, 0.0f);
    EXPECT_FALSE(u.doFloat);
}
