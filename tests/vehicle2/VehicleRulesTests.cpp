// The hub's input, burnout, reversing, contact-velocity and crash rules, the drivetrain's gear,
// torque-split and feedback rules, and the wheel's surface, leak and own-vehicle rules, each on the
// smallest fixture that shows it.
#include "FamilyRig.h"

#include "vehicle2/BasicInput.h"
#include "vehicle2/ContinuousTransmission.h"
#include "vehicle2/DriveForce.h"
#include "vehicle2/EngineSoundSynth.h"
#include "vehicle2/GasMotor.h"
#include "vehicle2/GearboxTransmission.h"
#include "vehicle2/GroundSurface.h"
#include "vehicle2/MobileInput.h"
#include "vehicle2/Motor.h"
#include "vehicle2/PoseUnder.h"
#include "vehicle2/SteeringControl.h"
#include "vehicle2/Suspension.h"
#include "vehicle2/VehicleBuilder.h"
#include "vehicle2/VehicleFile.h"
#include "vehicle2/VehicleParent.h"
#include "vehicle2/Wheel.h"

#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/core/Transform.h"
#include "host/physics/BoxCollider.h"
#include "host/physics/Collider.h"
#include "host/physics/PhysicsMaterial.h"
#include "host/physics/Rigidbody.h"
#include "host/ui/KeyCode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using family_test::FamilyRig;
using host::Vector3;

namespace
{
// A car on flat ground without an input component, so the test owns its inputs.
struct HubFixture
{
    // car and vp below point into this rig's world, so they are valid only while the fixture
    // lives.
    FamilyRig rig;
    host::GameObject* car = nullptr;
    VehicleParent* vp = nullptr;

    explicit HubFixture(bool accelAxisIsBrake = false)
    {
        rig.LoadFlat();
        VehicleFile file = family_test::LoadAsset("car");
        // Changed on the loaded file before the build, because the vehicle is made from this file;
        // each test that needs the other pedal layout builds its own car.
        file.accelAxisIsBrake = accelAxisIsBrake;
        VehicleControls none;
        none.keyboardAndPad = false;
        car =
            &BuildVehicle(rig.World(), file, nullptr, {0.0f, 0.5f, 0.0f}, host::Quaternion::Identity(), none);
        rig.Simulate(1.0f); // settled on its wheels
        vp = car->GetComponent<VehicleParent>();
    }
};
} // namespace

// With one axis the brake is the negative part of the accelerator and the request is ignored:
// accel -0.4 gives 0.4 even though 0.7 was asked for, and accel 0.6 gives 0. With separate axes
// the request itself is followed, limited to -1..1, so 3 becomes 1 and -3 becomes -1.
TEST(HubRules, BrakeSetterWithOneAxisForBothPedals)
{
    struct Case
    {
        bool oneAxis;
        float accel, request, brake;
    };
    for (const Case c :
         {Case{true, -0.4f, 0.7f, 0.4f}, Case{true, 0.6f, 0.7f, 0.0f}, Case{false, -0.4f, 0.7f, 0.7f},
          Case{false, 0.0f, 3.0f, 1.0f}, Case{false, 0.0f, -3.0f, -1.0f}})
    {
        HubFixture f(c.oneAxis);
        // The accelerator goes in first, since in the one-axis cases the expected brake depends on
        // it.
        f.vp->SetAccel(c.accel);
        f.vp->SetBrake(c.request);
        EXPECT_FLOAT_EQ(f.vp->brakeInput, c.brake) << c.oneAxis << " " << c.accel << " " << c.request;
    }
}

// While parked the hand brake is not proportional: a request of 0.3 reads back as 1, and a later
// request of 0 does not release it.
TEST(HubRules, ParkedHandBrakeLatchesUntilTheCarMoves)
{
    HubFixture f;
    f.vp->holdEbrakePark = true;
    f.vp->SetEbrake(0.3f);
    EXPECT_FLOAT_EQ(f.vp->ebrakeInput, 1.0f) << "any request latches while parked";
    f.vp->SetEbrake(0.0f);
    EXPECT_FLOAT_EQ(f.vp->ebrakeInput, 1.0f) << "and it stays on";
    // Written straight into the hub with no step in between, so the value is not worked out again
    // from the body, which is still standing.
    f.vp->velMag = 1.0f; // rolling at 1 m/s: the request is followed again
    f.vp->SetEbrake(0.0f);
    EXPECT_FLOAT_EQ(f.vp->ebrakeInput, 0.0f);
}

// Both pedals are held down in both halves; only the car's speed differs, so the speed alone
// decides whether burnout rises or falls.
TEST(HubRules, BurnoutRisesAtStandstillAndNotAtSpeed)
{
    HubFixture still;
    still.vp->SetAccel(1.0f);
    still.vp->SetBrake(1.0f);
    // Sixty steps of 0.02 s give burnout 1.2 s to climb past 0.9. The pedals are set again before
    // each step so that both stay fully pressed throughout.
    for (int i = 0; i < 60; ++i)
    {
        still.vp->SetAccel(1.0f);
        still.vp->SetBrake(1.0f);
        still.rig.Step();
    }
    EXPECT_GT(still.vp->burnout, 0.9f);

    HubFixture moving;
    moving.car->GetComponent<host::Rigidbody>()->SetVelocity({0.0f, 0.0f, 5.0f});
    // Starting from the middle lets a single step show the direction: a target of 0 pulls the
    // value below 0.5, while a rising burnout would push it above.
    moving.vp->burnout = 0.5f;
    moving.vp->SetAccel(1.0f);
    moving.vp->SetBrake(1.0f);
    moving.rig.Step();
    EXPECT_LT(moving.vp->burnout, 0.5f) << "at 5 m/s the burnout target is 0";
}

