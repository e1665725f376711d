// The chase camera (placement, the stunt-level airborne rule, camera zones), steering and air control
// tables, the reset targets and the remaining mends.
#include "FamilyRig.h"

#include "game/CamChanger.h"
#include "game/LevelManager_734.h"
#include "scenes/PhysicsShapes.h"
#include "scenes/TestCourseScene.h"
#include "vehicle2/BasicCameraInput.h"
#include "vehicle2/CameraControl.h"
#include "vehicle2/FlipControl.h"
#include "vehicle2/GroundSurface.h"
#include "vehicle2/Motor.h"
#include "vehicle2/SteeringControl.h"
#include "vehicle2/StuntDetect.h"
#include "vehicle2/StuntManager.h"
#include "vehicle2/Suspension.h"
#include "vehicle2/TimeMaster.h"
#include "vehicle2/Transmission.h"
#include "vehicle2/VehicleBuilder.h"
#include "vehicle2/VehicleDebug.h"
#include "vehicle2/VehicleFile.h"
#include "vehicle2/VehicleMenu.h"
#include "vehicle2/VehicleParent.h"

#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/core/Transform.h"
#include "host/physics/Rigidbody.h"
#include "host/ui/Text.h"

#include <gtest/gtest.h>

using family_test::FamilyRig;
using host::Vector3;

namespace
{
// Loads the course scene, finds its parts through the world and checks camera, steering, air
// control, resets, time scale, surfaces and screen texts, either by calling a rule on hand-set
// state or by driving and stepping. CourseCamera dereferences its search result unchecked, so the
// course has to be loaded first. The level number and the surface table are statics that outlive a
// test, so the tests that change them put the old value back. A button press is held for one step
// and released before the steps that follow.
CameraControl& CourseCamera(FamilyRig& rig)
{
    return *rig.World().FindObjectOfType<CameraControl>();
}

// Sets the static level for one scope and restores it in the destructor, which also runs when a
// failed ASSERT leaves the test early. Declared before the rig, it is in force while the course
// loads.
struct LevelNumber
{
    explicit LevelNumber(int level) : saved(LevelManager_734::m_currentLevel)
    {
        LevelManager_734::m_currentLevel = level;
    }
    ~LevelNumber() { LevelManager_734::m_currentLevel = saved; }
    int saved;
};
} // namespace

TEST(ChaseCamera, WithoutOrbitInputItSitsBehindAndAbove)
{
    FamilyRig rig;
    host::GameObject& car = rig.LoadCourse(0);
    CameraControl& cam = CourseCamera(rig);
    cam.GetGameObject().GetComponent<BasicCameraInput>()->SetEnabled(false); // no orbit input at all
    cam.SetInput(0.0f, 0.0f);
    rig.Simulate(4.0f);
    // Taken into the car's axes, the position reads directly as side, height and distance, with
    // behind on negative z.
    const Vector3 local = car.GetTransform().InverseTransformPoint(cam.GetTransform().Position());
    EXPECT_NEAR(local.x, 0.0f, 0.1f);
    EXPECT_NEAR(local.z, -cam.distance, 0.15f);
    EXPECT_NEAR(local.y, cam.height, 0.15f);
}

TEST(ChaseCamera, SpeedPullsTheCameraBackUpToTwoMetres)
{
    struct Case
    {
        float speed, extra;
    };
    // The extra distance grows by 1 m for every 20 m/s and stops at 2: 40 m/s gives 2, and so does
    // 60.
    for (const Case c : {Case{0.0f, 0.0f}, Case{20.0f, 1.0f}, Case{40.0f, 2.0f}, Case{60.0f, 2.0f}})
    {
        FamilyRig rig;
        host::GameObject& car = rig.LoadCourse(0);
        CameraControl& cam = CourseCamera(rig);
        cam.GetGameObject().GetComponent<BasicCameraInput>()->SetEnabled(false);
        cam.SetInput(0.0f, 0.0f);
        rig.Simulate(3.0f);
        host::Rigidbody& body = *car.GetComponent<host::Rigidbody>();
        // Lifted clear of the ground and without gravity, the car keeps the speed it is given,
        // free of tyre forces.
        body.SetUseGravity(false);
        car.GetTransform().SetPosition(car.GetTransform().Position() + Vector3(0.0f, 5.0f, 0.0f));
        body.SetVelocity({0.0f, 0.0f, c.speed});
        rig.Step();
        // Set again before the second step, so that whatever the first one did to the speed does
        // not count.
        body.SetVelocity({0.0f, 0.0f, c.speed});
        rig.Step();
        const Vector3 behind = car.GetTransform().Position() - cam.GetTransform().Position();
        EXPECT_NEAR(behind.z, cam.distance + c.extra, 0.5f) << c.speed;
    }
}

