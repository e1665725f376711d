// The player-car camera rig: the change key and hot keys through the input rig, the driver's view,
// the follow view's heading, height and obstacle pull-in, its real-time smoothing under a paused game,
// and taking over the ChaseCamera's target as the level does.
#include "VehicleTestRig.h"

#include "game/ChaseCamera.h"
#include "game/ChaseTargetData.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/physics/BoxCollider.h"
#include "host/physics/Rigidbody.h"
#include "host/render/Camera.h"
#include "host/ui/KeyCode.h"
#include "vehicle/VehicleCameraController.h"
#include "vehicle/VehicleViewConfig.h"

#include <gtest/gtest.h>

namespace Kestrel::test
{
namespace
{

using host::Vector3;
using Mode = VehicleCameraController::Mode;

// A car on the ground with a seat object, a view configuration and a camera object, run for one
// second before a test looks at it. The pointers refer to objects in the rig's world, so they are
// valid only as long as the scene itself.
struct CameraScene
{
    VehicleTestRig rig;
    VehicleController* car = nullptr;
    host::GameObject* seat = nullptr;
    host::GameObject* cameraObject = nullptr;
    VehicleCameraController* cam = nullptr;

    explicit CameraScene(bool withCamera = true)
    {
        rig.AddGround();
        car = &rig.AddCar(VehicleSettings{});
        seat = &rig.World().CreateObject("DriverView", &rig.CarRoot());
        seat->GetTransform().SetLocalPosition({-0.3f, 1.1f, 0.2f});
        auto& view = rig.CarRoot().AddComponent<VehicleViewConfig>();
        view.driverView = seat->GetHandle();
        view.viewDistance = 8.0f;
        view.viewHeight = 3.0f;
        cameraObject = &rig.World().CreateObject("Rig");
        // Inactive until the camera and the target are in place, so the controller first becomes
        // active with both set.
        cameraObject->SetActive(false);
        if (withCamera)
            cameraObject->AddComponent<host::Camera>();
        cam = &cameraObject->AddComponent<VehicleCameraController>();
        cam->target = rig.CarRoot().GetHandle();
        cameraObject->SetActive(true);
        rig.Simulate(1.0f);
    }
    // Holds the key for one step and leaves it up for the next, so two calls in a row with the
    // same key count as two separate presses.
    void Press(int key)
    {
        rig.Input().PressKey(key);
        rig.Step();
        rig.Input().ReleaseKey(key);
        rig.Step();
    }
    Vector3 CameraPosition() const { return cameraObject->GetTransform().Position(); }
};

TEST(VehicleCameraController, TheChangeKeyCyclesTheViewsAndHotKeysPickOne)
{
    CameraScene s;
    EXPECT_EQ(s.cam->mode, Mode::SmoothFollow);
    s.Press(host::KeyCode::C);
    EXPECT_EQ(s.cam->mode, Mode::AttachTo);
    EXPECT_LT(Vector3::Distance(s.CameraPosition(), s.seat->GetTransform().Position()), 1e-4f)
        << "the driver's view sits on the seat";
    s.Press(host::KeyCode::C);
    EXPECT_EQ(s.cam->mode, Mode::SmoothFollow) << "wraps round after the last view";
    // The seat rides on the car while the follow view is configured 8 m out, so more than 3 m
    // between them rules out the driver's view.
    EXPECT_GT(Vector3::Distance(s.CameraPosition(), s.seat->GetTransform().Position()), 3.0f);

    // Assigned while the controller is already running, so the key has to work without the rig
    // being activated again.
    s.cam->attachTo.hotKey = host::KeyCode::Alpha1;
    s.Press(host::KeyCode::Alpha1);
    EXPECT_EQ(s.cam->mode, Mode::AttachTo);
    s.Press(host::KeyCode::Alpha1);
    EXPECT_EQ(s.cam->mode, Mode::AttachTo) << "a hot key selects, it does not toggle";

    // A disabled rig ignores NextCameraMode.
    s.cam->SetEnabled(false);
    // Called directly with no step afterwards, so the check below is about this call and not about
    // key handling.
    s.cam->NextCameraMode();
    EXPECT_EQ(s.cam->mode, Mode::AttachTo);
}

TEST(VehicleCameraController, TheFollowViewSettlesBehindAndAboveTheCarAndLooksAtIt)
{
    CameraScene s;
    s.rig.Input().SetAxis("Vertical", 0.0f);
    s.car->throttleInput = 0.6f;
    // 250 steps are 5 s of driving, long enough for the view to catch up with a car that keeps
    // moving.
    for (int i = 0; i < 250; ++i)
    {
        s.car->throttleInput = 0.6f;
        s.rig.Step();
    }
    const Vector3 car = s.rig.CarRoot().GetTransform().Position();
    const Vector3 camera = s.CameraPosition();
    Vector3 flat = camera - car;
    // The configured 8 m is a horizontal distance. With about 3.4 m of height left in, the length
    // would be near 8.7 m and miss the 0.3 m tolerance.
    flat.y = 0.0f;
    EXPECT_NEAR(flat.Magnitude(), 8.0f, 0.3f) << "the view configuration's distance";
    EXPECT_LT(camera.z, car.z - 7.0f) << "behind the car driving along +z";
    // The car's position is its root, so 0.4 m is added for the centre of mass above it; anything
    // from 2.8 m to 4.0 m passes.
    EXPECT_NEAR(camera.y - car.y, 3.0f + 0.4f, 0.6f) << "height above the centre of mass";
    const Vector3 look = s.cameraObject->GetTransform().Forward();
    // A dot product of 0.97 allows about 14 degrees between the view direction and the line to the
    // car's root, since the camera need not aim at exactly that point.
    EXPECT_GT(Vector3::Dot(look, (car - camera).Normalized()), 0.97f);
}

TEST(VehicleCameraController, AtRestTheFollowViewKeepsItsHeadingAndLookBehindOnlyActsOnTravel)
{
    struct Case
    {
        bool followVelocity;
        bool lookBehind;
        float expectedYaw; // the car faces +z: heading 0
    };
    // Each flag alone, then neither, with a new scene per case so no heading carries over.
    for (const Case c : {Case{true, false, 0.0f}, Case{false, true, 0.0f}, Case{false, false, 0.0f}})
    {
        CameraScene s;
        s.cam->smoothFollow.followVelocity = c.followVelocity;
        s.cam->smoothFollow.lookBehind = c.lookBehind;
        // The scene has already run for a second with the default flags, so the view is started
        // afresh under the new ones.
        s.cam->ResetCamera();
        s.rig.Simulate(3.0f); // the car stands still: under 1 m/s of travel
        // DeltaAngle wraps round, so a heading of 359 degrees counts as 1 degree off and passes.
        EXPECT_NEAR(host::Mathf::DeltaAngle(s.cam->smoothFollow.selfRotationAngle(), c.expectedYaw), 0.0f, 2.0f)
            << "followVelocity " << c.followVelocity << " lookBehind " << c.lookBehind;
    }
    // Travelling with lookBehind on, the view turns round to face the car from the front.
    CameraScene s;
    s.cam->smoothFollow.lookBehind = true;
    for (int i = 0; i < 300; ++i)
    {
        s.car->throttleInput = 0.6f;
        s.rig.Step();
    }
    // Turned round, the heading may come out as 178 or as -178 degrees; the absolute value accepts
    // both.
    EXPECT_NEAR(std::fabs(host::Mathf::DeltaAngle(s.cam->smoothFollow.selfRotationAngle(), 0.0f)), 180.0f, 5.0f);
    EXPECT_GT(s.CameraPosition().z, s.rig.CarRoot().GetTransform().Position().z);
}

TEST(VehicleCameraController, AWallBehindTheCarPullsTheCameraInAlongItsLineOfSight)
{
    for (const bool withCamera : {true, false})
    {
        CameraScene s(withCamera);
        s.rig.Simulate(2.0f);
        // Measured before the wall exists, as the reference for how far the camera is pulled in.
        const float freeDistance = Vector3::Distance(s.CameraPosition(), s.rig.CarRoot().GetTransform().Position());
        host::GameObject& wall = s.rig.World().CreateObject("Wall");
        // With the size below, the wall's faces lie at z = -3.75 and z = -4.25 and its top at y =
        // 6, so a camera 8 m back and about 3.4 m up cannot see over it.
        wall.GetTransform().SetPosition({0.0f, 2.0f, -4.0f});
        wall.AddComponent<host::BoxCollider>().SetSize({20.0f, 8.0f, 0.5f});
        // Two steps only: the pull-in has to act at once instead of easing in.
        s.rig.Step(2);
        const Vector3 camera = s.CameraPosition();
        EXPECT_GT(camera.z, -3.8f) << "in front of the wall, camera object " << withCamera;
        EXPECT_LT(Vector3::Distance(camera, s.rig.CarRoot().GetTransform().Position()), freeDistance - 2.0f);
        // Without camera collisions it stays out behind the wall.
        s.cam->cameraCollisions = false;
        s.rig.Step(2);
        // Beyond the rear face at -4.25, so the camera has really gone back through the wall.
        EXPECT_LT(s.CameraPosition().z, -4.5f);
    }
}

TEST(VehicleCameraController, RealTimeSmoothingGoesOnWhileTheGameIsPaused)
{
    for (const bool unscaled : {true, false})
    {
        CameraScene s;
        s.cam->useUnscaledTime = unscaled;
        s.cam->cameraCollisions = false; // the line of sight moves with the height; only smoothing counts
        s.rig.Simulate(2.0f);
        s.rig.World().SetTimeScale(0.0f);
        // Ask for a higher view: the camera eases up to it only on real time.
        s.cam->smoothFollow.height = 10.0f;
        const float before = s.CameraPosition().y;
        // 60 frames of 1/60 s make one second of real time, while the time scale of 0 keeps game
        // time still. The height asked for is 7 m above the old one, and more than 5 m of that
        // must be covered.
        for (int i = 0; i < 60; ++i)
            s.rig.World().RunFrame(1.0f / 60.0f);
        if (unscaled)
        {
            EXPECT_GT(s.CameraPosition().y, before + 5.0f);
        }
        else
        {
            EXPECT_NEAR(s.CameraPosition().y, before, 0.01f);
        }
        s.rig.World().SetTimeScale(1.0f);
    }
}

TEST(VehicleCameraController, TheRigTakesTheChaseCamerasTargetAndLeavesTheFieldOfViewToIt)
{
    CameraScene s;
    // Cleared so that the target found below can only have come from the ChaseCamera.
    s.cam->target = nullptr;
    auto& chase = s.cameraObject->AddComponent<ChaseCamera>();
    // Leaves the placing of the camera to the vehicle rig; the ChaseCamera still writes the field
    // of view checked below.
    chase.movesCamera = false;
    auto& data = s.rig.CarRoot().AddComponent<ChaseTargetData>();
    chase.SetTarget(&data);
    chase.minThirdPersonFov = 75.0f;
    s.rig.Step();
    EXPECT_EQ(s.cam->target.Get(), &s.rig.CarRoot());
    EXPECT_EQ(s.cameraObject->GetComponent<host::Camera>()->fieldOfView, 75.0f);
    s.rig.Simulate(2.0f);
    Vector3 flat = s.CameraPosition() - s.rig.CarRoot().GetTransform().Position();
    flat.y = 0.0f;
    EXPECT_NEAR(flat.Magnitude(), 8.0f, 0.3f) << "the rig, not the ChaseCamera, places the camera";
}

TEST(VehicleCameraController, ANewCarFromTheChaseCameraIsMetBehindItAtOnce)
{
    VehicleTestRig rig;
    rig.AddGround();
    rig.AddCar(VehicleSettings{}, {30.0f, 0.05f, 40.0f}, {}, 180.0f); // far off, facing -z
    auto& data = rig.CarRoot().AddComponent<ChaseTargetData>();
    host::GameObject& cameraObject = rig.World().CreateObject("Rig");
    cameraObject.AddComponent<host::Camera>();
    auto& chase = cameraObject.AddComponent<ChaseCamera>();
    chase.movesCamera = false;
    cameraObject.AddComponent<VehicleCameraController>();
    // One step without any target, so the car arrives at a controller that is already running.
    rig.Step();
    chase.SetTarget(&data);
    // A single step after the handover: a view that eased across from its old place would still be
    // far from the car.
    rig.Step();
    const Vector3 car = rig.CarRoot().GetTransform().Position();
    const Vector3 camera = cameraObject.GetTransform().Position();
    EXPECT_GT(camera.z, car.z + 8.0f) << "behind a car facing -z on the very first frame";
    EXPECT_NEAR(camera.x, car.x, 0.5f);
}

} // namespace
} // namespace Kestrel::test