// The flag depends on what came before: a slow forward roll with the brake on sets it, releasing
// the brake while rolling backwards keeps it, and clear forward motion ends it. The three stages
// must therefore run in this order on one car.
TEST(HubRules, BrakeAsReverseSetsReversingUntilMovingForwardAgain)
{
    HubFixture f;
    host::Rigidbody& body = *f.car->GetComponent<host::Rigidbody>();
    f.vp->brakeIsReverse = true;
    // The velocity is forced before each step because the hub judges the direction of travel
    // during the step.
    body.SetVelocity({0.0f, 0.0f, 0.5f});
    f.vp->SetBrake(1.0f);
    f.rig.Step();
    EXPECT_TRUE(f.vp->reversing) << "braking at 0.5 m/s forward";
    f.vp->SetBrake(0.0f);
    body.SetVelocity({0.0f, 0.0f, -2.0f});
    f.rig.Step();
    EXPECT_TRUE(f.vp->reversing) << "still rolling backwards";
    body.SetVelocity({0.0f, 0.0f, 2.0f});
    f.rig.Step();
    EXPECT_FALSE(f.vp->reversing);
}

// One of the two wheels is grounded, yet the result is half its contact velocity: (4, 0, 2)
// becomes (2, 0, 1). The weight comes from the wheel's place in the list and not from the number
// of grounded wheels, so reordering the wheels can change the result.
TEST(HubRules, ContactVelocityBlendsByArrayIndex)
{
    HubFixture f;
    Wheel* a = f.vp->wheels[0].Get();
    Wheel* b = f.vp->wheels[1].Get();
    // Only the first two wheels: the second alone grounded on a moving floor.
    f.vp->wheels.resize(2);
    // Called again by hand because the list was shortened after the hub had already woken with the
    // full set of wheels.
    f.vp->Awake();
    a->grounded = false;
    b->grounded = true;
    b->contactVelocity = {4.0f, 0.0f, 2.0f};
    // Called directly instead of stepping the rig, since a step would let the wheels look for
    // ground themselves and overwrite the grounded flags set above.
    f.vp->GetGroundedWheels();
    EXPECT_EQ(f.vp->groundedWheels, 1);
    EXPECT_FLOAT_EQ(f.vp->wheelContactsVelocity.x, 2.0f);
    EXPECT_FLOAT_EQ(f.vp->wheelContactsVelocity.z, 1.0f);
}

// A hit counts by its speed along the contact normal, with the limit somewhere between 4 and 5
// m/s, and only while no wheel is grounded. A lasting contact works the other way round: it is a
// crash when the car is nearly still and not when it slides.
TEST(HubRules, CrashRules)
{
    struct Case
    {
        const char* what;
        bool enter; // a collision beginning (else one persisting)
        Vector3 relativeVelocity;
        bool grounded;
        bool crash;
    };
    // The normal is straight up in every case, so y is the part that strikes and x and z are
    // sliding. The glancing hit moves at about 5 m/s in total but only 0.5 m/s along the normal,
    // which is why it is no crash.
    const Case cases[] = {
        {"a 4 m/s hit", true, {0.0f, 4.0f, 0.0f}, false, false},
        {"a 5 m/s head-on hit", true, {0.0f, 5.0f, 0.0f}, false, true},
        {"a 5 m/s glancing hit", true, {5.0f, 0.5f, 0.0f}, false, false},
        {"a hit with a wheel grounded", true, {0.0f, 9.0f, 0.0f}, true, false},
        {"resting on the roof", false, {0.0f, 0.5f, 0.0f}, false, true},
        {"sliding on the roof", false, {0.0f, 0.0f, 3.0f}, false, false},
    };
    for (const Case& c : cases)
    {
        HubFixture f;
        // The contact must name a collider of the car itself, here the cabin, because the rules
        // look at what part of the vehicle was touched.
        host::Collider* own = f.car->FindChild("Body/Cabin")->GetComponent<host::Collider>();
        host::ContactPoint point;
        point.normal = Vector3::Up();
        point.thisCollider = own;
        host::Collision hit;
        hit.relativeVelocity = c.relativeVelocity;
        // The span only refers to the local point and does not copy it, so point has to stay alive
        // until the handler has returned.
        hit.contacts = std::span<const host::ContactPoint>(&point, 1);
        hit.thisCollider = own;
        // Set by hand just before the handler is called. A step in between would count the wheels
        // again, and they stand on flat ground here.
        f.vp->groundedWheels = c.grounded ? 2 : 0;
        f.vp->crashing = false;
        if (c.enter)
            f.vp->OnCollisionEnter(hit);
        else
            f.vp->OnCollisionStay(hit);
        EXPECT_EQ(f.vp->crashing, c.crash) << c.what;
    }
}

namespace
{
// A drivetrain on its own: a hub (no body), an engine with three output links.
struct DriveFixture
{
    host::World world;
    VehicleParent* vp = nullptr;
    GasMotor* engine = nullptr;
    std::vector<DriveForce*> outs;