TEST(ChaseCamera, StuntLevelJumpSwitchesToTheRearRightAngleAndLandingGivesControlBackOnce)
{
    // The airborne rule depends on the level number, so it is set before the course is loaded.
    LevelNumber stuntLevel(CameraControl::kStuntLevel);
    FamilyRig rig;
    host::GameObject& car = rig.LoadCourse(0);
    CameraControl& cam = CourseCamera(rig);
    BasicCameraInput& input = *cam.GetGameObject().GetComponent<BasicCameraInput>();
    rig.Simulate(1.0f);
    EXPECT_FALSE(input.SpecificControl);
    // While the car is on the ground the hand-back counts as done; the jump below clears the flag
    // and the landing sets it again.
    EXPECT_TRUE(cam.once);
    car.GetTransform().SetPosition(car.GetTransform().Position() + Vector3(0.0f, 6.0f, 0.0f));
    rig.Step(3);
    EXPECT_TRUE(input.SpecificControl) << "airborne";
    EXPECT_EQ(input.m_CameraAngle, CamAngles::BackRight);
    EXPECT_TRUE(cam.stayFlat);
    EXPECT_FALSE(cam.once);
    // A fall of 6 m takes about 1.1 s under normal gravity, so three seconds include the landing.
    rig.Simulate(3.0f);
    EXPECT_FALSE(input.SpecificControl) << "landed";
    EXPECT_FALSE(cam.stayFlat);
    EXPECT_TRUE(cam.once);
    input.SpecificControl = true; // set from elsewhere after landing: the rule does not undo it again
    rig.Simulate(0.5f);
    EXPECT_TRUE(input.SpecificControl);
}

TEST(ChaseCamera, OtherLevelsKeepTheAxesInTheAir)
{
    // The jump is the same 6 m as in the stunt level test, so the level number accounts for the
    // different result.
    LevelNumber level(3);
    FamilyRig rig;
    host::GameObject& car = rig.LoadCourse(0);
    BasicCameraInput& input = *CourseCamera(rig).GetGameObject().GetComponent<BasicCameraInput>();
    car.GetTransform().SetPosition(car.GetTransform().Position() + Vector3(0.0f, 6.0f, 0.0f));
    rig.Step(3);
    EXPECT_FALSE(input.SpecificControl);
}

TEST(ChaseCamera, CameraZoneSetsTheFixedViewWhenTheVehicleDrivesIn)
{
    FamilyRig rig;
    host::GameObject& car = rig.LoadCourse(0);
    host::GameObject& zone = rig.World().CreateObject("Zone");
    // The zone lies 15 m ahead on the car's own line, so throttle without steering takes the car
    // through it.
    zone.GetTransform().SetPosition({0.0f, 1.0f, car.GetTransform().Position().z + 15.0f});
    scenes::AddTriggerBox(zone, {10.0f, 3.0f, 2.0f});
    CamChanger& changer = zone.AddComponent<CamChanger>();
    // One step gives the zone time to find the camera input, which the ASSERT below requires.
    rig.Step();
    CameraControl& cam = CourseCamera(rig);
    BasicCameraInput& input = *cam.GetGameObject().GetComponent<BasicCameraInput>();
    ASSERT_EQ(changer.m_BCI.Get(), &input);
    // A different angle is set first, so that BackRight afterwards can be credited to the zone.
    input.m_CameraAngle = CamAngles::FrontLeft;
    rig.Input().SetAxis("Vertical", 1.0f);
    rig.Simulate(4.0f);
    EXPECT_EQ(input.m_CameraAngle, CamAngles::BackRight);
    EXPECT_TRUE(input.SpecificControl);
    EXPECT_FLOAT_EQ(cam.distance, CamChanger::kFollowDistance);
}

