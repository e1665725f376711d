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
// Checks the driving aids, the balance and the hover drive in two ways: rule tests write inputs
// and state straight into the vehicle and call one rule, while drive tests set the input axes and
// let the simulation run. The two fixtures load flat ground, add one vehicle and let it settle
// before a test touches it. VehicleParent carries the state that the rules read, such as speeds,
// inputs and the grounded wheel count. A step refreshes that state, so a value written by hand has
// to be used before the next step.
struct CarOnFlat
{
    CarOnFlat()
    {
        rig.LoadFlat();
        car = &rig.AddVehicle(LoadAsset("car"), {0.0f, 0.5f, 0.0f});
        assist = car->GetComponent<VehicleAssist>();
        // The assist is switched on before the settling second, so a test starts with a component
        // that has already been running.
        assist->SetEnabled(true);
        rig.Simulate(1.0f);
    }
    VehicleParent& Vp() { return rig.Vp(*car); }
    // Holds the world that car and assist point into, so those two pointers are good only as long
    // as the fixture lives.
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
    // With this rule on, one missing wheel is enough to drop the factor from 1 to 0; three of four
    // does not give 0.75.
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
    // The last row of the loop leaves groundedFactor at 0, and these three checks run on that
    // state.
    EXPECT_EQ(a.SpinTorque().y, 0.0f);
    EXPECT_EQ(a.DriftPushForce(), Vector3::Zero());
    EXPECT_EQ(a.DownforceForce().y, 0.0f);
    // Straightening needs no steering, a small slide and more than sqrt(5) m/s; it ignores the factor.
    a.straightenAssist = true;
    vp.steerInput = 0.0f;
    // Speed is compared squared: 100 stands for 10 m/s, well over the limit of 5, while the 4 used
    // further down is 2 m/s and falls short.
    vp.sqrVelMag = 100.0f;
    // The small slide is put on the body itself, turned from the car's axes into world axes;
    // vp.localVelocity still holds the earlier 5 m/s slide.
    f.car->GetComponent<host::Rigidbody>()->SetVelocity(f.car->GetTransform().TransformDirection(Vector3(0.5f, 0.0f, 10.0f)));
    const float straight = a.SpinTorque().y;
    EXPECT_GT(straight, 0.0f);
    vp.sqrVelMag = 4.0f;
    EXPECT_EQ(a.SpinTorque().y, 0.0f) << "too slow";
    // The speed goes back to 100 so that steering is the one reason left for a zero torque.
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
    // When steering and slide have the same sign the full 70 degrees are expected, against the
    // steering sign. When the signs differ the angle scales with the steering: 0.5 gives 0.5 x 70
    // = 35. No steering gives 0 whatever the slide.
    for (const Case c : {Case{0.5f, 3.0f, -70.0f}, Case{0.5f, -3.0f, -35.0f}, Case{0.0f, 3.0f, 0.0f}, Case{-1.0f, -3.0f, 70.0f}})
    {
        vp.steerInput = c.steer;
        vp.localVelocity = {c.lateral, 0.0f, 10.0f};
        // Called for its side effect: it stores targetDriftAngle, and the returned torque is not
        // needed here.
        a.SpinTorque();
        EXPECT_FLOAT_EQ(a.targetDriftAngle, c.angle) << c.steer << " " << c.lateral;
    }
}