    explicit DriveFixture(float dividePower)
    {
        host::GameObject& root = world.CreateObject("Car");
        // The root stays inactive while parts are added and fields are set, so the components wake
        // at SetActive(true) below with their links already listed.
        root.SetActive(false);
        vp = &root.AddComponent<VehicleParent>();
        host::GameObject& e = world.CreateObject("engine", &root);
        e.AddComponent<DriveForce>();
        engine = &e.AddComponent<GasMotor>();
        engine->ignition = true;
        engine->driveDividePower = dividePower;
        // A flat curve of 1 makes the torque independent of the engine speed, so the tests need
        // not know at which rpm the engine happens to run.
        engine->torqueCurve = host::AnimationCurve::Constant(0.0f, 8.0f, 1.0f);
        for (int i = 0; i < 3; ++i)
        {
            outs.push_back(&world.CreateObject("out", &root).AddComponent<DriveForce>());
            engine->outputDrives.push_back(host::Handle<DriveForce>(outs.back()));
        }
        root.SetActive(true);
        // One frame to get past the components' first update before a test sets its inputs.
        world.RunFrame(0.02f);
    }
    // Destroys the objects while the world is still whole; vp, engine and outs point at nothing
    // usable afterwards.
    ~DriveFixture() { world.DestroyAllObjects(); }
};
} // namespace

// Each of the three links gets the engine's torque times (1/3) to the divide power: 1/27 at power
// 3 and 1/3 at power 1. Only power 1 hands on the whole torque; at power 3 the links together
// carry 3/27, a ninth of it.
TEST(DriveRules, TorqueSplitByDividePower)
{
    for (const float power : {3.0f, 1.0f})
    {
        DriveFixture f(power);
        f.vp->accelInput = 1.0f;
        f.world.RunFrame(0.02f);
        const float torque = f.engine->targetDrive->torque;
        // Without a positive torque the comparison below would hold trivially, as 0 against 0.
        ASSERT_GT(torque, 0.0f);
        for (const DriveForce* d : f.outs)
            EXPECT_NEAR(d->torque, torque * (power == 3.0f ? 1.0f / 27.0f : 1.0f / 3.0f), 1e-6f) << power;
    }
}

// With the outputs turning faster than the engine wants to, the engine gives no torque at all; a
// negative value here would mean that it brakes the wheels.
TEST(DriveRules, NoEngineBrakingAboveTheTargetRpm)
{
    DriveFixture f(1.0f);
    f.vp->accelInput = 0.2f;
    for (DriveForce* d : f.outs)
        d->feedbackRPM = 7000.0f; // the wheels turn the engine faster than asked
    // Two frames give the feedback of the output links time to reach the engine's own link before
    // its torque is read.
    f.world.RunFrame(0.02f);
    for (DriveForce* d : f.outs)
        d->feedbackRPM = 7000.0f;
    f.world.RunFrame(0.02f);
    // Confirms that the situation under test really arose; otherwise a torque of 0 could have some
    // other cause.
    EXPECT_GT(f.engine->targetDrive->feedbackRPM, f.engine->targetDrive->rpm);
    EXPECT_FLOAT_EQ(f.engine->targetDrive->torque, 0.0f);
}

namespace
{
// Builds a hub with one gearbox and no outputs. The returned reference belongs to the world, so
// each caller destroys the objects only after its last use of it.
GearboxTransmission& Gearbox(host::World& world, std::vector<float> ratios, bool skipNeutral)
{
    host::GameObject& root = world.CreateObject("Car");
    root.SetActive(false);
    root.AddComponent<VehicleParent>();
    host::GameObject& box = world.CreateObject("transmission", &root);
    box.AddComponent<DriveForce>();
    GearboxTransmission& g = box.AddComponent<GearboxTransmission>();
    for (float r : ratios)
        g.gears.push_back(Gear{r, 0.0f, 0.0f});
    g.skipNeutral = skipNeutral;
    // An index into the gear list, not a gear name: 2 is ratio 3 in the list -3, 0, 3, 2 but ratio
    // 2 in a list that has no neutral.
    g.startGear = 2;
    // The gears must be listed by now, because the box works out its first gear when it wakes.
    root.SetActive(true);
    return g;
}
} // namespace

// Gears are indices: 0 is reverse, 1 neutral, 2 and 3 forward. With neutral skipped, shifting down
// from 2 lands on 0 and shifting up again lands on 2; with neutral kept, the same downshift stops
// at 1.
TEST(DriveRules, GearListReverseNeutralOneTwo)
{
    host::World world;
    GearboxTransmission& g = Gearbox(world, {-3.0f, 0.0f, 3.0f, 2.0f}, true);
    EXPECT_EQ(g.firstGear, 2);
    EXPECT_EQ(g.currentGear, 2);
    g.Shift(-1);
    EXPECT_EQ(g.currentGear, 0) << "down from first skips neutral into reverse";
    g.Shift(1);
    EXPECT_EQ(g.currentGear, 2);
    g.skipNeutral = false;
    g.Shift(-1);
    EXPECT_EQ(g.currentGear, 1) << "neutral when it is not skipped";
    world.DestroyAllObjects();
}

// A search that expects a ratio of 0 finds none in this list. The first gear must then be index 1,
// ratio 3, and not index 0, which is reverse.
TEST(DriveRules, GearListWithoutNeutralDoesNotStartInReverse)
{
    host::World world;
    GearboxTransmission& g = Gearbox(world, {-3.0f, 3.0f, 2.0f}, true);
    EXPECT_EQ(g.firstGear, 1) << "the first forward gear";
    world.DestroyAllObjects();
}