TEST(SteeringRules, SpeedLimitAndPerWheelSwitches)
{
    FamilyRig rig;
    host::GameObject& car = rig.LoadCourse(0);
    SteeringControl& steering = *car.GetComponent<SteeringControl>();
    // The limit falls from 1 at rest to 0.1 at 30 m/s; with applyInReverse off, driving backwards
    // keeps the full 1.
    steering.steerCurve = host::AnimationCurve::Linear(0.0f, 1.0f, 30.0f, 0.1f); // the default curve
    EXPECT_NEAR(steering.SteerLimit(30.0f), 0.1f, 1e-5f);
    EXPECT_NEAR(steering.SteerLimit(-30.0f), 0.1f, 1e-5f) << "applies in reverse";
    steering.applyInReverse = false;
    EXPECT_NEAR(steering.SteerLimit(-30.0f), 1.0f, 1e-5f);

    Suspension& left = *steering.steeredWheels[0].Get();
    Suspension& right = *steering.steeredWheels[1].Get();
    right.steerInverted = true;
    rig.Input().SetAxis("Horizontal", 1.0f);
    rig.Simulate(1.0f);
    EXPECT_GT(left.steerAngle, 0.9f);
    EXPECT_LT(right.steerAngle, -0.9f) << "inverted";
    // The steering input is still held at 1, so the drop comes from the switch alone. One step
    // keeps (1 - steerRate) of the angle; a rate of 0.1 would leave 90 percent.
    left.steerEnabled = false;
    const float before = left.steerAngle;
    rig.Step();
    EXPECT_NEAR(left.steerAngle, before * (1.0f - steering.steerRate), 1e-4f)
        << "decays at the steering rate";
}

TEST(FlipRules, AirControlTorques)
{
    struct Case
    {
        float pitch, spin, torque;
    };
    FamilyRig rig;
    host::GameObject& car = rig.LoadCourse(0);
    FlipControl& flip = *car.GetComponent<FlipControl>();
    VehicleParent& vp = rig.Vp(car);
    flip.flipPower = {10.0f, 10.0f, -10.0f};
    flip.freeSpinFlip = false;
    // Input against a fast spin is multiplied by it: 1 x 10 x 3 = 30. A slower spin of 0.5 counts
    // as 1 and gives 10, and input along the spin gets no boost. Without input the spin is
    // opposed: -2 x 10 = -20.
    for (const Case c : {Case{1.0f, -3.0f, 30.0f}, Case{1.0f, -0.5f, 10.0f}, Case{0.0f, 2.0f, -20.0f},
                         Case{-1.0f, -3.0f, -10.0f}})
    {
        vp.pitchInput = c.pitch;
        vp.localAngularVel = {c.spin, 0.0f, 0.0f};
        EXPECT_FLOAT_EQ(flip.FlipTorque().x, c.torque) << c.pitch << " " << c.spin;
    }
    // Damping without input: exponent clamp(10 - |w|, 2, 10), nothing upside down.
    vp.pitchInput = 0.0f;
    // The flip power is zeroed for the damping table, whose results come from StopFlipTorque.
    flip.flipPower = Vector3::Zero();
    struct Damp
    {
        float spin, up, torque;
    };
    for (const Damp d :
         {Damp{2.0f, 1.0f, -20.0f}, Damp{9.0f, 0.5f, -9.0f * 0.25f * 10.0f}, Damp{2.0f, -1.0f, 0.0f}})
    {
        // At spin 2 the exponent is 8, and upright 1 to the power of 8 leaves -2 x 10 = -20. At
        // spin 9 the exponent 1 is raised to 2, so an upright value of 0.5 counts 0.25 and the
        // torque is -22.5.
        vp.localAngularVel = {d.spin, 0.0f, 0.0f};
        vp.upDot = d.up;
        EXPECT_NEAR(flip.StopFlipTorque().x, d.torque, 1e-3f) << d.spin << " " << d.up;
    }
}

TEST(Mends, ResetsWithoutASessionOrWithALevelOutsideTheListUseTheVehiclesOwnStart)
{
    // Level 0 covers the missing session and 99 an index past the end of the list; both must end
    // at the same place.
    for (const int level : {0, 99})
    {
        LevelNumber n(level);
        FamilyRig rig;
        host::GameObject& car = rig.LoadCourse(0);
        // Read before driving off, as this is the position that the reset has to return to.
        const Vector3 start = car.GetComponent<VehicleDebug>()->spawnPos;
        EXPECT_NEAR(start.z, scenes::TestCourseLayout::kStartZ, 0.01f);
        rig.Input().SetAxis("Vertical", 1.0f);
        rig.Simulate(2.0f);
        // The throttle is released first, or the car would drive away from the start again after
        // the reset.
        rig.Input().SetAxis("Vertical", 0.0f);
        rig.Input().PressButton("Reset Position");
        rig.Step();
        rig.Input().ReleaseButton("Reset Position");
        rig.Step(2);
        EXPECT_LT(Vector3::Distance(car.GetTransform().Position(), start), 0.5f) << level;
    }
}