TEST(AssistRules, DownforceAndFallLimitBySpeed)
{
    CarOnFlat f;
    VehicleAssist& a = *f.assist;
    VehicleParent& vp = f.Vp();
    // Set by hand so that the downforce is not scaled down; UpdateGroundedFactor is not called in
    // this test.
    a.groundedFactor = 1.0f;
    struct Case
    {
        float forward, grounded, downforce;
    };
    // Default curve: linear 0..20 m/s to 1; no downforce in the air without applyDownforceInAir.
    for (const Case c : {Case{0.0f, 4, 0.0f}, Case{10.0f, 4, -0.5f}, Case{-30.0f, 4, -1.0f}, Case{10.0f, 0, 0.0f}})
    {
        // The curve is read at the absolute speed: 10 m/s gives 10 / 20 = 0.5 downwards, and -30
        // runs past the end of the curve and stays at 1. The last row repeats 10 m/s with no wheel
        // down and gets 0.
        vp.localVelocity = {0.0f, 0.0f, c.forward};
        // The count shares a float declaration with the speeds in the table, so it is turned back
        // into the integer the vehicle keeps.
        vp.groundedWheels = static_cast<int>(c.grounded);
        EXPECT_FLOAT_EQ(a.DownforceForce().y, c.downforce) << c.forward;
    }
    // In reverse the sign turns over: -10 m/s would press down with 0.5 and now lifts with 0.5.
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
    // Beyond the limit the force cancels the whole vertical speed, not just the excess: falling at
    // 12 with a limit of 10 gives 12, not 2. Falling at 9 is within the limit and gives 0, and
    // rising at 12 is held back only with the upwards switch on. An infinite limit turns the rule
    // off.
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
    // Built directly because the car needs a full rotation, here half a turn about its forward
    // axis.
    host::GameObject& car = BuildVehicle(rig.World(), LoadAsset("car"), nullptr, {0.0f, 2.0f, 0.0f},
                                         host::Quaternion::Euler(0.0f, 0.0f, 180.0f));
    VehicleAssist& a = *car.GetComponent<VehicleAssist>();
    a.SetEnabled(true);
    a.autoRollOver = true;
    a.rollCheckDistance = 3.0f;
    car.GetComponent<FlipControl>()->SetEnabled(false); // no landing correction: it lies where it fell
    rig.Simulate(1.5f);
    VehicleParent& vp = rig.Vp(car);
    // The rest of the test means nothing unless the car really lies with its wheels off the ground
    // and tilted past 0.8, so it stops here otherwise.
    ASSERT_EQ(vp.groundedWheels, 0) << vp.upDot << " y " << car.GetTransform().Position().y;
    ASSERT_LT(vp.upDot, 0.8f);
    EXPECT_FALSE(a.rolledOver) << "off by default: the speed threshold 0 is never undercut";
    EXPECT_EQ(a.RollOverTorque(), Vector3::Zero());

    a.rollSpeedThreshold = 2.0f;
    a.rollOverForce = 6.0f;
    // The call does two things: it returns the torque and it updates rolledOver, which is why the
    // flag is read after it and not before.
    const Vector3 t = a.RollOverTorque();
    EXPECT_TRUE(a.rolledOver);
    // The side the car leans to picks the direction through the sign of rightDot; rollOverForce
    // sets the size.
    EXPECT_FLOAT_EQ(t.z, -family::Sign(vp.rightDot) * 6.0f);
    vp.velMag = 3.0f;
    EXPECT_EQ(a.RollOverTorque(), Vector3::Zero()) << "too fast";
    EXPECT_FALSE(a.rolledOver);
    // The speed is put back under the threshold so that the grounded wheel is the one reason left
    // for no torque.
    vp.velMag = 0.0f;
    vp.groundedWheels = 1;
    EXPECT_EQ(a.RollOverTorque(), Vector3::Zero()) << "a wheel on the ground";
    // Left alone with a stronger push, the help rolls it back onto its wheels.
    a.rollOverForce = 30.0f;
    // Stepping replaces the wheel count written above with the real one, so the help acts on the
    // car as it lies.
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
    // Below the threshold of 5 a forward pitch passes, and at 8 m/s it is cut to 0. A backward
    // pitch passes at 8 m/s too, so the threshold holds back one direction. Input outside -1..1 is
    // clamped, so -2 becomes -1.
    for (const Case c : {Case{2.0f, 1.0f, 1.0f}, Case{8.0f, 1.0f, 0.0f}, Case{8.0f, -0.7f, -0.7f}, Case{2.0f, -2.0f, -1.0f}})
    {
        vp.velMag = c.speed;
        vp.pitchInput = c.pitch;
        EXPECT_FLOAT_EQ(b.PitchInput(), c.actual) << c.speed << " " << c.pitch;
    }
    // An exponent of 0 without pitch input leans nothing and warns once.
    host::LogCapture log;
    b.leanFactor = {1.0f, 0.0f, 1.0f};
    // Zero to the power of zero is 1 in the maths library, so without a special case an untouched
    // pitch input would ask for a full lean.
    b.pitchExponent = 0.0f;
    f.rig.Input().SetAxis("Vertical", 0.0f);
    f.rig.Simulate(0.5f);
    EXPECT_FLOAT_EQ(b.targetLean.y, 0.0f);
    EXPECT_TRUE(host::Mathf::IsFinite(b.targetLeanActual.x));
    // Half a second covers many steps, so a count of 1 shows that the warning is not repeated on
    // each of them.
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
        // The craft starts 1 m up, and two seconds let it sink and come to rest on its units
        // before a test reads their state.
        rig.Simulate(2.0f);
    }
    VehicleParent& Vp() { return rig.Vp(*craft); }
    // The index must lie within hoverWheels, as nothing checks it here. The tests count on unit 0
    // being on the left and unit 1 on the right.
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
    // A value between the two bounds shows the unit hovering inside its range, neither pressed to
    // the ground nor at full height, where compression is 1.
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
    // The heading is taken before the turn. A turn from +z towards +x gives a positive y in the
    // cross product, and for level headings its size is the sine of the turn, so 0.2 is about 11.5
    // degrees.
    const Vector3 heading = f.craft->GetTransform().Forward();
    f.rig.Simulate(1.5f);
    EXPECT_GT(Vector3::Cross(heading, f.craft->GetTransform().Forward()).y, 0.2f) << "turns right";
    f.rig.Input().SetAxis("Horizontal", 0.0f);
    f.rig.Input().SetAxis("Vertical", -1.0f);
    f.rig.Simulate(3.0f);
    // This is an upper bound only, so a craft that has begun to move backwards passes as well.
    EXPECT_LT(vp.localVelocity.z, 1.0f) << "brakes";
}