TEST(DriveRules, ANewEngineCurveReachesEveryLinkDownToTheWheels)
{
    // The links take the engine's curve over once and then only when it changes, also for a curve
    // with as many keys and the same end as the old one.
    HubFixture f;
    GasMotor& engine = *f.car->GetComponentInChildren<GasMotor>();
    const GearboxTransmission& box = *f.car->GetComponentInChildren<GearboxTransmission>();
    // The driven mounts' links and those of their wheels.
    const auto links = [&] {
        // A wheel counts as driven if its mount's link is among the gearbox outputs. Each match
        // adds two links, the mount's and the wheel's own, so two driven wheels give four entries
        // and an undriven wheel adds none.
        std::vector<const DriveForce*> all;
        for (const host::Handle<Wheel>& h : f.vp->wheels)
            for (const host::Handle<DriveForce>& out : box.outputDrives)
                if (out.Get() == h.Get()->suspensionParent->targetDrive)
                {
                    all.push_back(out.Get());
                    all.push_back(h.Get()->targetDrive);
                }
        return all;
    };
    ASSERT_EQ(links().size(), 4u) << "two driven wheels";
    const float end = engine.torqueCurve.EndTime();
    // The starting state: the links already hold the engine's first curve, so the checks after the
    // change cannot pass merely because a link is being filled for the first time.
    for (const DriveForce* d : links())
        EXPECT_FLOAT_EQ(d->curve.Evaluate(end * 0.5f), engine.torqueCurve.Evaluate(end * 0.5f));
    for (const float level : {0.25f, 0.75f})
    {
        // Both curves are flat, with two keys and the same end time. The second pass, from 0.25 to
        // 0.75, differs from the first only in its key values, so a change check that compares
        // just the length and the end would miss it.
        engine.torqueCurve = host::AnimationCurve::Linear(0.0f, level, end, level);
        engine.GetMaxRPM();
        // A single step has to carry the new curve through the gearbox and the mounts down to the
        // wheels.
        f.rig.Step(1);
        for (const DriveForce* d : links())
        {
            EXPECT_EQ(d->curve.Length(), 2) << level;
            EXPECT_FLOAT_EQ(d->curve.Evaluate(end * 0.5f), level) << d->GetGameObject().Name();
        }
    }
}

TEST(DriveRules, SteeringTurnsEveryListedMountAlsoPastTheFirstFew)
{
    // The steering keeps its first mounts inside itself and any further ones behind: a six-wheeler
    // steering four wheels turns all four alike.
    host::World world;
    host::GameObject& root = world.CreateObject("Car");
    root.SetActive(false);
    VehicleParent& vp = root.AddComponent<VehicleParent>();
    SteeringControl& steering = root.AddComponent<SteeringControl>();
    std::vector<Suspension*> mounts;
    for (int i = 0; i < 4; ++i)
    {
        mounts.push_back(&world.CreateObject("mount", &root).AddComponent<Suspension>());
        // The list is filled before the root is activated, so the steering finds all four mounts
        // when it wakes.
        steering.steeredWheels.push_back(host::Handle<Suspension>(mounts.back()));
    }
    root.SetActive(true);
    vp.steerInput = 1.0f;
    world.RunFrame(0.02f);
    // Each mount is checked, since one left out by the split storage would simply not have turned.
    for (const Suspension* s : mounts)
        EXPECT_FLOAT_EQ(s->steerAngle, steering.steerRate) << "one step of the rate towards full lock";
    world.DestroyAllObjects();
}

TEST(DriveRules, ShiftingCutsTheDriveForItsDelayInSteps)
{
    host::World world;
    GearboxTransmission& g = Gearbox(world, {-3.0f, 0.0f, 3.0f, 2.0f}, true);
    g.shiftDelay = 5.0f;
    // No engine is attached, so the test plays its part and feeds the gearbox's input link by
    // hand.
    g.targetDrive->rpm = 3000.0f;
    g.targetDrive->torque = 1.0f;
    world.RunFrame(0.02f);
    EXPECT_GT(g.newDrive->torque, 0.0f);
    g.Shift(1);
    int cut = 0;
    // The condition groups as (i < 20 and torque is 0) ? true : i == 0. The first pass therefore
    // runs whatever torque is left from before the shift, and later passes go on only while the
    // drive is cut, up to 20 in all.
    for (int i = 0; i < 20 && g.newDrive->torque == 0.0f ? true : i == 0; ++i)
    {
        // Fed again in each frame, so a torque of 0 at the output comes from the shift and not
        // from an empty input.
        g.targetDrive->rpm = 3000.0f;
        g.targetDrive->torque = 1.0f;
        world.RunFrame(0.02f);
        cut += g.newDrive->torque == 0.0f ? 1 : 0;
    }
    // From 5 the first four frames leave 4, 3, 2 and 1, all without drive; the fifth reaches 0 and
    // passes torque again, which also ends the loop. Hence 4 frames are cut and not 5.
    EXPECT_EQ(cut, 4) << "shiftTime falls by the time scale each step: 5 -> 0";
    world.DestroyAllObjects();
}