TEST(Mends, PauseKeepsTheStepLength)
{
    FamilyRig rig;
    rig.LoadCourse(0);
    const float step = rig.World().GetTime().fixedDeltaTime;
    // A step length scaled with time would become 0 here and stay useless after the pause. The
    // half speed that follows must give exactly half of the original length.
    rig.World().SetTimeScale(0.0f);
    rig.Step(5);
    rig.World().SetTimeScale(0.5f);
    rig.Step(5);
    EXPECT_FLOAT_EQ(rig.World().GetTime().fixedDeltaTime, step * 0.5f);
    rig.World().SetTimeScale(0.0f);
    rig.Step(5);
    EXPECT_GT(rig.World().GetTime().fixedDeltaTime, 0.0f);
    rig.World().SetTimeScale(1.0f);
    rig.Step();
    // Back at normal speed the length is the original one again, so the changes in between have
    // not piled up.
    EXPECT_FLOAT_EQ(rig.World().GetTime().fixedDeltaTime, step);
}

TEST(Mends, UnknownSurfaceFallsBackToTheDefaultSurface)
{
    host::LogCapture log;
    // The static is a plain pointer to a table. It has to be restored before this function
    // returns, because the local table it points to for a while is destroyed then.
    const std::vector<GroundSurface>* saved = GroundSurfaceMaster::surfaceTypesStatic;
    GroundSurfaceMaster::surfaceTypesStatic = nullptr;
    EXPECT_FLOAT_EQ(GroundSurfaceMaster::Row(0).friction, 1.0f);
    std::vector<GroundSurface> table(1);
    // A friction of 0.3 tells a row read from the table apart from the default surface with its 1.
    table[0].friction = 0.3f;
    GroundSurfaceMaster::surfaceTypesStatic = &table;
    EXPECT_FLOAT_EQ(GroundSurfaceMaster::Row(0).friction, 0.3f);
    // Index 7 is past the single row and -1 is before it; neither may read outside the table.
    EXPECT_FLOAT_EQ(GroundSurfaceMaster::Row(7).friction, 1.0f);
    EXPECT_FLOAT_EQ(GroundSurfaceMaster::Row(-1).friction, 1.0f);
    GroundSurfaceMaster::surfaceTypesStatic = saved;
    EXPECT_LE(log.Count(host::LogLevel::Warning), 1) << "one warning at most";
}

TEST(Mends, ZeroPitchRangeAndFlipThresholdGiveDefinedResults)
{
    // Started before the rig is created, so warnings raised while the course loads are captured
    // too.
    host::LogCapture log;
    FamilyRig rig;
    host::GameObject& car = rig.LoadCourse(0);
    Motor& engine = *car.GetComponentInChildren<Motor>();
    // With both ends at 0 there is neither a range nor a maximum to divide by, and the engine must
    // warn instead.
    engine.minPitch = 0.0f;
    engine.maxPitch = 0.0f;
    // A catalogue entry with no threshold (refused in files; here set in code) counts once.
    StuntManager& manager = *rig.World().FindObjectOfType<StuntManager>();
    manager.stunts[0].angleThreshold = 0.0f;
    rig.Input().SetAxis("Vertical", 1.0f);
    rig.Simulate(1.0f);
    car.GetComponent<host::Rigidbody>()->SetAngularVelocity({3.0f, 0.0f, 0.0f});
    car.GetTransform().SetPosition(car.GetTransform().Position() + Vector3(0.0f, 6.0f, 0.0f));
    rig.Step(10);
    const StuntDetect& stunts = *car.GetComponent<StuntDetect>();
    // The search is pinned to position 0, so the text has to begin with the stunt's name; the next
    // check rules out a repeat count.
    EXPECT_EQ(stunts.flipString.rfind(manager.stunts[0].name, 0), 0u) << stunts.flipString;
    EXPECT_EQ(stunts.flipString.find(" x"), std::string::npos);
    EXPECT_TRUE(log.ContainsSubstring("maxPitch is 0"));
    EXPECT_TRUE(log.ContainsSubstring("pitch range is 0"));
}