TEST(HoverDrive, PushByGroundDistanceAndDefinedZeroHeight)
{
    HoverOnFlat f;
    HoverWheel& u = f.Unit(2);
    // Drive is the only thing left acting: steering, brakes and contact velocity are zeroed, so
    // the force along the forward axis can be compared with targetForce alone.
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
    // The push fades with distance from the ground, as targetForce x (1 - compression): 2 x 1 = 2
    // when pressed down, 2 x 0.5 = 1 halfway and 0 at full height.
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
    // A distance of 0 leaves no range to measure compression in. The unit must then report itself
    // off the ground at full height, and warn once over the five steps.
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
    // The engine hands its targets to the units during a step, so each change of health or
    // ignition below needs one before it shows.
    f.rig.Step();
    HoverWheel& u = f.Unit(0);
    EXPECT_FLOAT_EQ(u.targetSpeed, m.TopSpeed());
    // Kept as the reference: half health has to halve this force, within 5 percent of the full
    // value.
    const float full = u.targetForce;
    EXPECT_GT(full, 0.0f);
    m.health = 0.5f;
    f.rig.Step();
    EXPECT_NEAR(u.targetForce, full * 0.5f, full * 0.05f);
    m.health = 0.0f;
    f.rig.Step();
    EXPECT_FALSE(u.doFloat) << "a dead engine lets the units drop";
    // Health is restored first, so the switched-off ignition alone accounts for the zero force.
    m.health = 1.0f;
    m.ignition = false;
    f.rig.Step();
    EXPECT_EQ(u.targetForce, 0.0f);
    EXPECT_FALSE(u.doFloat);
}