TEST(DriveRules, ZeroDivisionsGiveDefinedResultsWithOneWarning)
{
    // Declared before the world and the vehicles so that it catches every warning they give,
    // including those from their first frame.
    host::LogCapture log;
    host::World world;
    // Neutral: the engine-side rpm reads 0 rather than dividing by the ratio 0.
    GearboxTransmission& g = Gearbox(world, {-3.0f, 0.0f, 3.0f}, false);
    // Index 1 holds the ratio 0, which is neutral in this list.
    g.ShiftToGear(1);
    g.targetDrive->feedbackRPM = 500.0f;
    world.RunFrame(0.02f);
    EXPECT_TRUE(std::isfinite(g.targetDrive->feedbackRPM));
    EXPECT_FLOAT_EQ(g.newDrive->rpm, 0.0f);

    // A continuous transmission at ratio 0 hands out no rpm; with every output switched off it
    // reports 0 feedback.
    host::GameObject& root = world.CreateObject("Buggy");
    root.SetActive(false);
    root.AddComponent<VehicleParent>();
    host::GameObject& box = world.CreateObject("transmission", &root);
    box.AddComponent<DriveForce>();
    ContinuousTransmission& c = box.AddComponent<ContinuousTransmission>();
    DriveForce& out = world.CreateObject("out", &root).AddComponent<DriveForce>();
    out.active = false;
    c.outputDrives.push_back(host::Handle<DriveForce>(&out));
    root.SetActive(true);
    world.RunFrame(0.02f);
    // Both fields start away from 0, so a 0 read afterwards was worked out by the transmission and
    // is not just an untouched default.
    c.targetDrive->rpm = 3000.0f;
    c.targetDrive->feedbackRPM = 123.0f;
    // Repeated frames meet the same zero conditions each time, which is what would multiply the
    // warnings if they were not limited to one.
    for (int i = 0; i < 3; ++i)
        world.RunFrame(0.02f);
    EXPECT_FLOAT_EQ(c.newDrive->rpm, 0.0f);
    EXPECT_FLOAT_EQ(c.targetDrive->feedbackRPM, 0.0f);
    EXPECT_TRUE(log.ContainsSubstring("ratio 0"));
    EXPECT_TRUE(log.ContainsSubstring("no active output links"));
    // The capture spans both vehicles and all five frames of this test.
    EXPECT_EQ(log.Count(host::LogLevel::Warning), 2) << "once each, not once per step";
    world.DestroyAllObjects();
}

TEST(WheelRules, MaterialFrictionAndOwnVehicleHits)
{
    HubFixture f;
    const Wheel& w = *f.vp->wheels[0].Get();
    ASSERT_TRUE(w.grounded);
    EXPECT_FLOAT_EQ(w.contactPoint.surfaceFriction, 1.2f) << "twice a material friction of 0.6";

    // Lift the car and put a part of its own body under the first wheel: still airborne.
    host::Transform& t = f.car->GetTransform();
    host::GameObject& plate = f.rig.World().CreateObject("Skid Plate", f.car->FindChild("Body"));
    // The plate sits 0.4 m below the mount, where the wheel looks for ground. As a child of the
    // body it rises with the car, so a wheel that accepted its own vehicle's colliders would
    // report itself grounded.
    plate.GetTransform().SetPosition(w.suspensionParent->tr->Position() + Vector3(0.0f, -0.4f, 0.0f));
    plate.AddComponent<host::BoxCollider>().SetSize({0.5f, 0.05f, 0.5f});
    // Without gravity the car stays 3 m up during the two steps and the flat ground remains out of
    // reach.
    f.car->GetComponent<host::Rigidbody>()->SetUseGravity(false);
    t.SetPosition(t.Position() + Vector3(0.0f, 3.0f, 0.0f));
    f.rig.Step(2);
    EXPECT_FALSE(w.grounded);
}

// A full tire loses 0.02 / 2 = 0.01 of its pressure per step: about 0.01 is left after 99 steps
// and about 0 after 100. One more step settles the rounding at exactly 0, and only then can
// rolling wear pop the tire.
TEST(WheelRules, LeakDrainsAFullTireInTwoSecondsThenPops)
{
    HubFixture f;
    Wheel& w = *f.vp->wheels[2].Get();
    w.Deflate();
    f.rig.Step(99);
    EXPECT_GT(w.tirePressure, 0.009f);
    f.rig.Step(1);
    EXPECT_NEAR(w.tirePressure, 0.0f, 1e-5f) << "100 steps of 0.02 s";
    f.rig.Step(1);
    EXPECT_FLOAT_EQ(w.tirePressure, 0.0f);
    // The limit of 1000 steps ends the loop even if the tire never pops; the check after it then
    // fails instead of the test hanging.
    int steps = 0;
    for (; steps < 1000 && !w.popped; ++steps)
    {
        // Set again before each step so that the drag of the flat tire cannot slow the car down.
        f.car->GetComponent<host::Rigidbody>()->SetVelocity(
            {0.0f, 0.0f, 20.0f}); // wear builds while it rolls
        f.rig.Step();
    }
    EXPECT_TRUE(w.popped);
    // A popped wheel rolls on its rim, and -1 is the leak time of a tire that is not leaking.
    EXPECT_FLOAT_EQ(w.actualRadius, w.rimRadius);
    EXPECT_FLOAT_EQ(w.airLeakTime, -1.0f);
}