TEST(CourseHud, StuntTextLingersTwoSecondsAndSpeedAndGearShow)
{
    FamilyRig rig;
    host::GameObject& car = rig.LoadCourse(0);
    const host::Text& stunt = *rig.World().Find("Stunt")->GetComponent<host::Text>();
    const host::Text& speed = *rig.World().Find("Speed")->GetComponent<host::Text>();
    const host::Text& gear = *rig.World().Find("Gear")->GetComponent<host::Text>();
    rig.Input().SetAxis("Vertical", 1.0f);
    rig.Simulate(2.0f);
    EXPECT_NE(speed.text, "0 MPH");
    EXPECT_EQ(gear.text.rfind("Gear: ", 0), 0u);
    // A short hop: the jump text shows in the air and stays 2 s after landing.
    car.GetTransform().SetPosition(car.GetTransform().Position() + Vector3(0.0f, 1.5f, 0.0f));
    rig.Step(10);
    EXPECT_EQ(stunt.text.rfind("Jump: ", 0), 0u) << stunt.text;
    rig.Input().SetAxis("Vertical", 0.0f);
    // A drop of 1.5 m takes about 0.55 s under normal gravity, so the car has been down for about
    // a second: the detector's own text is gone, but the display is still within its two seconds.
    rig.Simulate(1.5f);
    EXPECT_EQ(car.GetComponent<StuntDetect>()->stuntString, "");
    EXPECT_FALSE(stunt.text.empty()) << "still showing";
    // Now the landing is about 2.5 s back, past the lingering time.
    rig.Simulate(1.5f);
    EXPECT_TRUE(stunt.text.empty());
}

TEST(CourseHud, RestartButtonReloadsTheCourse)
{
    FamilyRig rig;
    host::GameObject& car = rig.LoadCourse(0);
    rig.Input().SetAxis("Vertical", 1.0f);
    rig.Simulate(2.0f);
    // The car must have left the start, or finding it there later would prove nothing about the
    // restart.
    ASSERT_GT(car.GetTransform().Position().z, scenes::TestCourseLayout::kStartZ + 3.0f);
    rig.Input().SetAxis("Vertical", 0.0f);
    // Slowed time is part of the test: the restart also has to bring the time scale back to 1.
    rig.World().SetTimeScale(0.5f);
    rig.Input().PressButton("Restart");
    rig.Step();
    rig.Input().ReleaseButton("Restart");
    rig.Step();
    // The vehicle is looked up again because the reload builds a new one; the car reference from
    // above is not used past this point.
    const VehicleParent* fresh = rig.World().FindObjectOfType<VehicleParent>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NEAR(fresh->GetTransform().Position().z, scenes::TestCourseLayout::kStartZ, 0.5f);
    EXPECT_FLOAT_EQ(rig.World().GetTime().timeScale, 1.0f);
}

TEST(CourseHud, SpawnVehicleMakesTheTemplateTheCamerasTarget)
{
    FamilyRig rig;
    rig.LoadCourse(0);
    VehicleMenu& menu = *rig.World().FindObjectOfType<VehicleMenu>();
    host::GameObject& point = rig.World().CreateObject("Spawn Point");
    point.GetTransform().SetPosition({30.0f, 0.5f, -60.0f});
    menu.spawnPoint = point.GetHandle();
    // The value is a facing direction and not a set of angles, which the forward check below
    // confirms.
    menu.spawnRot = {1.0f, 0.0f, 0.0f}; // facing +x
    menu.vehicles.push_back(BuildVehicleTemplate(rig.World(), family_test::LoadAsset("buggy")).GetHandle());
    menu.SpawnVehicle(0);
    menu.SpawnVehicle(5); // no such template: nothing happens
    rig.Step();
    host::GameObject* spawned = menu.newVehicle.Get();
    ASSERT_NE(spawned, nullptr);
    EXPECT_NEAR(spawned->GetTransform().Position().x, 30.0f, 0.1f);
    EXPECT_GT(spawned->GetTransform().Forward().x, 0.99f);
    // Spawning also has to hand the camera over to the new vehicle, besides filling in the menu's
    // own references.
    EXPECT_EQ(CourseCamera(rig).target.Get(), spawned);
    EXPECT_TRUE(menu.vp->brakeIsReverse);
    EXPECT_TRUE(menu.trans->automatic);
    EXPECT_EQ(rig.World().FindObjectOfType<VehicleMenu>()->stunter, spawned->GetComponent<StuntDetect>());
    EXPECT_EQ(spawned->GetComponent<FlipControl>()->flipPower, Vector3(10.0f, 10.0f, -10.0f))
        << "stunt mode with assist";
}