TEST(BalanceRules, TargetLeanFromRollSlideAndPitch)
{
    CarOnFlat f;
    VehicleBalance& b = f.car->AddComponent<VehicleBalance>();
    VehicleParent& vp = f.Vp();
    b.leanFactor = {1.0f, 0.0f, 0.5f};
    b.pitchExponent = 2.0f;
    // Ground frame axes: x the vehicle's left, y its forward, z the ground normal.
    struct Case
    {
        const char* what;
        float roll, steer, lat, fwd, pitch;
        Vector3 lean;
    };
    // Roll leans by roll x 0.5 x speed / 10: 0.5 at 10 m/s, 0.25 at 5 and nothing at rest, while
    // the upright part drops to 1 - 0.5 in all three rows. A slide counts only while steering.
    // Pitch is raised to the exponent with its sign kept, so 0.5 gives 0.25 and -1 gives -1, and
    // the upright part loses the plain pitch amount.
    for (const Case c : {Case{"level and still", 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, {0.0f, 0.0f, 1.0f}},
                         Case{"roll right at 10 m/s", 1.0f, 0.0f, 0.0f, 10.0f, 0.0f, {-0.5f, 0.0f, 0.5f}},
                         Case{"roll left at 5 m/s", -1.0f, 0.0f, 0.0f, 5.0f, 0.0f, {0.25f, 0.0f, 0.5f}},
                         Case{"roll standing: no lean, less upright", 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, {0.0f, 0.0f, 0.5f}},
                         Case{"sliding right while steering", 0.0f, 1.0f, 2.0f, 8.0f, 0.0f, {0.5f, 0.0f, 1.0f}},
                         Case{"sliding without steering", 0.0f, 0.0f, 2.0f, 8.0f, 0.0f, {0.0f, 0.0f, 1.0f}},
                         Case{"half pitch, squared", 0.0f, 0.0f, 0.0f, 0.0f, 0.5f, {0.0f, 0.25f, 0.5f}},
                         Case{"pitch down", 0.0f, 0.0f, 0.0f, 0.0f, -1.0f, {0.0f, -1.0f, 0.0f}}})
    {
        vp.rollInput = c.roll;
        vp.steerInput = c.steer;
        vp.localVelocity = {c.lat, 0.0f, c.fwd};
        // TargetLean works from this processed value and not from vp.pitchInput, so the table
        // writes it here.
        b.actualPitchInput = c.pitch;
        const Vector3 lean = b.TargetLean();
        EXPECT_NEAR(lean.x, c.lean.x, 1e-3f) << c.what;
        EXPECT_NEAR(lean.y, c.lean.y, 1e-3f) << c.what;
        EXPECT_NEAR(lean.z, c.lean.z, 1e-3f) << c.what;
    }
}

TEST(BalanceRules, LeanTorqueRollsTheVehicleTowardTheTargetLean)
{
    // Roll input leans toward its side, a slide leans away from it, and all-zero factors do nothing.
    struct Case
    {
        const char* what;
        Vector3 factor;
        float roll, steer, lat;
        float sign; // of the roll rate about the vehicle's forward axis (+ rolls left)
    };
    for (const Case c : {Case{"roll right", {0.0f, 0.0f, 0.5f}, 1.0f, 0.0f, 0.0f, -1.0f},
                         Case{"roll left", {0.0f, 0.0f, 0.5f}, -1.0f, 0.0f, 0.0f, 1.0f},
                         Case{"slide right", {0.0f, 0.0f, 0.5f}, 0.0f, 1.0f, 3.0f, 1.0f},
                         Case{"off", {0.0f, 0.0f, 0.0f}, 1.0f, 0.0f, 0.0f, 0.0f}})
    {
        // A new car for each row keeps the spin left by one row out of the next.
        CarOnFlat f;
        VehicleBalance& b = f.car->AddComponent<VehicleBalance>();
        b.leanFactor = c.factor;
        f.rig.Step();
        b.SetEnabled(false); // the rig's own step would put back the real (zero) inputs
        VehicleParent& vp = f.Vp();
        vp.rollInput = c.roll;
        vp.steerInput = c.steer;
        vp.localVelocity = {c.lat, 0.0f, 10.0f};
        if (c.factor != Vector3::Zero())
            b.ApplyLean();
        host::Rigidbody& body = *f.car->GetComponent<host::Rigidbody>();
        // The torque becomes an angular velocity only when the physics takes a step.
        f.rig.Step();
        const float roll = Vector3::Dot(body.AngularVelocity(), f.car->GetTransform().Forward());
        if (c.sign == 0.0f)
            EXPECT_NEAR(roll, 0.0f, 0.05f) << c.what;
        else
            EXPECT_GT(roll * c.sign, 1.0f) << c.what;
    }
}