TEST(WheelRules, ZeroSizesAndStretchesGiveDefinedResultsWithOneWarning)
{
    host::LogCapture log;
    HubFixture f;
    // Every wheel shrunk to nothing: the car settles on its hard colliders with the wheels touching.
    for (const host::Handle<Wheel>& h : f.vp->wheels)
    {
        h.Get()->tireRadius = 0.0f;
        h.Get()->rimRadius = 0.0f;
    }
    Wheel& w = *f.vp->wheels[0].Get();
    // Only this wheel gets zero stretches, while all four get zero radii; the warning count at the
    // end relies on that difference.
    w.forwardCurveStretch = 0.0f;
    w.sidewaysCurveStretch = 0.0f;
    f.rig.Simulate(1.0f);
    f.car->GetComponent<host::Rigidbody>()->SetVelocity({0.0f, 0.0f, 5.0f});
    f.rig.Step(10);
    // The slip checks mean something only on a wheel that touches the ground, as an airborne one
    // could read 0 anyway.
    ASSERT_TRUE(w.grounded);
    // The car moves at 5 m/s, so turning that speed into wheel revolutions would divide by the
    // zero radius; the result is defined as 0 instead.
    EXPECT_FLOAT_EQ(w.rawRPM, 0.0f);
    EXPECT_TRUE(std::isfinite(w.currentRPM));
    EXPECT_FLOAT_EQ(w.forwardSlip, 0.0f);
    EXPECT_FLOAT_EQ(w.sidewaysSlip, 0.0f);
    EXPECT_TRUE(log.ContainsSubstring("wheel radius is 0"));
    // Six in total over about 60 steps: each zero value warns once per wheel, however often it is
    // met.
    EXPECT_EQ(log.Count(host::LogLevel::Warning), 2 + 4) << "both stretches of one wheel, the radius of four";
}

namespace
{
// The car on flat ground driven through the rig by its keyboard bindings.
struct DrivenCar
{
    // Unlike the hub fixture, this car keeps its input component, so the tests act on the rig's
    // keys and axes and the values pass through the whole input path.
    FamilyRig rig;
    host::GameObject* car = nullptr;
    VehicleParent* vp = nullptr;
    Motor* engine = nullptr;
    DrivenCar()
    {
        rig.LoadFlat();
        car = &rig.AddVehicle(family_test::LoadAsset("car"), {0.0f, 0.5f, 0.0f});
        rig.Simulate(0.5f);
        vp = car->GetComponent<VehicleParent>();
        engine = car->GetComponentInChildren<Motor>();
    }
};
} // namespace

// The three refusals differ: an empty reserve blocks boosting but does not use up the press, while
// running dry does. After that a refill alone is not enough; the key must be released and pressed
// again.
TEST(EngineRules, BoostNeedsReserveAndAFreshPressAfterRunningDry)
{
    DrivenCar d;
    d.engine->boost = 0.0f;
    d.rig.Input().SetAxis("Vertical", 1.0f);
    d.rig.Input().PressKey(host::KeyCode::B);
    d.rig.Step(5);
    EXPECT_FALSE(d.engine->boosting) << "a press with an empty reserve does nothing";
    // The key has been down since the empty press above, and this same press may still start a
    // boost once there is a reserve.
    d.engine->boost = 0.2f; // eight steps of boost at this burn rate
    d.rig.Step(2);
    EXPECT_TRUE(d.engine->boosting) << "the first boost of this press";
    // One second is 50 steps, far more than the eight the reserve lasts.
    d.rig.Simulate(1.0f);
    EXPECT_FALSE(d.engine->boosting) << "ran dry";
    d.engine->boost = 1.0f; // refilled (a stunt reward) while the button stays held
    d.rig.Step(5);
    EXPECT_FALSE(d.engine->boosting) << "held since it ran dry: needs a release first";
    d.rig.Input().ReleaseKey(host::KeyCode::B);
    // These steps let the engine see the key up; a release and a new press within one step could
    // pass unnoticed.
    d.rig.Step(2);
    d.rig.Input().PressKey(host::KeyCode::B);
    d.rig.Step(2);
    EXPECT_TRUE(d.engine->boosting);
}

TEST(EngineRules, EngineSoundRisesWithRpmAndFallsBackWhenReleased)
{
    DrivenCar d;
    const EngineSoundSynth& synth = *d.car->GetComponentInChildren<EngineSoundSynth>();
    // Taken after the fixture's half second of settling and before any throttle, so it is the
    // reference for the rise.
    const float idle = synth.Pitch();
    d.rig.Input().SetAxis("Vertical", 1.0f);
    d.rig.Simulate(1.5f);
    const float revving = synth.Pitch();
    EXPECT_GT(revving, idle * 1.5f);
    EXPECT_GT(synth.LoadLevel(), 0.5f) << "the load voice takes over under throttle";
    d.rig.Input().SetAxis("Vertical", 0.0f);
    d.rig.Simulate(1.0f);
    // Compared with the revving pitch and not with idle, because the engine need not be fully back
    // at idle after one second.
    EXPECT_LT(synth.Pitch(), revving);
    EXPECT_LT(synth.LoadLevel(), 0.5f);
}

TEST(InputRules, AShiftKeyPressShiftsOnceAndTheHubClearsItNextFrame)
{
    DrivenCar d;
    GearboxTransmission& box = *d.car->GetComponentInChildren<GearboxTransmission>();
    // With automatic shifting off, the keys are the only cause of a gear change in this test.
    box.automatic = false;
    const int gear = box.currentGear;
    d.rig.Input().PressKey(host::KeyCode::E);
    d.rig.Step();
    d.rig.Input().ReleaseKey(host::KeyCode::E);
    EXPECT_TRUE(d.vp->upshiftPressed) << "seen for the rest of its frame";
    // Several steps, so that a flag left standing would show up as more than one shift.
    d.rig.Step(5);
    EXPECT_EQ(box.currentGear, gear + 1) << "one press, one shift";
    EXPECT_FALSE(d.vp->upshiftPressed);
    d.rig.Input().PressKey(host::KeyCode::Q);
    d.rig.Step();
    d.rig.Input().ReleaseKey(host::KeyCode::Q);
    d.rig.Step(5);
    EXPECT_EQ(box.currentGear, gear);
}

TEST(InputRules, OnScreenControlsClampAndDriveTheVehicle)
{
    DrivenCar d;
    BasicInput* keyboard = d.car->GetComponent<BasicInput>();
    // Left enabled, the keyboard component would also write the hub's inputs and compete with the
    // panel.
    keyboard->SetEnabled(false); // the phone layout: only the on-screen panel drives
    MobileInput& panel = d.rig.World().CreateObject("Controls").AddComponent<MobileInput>();
    MobileInputGet& reader = d.car->AddComponent<MobileInputGet>();
    reader.steerFactor = 0.5f;
    // The reader finds the panel by itself during a step, so one has to pass before setter can be
    // checked.
    d.rig.Step();
    ASSERT_EQ(reader.setter, &panel);
    // The panel limits accel and steer to 1 and -1 at the far ends and does not let the brake fall
    // below 0, so -1 becomes 0.
    panel.SetAccel(1.7f);
    panel.SetSteer(-3.0f);
    panel.SetBrake(-1.0f);
    EXPECT_FLOAT_EQ(panel.accel, 1.0f);
    EXPECT_FLOAT_EQ(panel.steer, -1.0f);
    EXPECT_FLOAT_EQ(panel.brake, 0.0f);
    d.rig.Step();
    EXPECT_FLOAT_EQ(d.vp->accelInput, 1.0f);
    // The factor of 0.5 applies to the wheels only: -3 is limited to -1 and then halved to -0.5,
    // while yaw takes the unscaled -1. Pitch follows the accelerator.
    EXPECT_FLOAT_EQ(d.vp->steerInput, -0.5f);
    EXPECT_FLOAT_EQ(d.vp->yawInput, -1.0f);
    EXPECT_FLOAT_EQ(d.vp->pitchInput, 1.0f);
}

namespace
{
// A kinematic board 1 m up on flat ground (pass `surface` to give it a ground surface first) and
// the car, without input, settled on it for a second.
host::GameObject& ParkOnBoard(FamilyRig& rig, const char* name, GroundSurfaceInstance** surface = nullptr)
{
    rig.LoadFlat();
    host::GameObject& board = rig.World().CreateObject(name);
    board.GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
    // Kinematic, so the board neither falls nor gives way under the car's weight.
    board.AddComponent<host::Rigidbody>().SetKinematic(true);
    // The board is 0.2 m thick around a height of 1 m, so its top is at 1.1 m and the car starts
    // 0.4 m above it.
    board.AddComponent<host::BoxCollider>().SetSize({6.0f, 0.2f, 8.0f});
    // The surface has to be there before the wheels first touch the board, because a wheel does
    // not look again while it stays on the same collider.
    if (surface != nullptr)
        *surface = &board.AddComponent<GroundSurfaceInstance>();
    VehicleControls none;
    none.keyboardAndPad = false;
    host::GameObject& car = BuildVehicle(rig.World(), family_test::LoadAsset("car"), nullptr, {0.0f, 1.5f, 0.0f},
                                         host::Quaternion::Identity(), none);
    rig.Simulate(1.0f);
    return car;
}
} // namespace

TEST(WheelRules, GroundDestroyedUnderTheWheelsIsForgottenNotRead)
{
    // A car parked on a lift (a kinematic body) that is removed between two steps: the suspension's
    // push-back on the ground reads the last step's contact before the next cast, and must find it
    // gone instead of reading a freed collider (the address sanitizer build catches such a read).
    FamilyRig rig;
    host::GameObject& car = ParkOnBoard(rig, "Lift");
    host::GameObject& lift = *rig.World().Find("Lift");
    const Wheel& w = *car.GetComponent<VehicleParent>()->wheels[0].Get();
    ASSERT_TRUE(w.grounded);
    ASSERT_EQ(w.contactPoint.col.Get(), lift.GetComponent<host::BoxCollider>()) << "standing on the lift";

    // No step runs between the checks above and this call, so the wheel still holds the lift's
    // collider as its last contact when the next step begins.
    rig.World().Destroy(&lift);
    rig.Step();
    EXPECT_EQ(w.contactPoint.col.Get(), nullptr) << "the lift is gone and nothing is under the wheel yet";
    // Long enough to drop the 1.1 m to the ground and settle there.
    rig.Simulate(1.5f);
    ASSERT_TRUE(w.grounded) << "down on the flat ground";
    EXPECT_NE(w.contactPoint.col.Get(), nullptr);
}