TEST(HoverDrive, TiltWheelLeansTheModelByDriveSteerBrakeAndSlide)
{
    HoverOnFlat f;
    HoverWheel& u = f.Unit(0);
    VehicleParent& vp = f.Vp();
    ASSERT_NE(u.visualWheel, nullptr);
    u.visualTiltAmount = 0.5f;
    u.visualTiltRate = 10.0f;
    u.brakeForce = 1.0f;
    struct Case
    {
        const char* what;
        float q, speed, force, steer, brake, side, rvx, rvz;
        Vector3 z; // the model's z axis, in the unit's axes
    };
    // The rows give directions, not lengths: (-0.5, -0.5, 0) is a tilt of 45 degrees from straight
    // down. The side factor q mirrors the drive tilt, as the second and third rows show.
    for (const Case c : {Case{"idle hangs straight down", 1.0f, 0, 0, 0, 0, 0, 0, 0, {0.0f, -1.0f, 0.0f}},
                         Case{"full drive tilts back", 1.0f, 1, 1, 0, 0, 0, 0, 0, {-0.5f, -0.5f, 0.0f}},
                         Case{"full drive, other side", -1.0f, 1, 1, 0, 0, 0, 0, 0, {0.5f, -0.5f, 0.0f}},
                         Case{"steering tilts sideways", 1.0f, 0, 0, 1, 0, 0, 0, 0, {0.0f, -0.5f, 0.5f}},
                         Case{"both: the larger (first on a tie) sets the depth", 1.0f, 1, 1, 1, 0, 0, 0, 0, {-0.5f, -0.5f, 0.5f}},
                         Case{"braking at speed tilts forward", 1.0f, 0, 0, 0, 1, 0, 20, 0, {0.5f, -0.5f, 0.0f}},
                         Case{"sliding sideways", 1.0f, 0, 0, 0, 0, 2, 0, 5, {0.0f, -0.5f, 0.5f}}})
    {
        u.flippedSideFactor = c.q;
        u.targetSpeed = c.speed;
        u.targetForce = c.force;
        u.steerRate = c.steer;
        u.steerFactor = 1.0f;
        u.sideFriction = c.side;
        u.contactPoint.relativeVelocity = {c.rvx, 0.0f, c.rvz};
        vp.brakeInput = c.brake;
        vp.accelInput = 0.0f;
        vp.ebrakeInput = 0.0f;
        // The braking row needs forward speed as well as the pedal; the other rows stand still.
        vp.localVelocity = {0.0f, 0.0f, c.brake > 0.0f ? 20.0f : 0.0f};
        u.TiltWheel(0.1f); // rate x frame time = 1: all the way in one frame
        const Vector3 z = u.visualWheel->LocalRotation() * Vector3::Forward();
        // The table vectors are not of unit length, and the dot product measures the angle only
        // between unit vectors.
        const Vector3 want = c.z.Normalized();
        EXPECT_GT(Vector3::Dot(z, want), 0.9999f) << c.what;
        EXPECT_GT((u.visualWheel->LocalRotation() * Vector3::Up()).z, 0.0f) << c.what << ": leans toward the unit's z";
    }
    // A slower frame goes part of the way.
    u.targetSpeed = u.targetForce = u.steerRate = u.sideFriction = 0.0f;
    u.contactPoint.relativeVelocity = Vector3::Zero();
    vp.brakeInput = 0.0f;
    vp.localVelocity = Vector3::Zero();
    // The last row left the model tilted by its slide, so there is a real distance to cover back
    // to the hanging pose.
    const host::Quaternion from = u.visualWheel->LocalRotation();
    // Rate x frame time is 10 x 0.05 = 0.5, about half of the way; the bounds of 0.35 and 0.65
    // leave room for how the blend is done.
    u.TiltWheel(0.05f);
    const float moved = host::Quaternion::Angle(from, u.visualWheel->LocalRotation());
    const float total = host::Quaternion::Angle(from, host::Quaternion::LookRotation(Vector3::Down(), Vector3::Forward()));
    EXPECT_GT(moved, total * 0.35f);
    EXPECT_LT(moved, total * 0.65f);
}