TEST(WheelRules, SurfaceFollowsTheGroundUnderTheWheel)
{
    // The wheel keeps what its last surface lookup found and looks again only on another collider:
    // a board with a surface, the same board once its surface is gone, then the flat ground.
    FamilyRig rig;
    GroundSurfaceInstance* surfaceOfBoard = nullptr;
    host::GameObject& car = ParkOnBoard(rig, "Board", &surfaceOfBoard);
    host::GameObject& board = *rig.World().Find("Board");
    GroundSurfaceInstance& surface = *surfaceOfBoard;
    const Wheel& w = *car.GetComponent<VehicleParent>()->wheels[0].Get();
    ASSERT_TRUE(w.grounded);
    ASSERT_EQ(w.contactPoint.col.Get(), board.GetComponent<host::BoxCollider>());

    // Changing the fields on the live surface keeps the collider the same, so no new lookup is
    // triggered; the new values can arrive only by reading the kept surface again.
    surface.friction = 0.7f;
    surface.surfaceType = 3;
    rig.Step();
    EXPECT_FLOAT_EQ(w.contactPoint.surfaceFriction, 0.7f) << "the kept surface is read every step";
    EXPECT_EQ(w.contactPoint.surfaceType, 3);

    // Removes just the surface component; the board and its collider stay under the wheel, as the
    // check after the steps confirms.
    rig.World().Destroy(&surface);
    rig.Step(2);
    ASSERT_EQ(w.contactPoint.col.Get(), board.GetComponent<host::BoxCollider>());
    // The board's collider was given no material of its own, so the default one applies, doubled
    // like any material friction.
    EXPECT_FLOAT_EQ(w.contactPoint.surfaceFriction, 2.0f * host::PhysicsMaterial::DefaultMaterial().dynamicFriction)
        << "a destroyed surface reads as none: the collider's material";
    EXPECT_EQ(w.contactPoint.surfaceType, 0);

    rig.World().Destroy(&board);
    rig.Simulate(1.5f);
    ASSERT_TRUE(w.grounded) << "down on the flat ground";
    EXPECT_FLOAT_EQ(w.contactPoint.surfaceFriction, 1.2f) << "twice the flat ground's material friction";
    EXPECT_EQ(w.contactPoint.surfaceType, 0);
}

TEST(WheelRules, StepPosesWalkedFromLocalPosesEqualWorldReads)
{
    // Mounts work their pose of the step out from the local poses instead of a world read, and the
    // wheels take theirs from the mount: the values must be the very same bits, on scaled and turned
    // chains as on a driving car whose body moved since its parts were last read.
    const auto same = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    FamilyRig rig;
    rig.LoadFlat();
    host::GameObject& top = rig.World().CreateObject("Top");
    host::GameObject& middle = rig.World().CreateObject("Middle", &top);
    host::GameObject& leaf = rig.World().CreateObject("Leaf", &middle);
    struct Chain
    {
        const char* name;
        Vector3 topScale, middleScale;
        host::Quaternion topTurn, middleTurn;
    };
    const Chain chains[] = {
        {"unscaled", Vector3::One(), Vector3::One(), host::Quaternion::Euler(3.0f, 41.0f, -7.0f),
         host::Quaternion::Euler(0.0f, 0.0f, 13.0f)},
        {"scaled and mirrored", {1.5f, 0.5f, 2.0f}, {-1.0f, 1.0f, 1.0f}, host::Quaternion::Euler(-20.0f, 5.0f, 90.0f),
         host::Quaternion::Euler(33.0f, -71.0f, 0.5f)},
    };
    for (const Chain& c : chains)
    {
        // The same three objects are reused for each chain, so a world pose left over from the
        // previous chain would show up as a mismatch.
        top.GetTransform().SetLocalPositionAndRotation({10.3f, -2.0f, 7.7f}, c.topTurn);
        top.GetTransform().SetLocalScale(c.topScale);
        middle.GetTransform().SetLocalPositionAndRotation({0.4f, 1.1f, -0.9f}, c.middleTurn);
        middle.GetTransform().SetLocalScale(c.middleScale);
        leaf.GetTransform().SetLocalPositionAndRotation({-0.7f, 0.2f, 1.3f}, host::Quaternion::Euler(1.0f, 2.0f, 3.0f));
        const host::Transform& t = leaf.GetTransform();
        EXPECT_TRUE(same(family::WorldRotationByWalk(t), t.Rotation())) << c.name;
        EXPECT_TRUE(same(family::WorldPositionByWalk(t), t.Position())) << c.name;
    }

    HubFixture f;
    // Throttle and steering keep the body moving and the front mounts turning, so the poses
    // compared differ from one round to the next.
    f.vp->SetAccel(1.0f);
    f.vp->SetSteer(0.6f);
    for (int step = 0; step < 3; ++step)
    {
        f.rig.Step(7);
        for (const host::Handle<Wheel>& h : f.vp->wheels)
        {
            const Wheel& w = *h.Get();
            const Suspension& s = *w.suspensionParent;
            EXPECT_TRUE(same(family::WorldRotationByWalk(*s.tr), s.tr->Rotation()));
            EXPECT_TRUE(same(family::WorldPositionByWalk(*s.tr), s.tr->Position()));
            // What the wheel takes from its mount for its own pose of the step.
            EXPECT_TRUE(same(s.tr->Rotation() * w.tr->LocalRotation(), w.tr->Rotation()));
            EXPECT_TRUE(same(s.tr->TransformPoint(w.tr->LocalPosition()), w.tr->Position()));
        }
    }
}
