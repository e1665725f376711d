// The player-car camera rig and sounds in a level, the development tools kept to their own scene, and
// that scene's orbit and free look on the O key.
#include "SessionHarness.h"

#include "game/ChaseCamera.h"
#include "game/cosmetics/MouseOrbitImproved.h"
#include "game/cosmetics/SmoothMouseLook.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/ui/KeyCode.h"
#include "scenes/WorkshopLookSwitch.h"
#include "vehicle/BodyPause.h"
#include "vehicle/SceneTools.h"
#include "vehicle/VehicleAudio.h"
#include "vehicle/VehicleCameraController.h"
#include "vehicle/VehicleController.h"
#include "vehicle/VehicleManager.h"
#include "vehicle/VehicleTelemetry.h"

#include <gtest/gtest.h>

namespace
{
using session_test::SessionHarness;
using Mode = Kestrel::VehicleCameraController::Mode;

// Runs one frame with the key down and one after its release, so a script that looks for the press
// sees a single one and the next Tap starts from a released key. The game advances two frames on
// the way, so a position read before a Tap may no longer match exactly after it.
void Tap(SessionHarness& h, int key)
{
    h.input.PressKey(key);
    h.Frame();
    h.input.ReleaseKey(key);
    h.Frame();
}

TEST(VehicleCameraSceneTest, TheLevelCameraFollowsTheSpawnedCarAndTheCKeySwitchesToTheDriversView)
{
    SessionHarness h;
    h.StartLevel("MyStuntMobile", 0);
    auto* rig = h.world->FindObjectOfType<Kestrel::VehicleCameraController>();
    auto* chase = h.world->FindObjectOfType<ChaseCamera>();
    ASSERT_NE(rig, nullptr);
    ASSERT_NE(chase, nullptr);
    EXPECT_EQ(&rig->GetGameObject(), &chase->GetGameObject()) << "one camera object keeps both";
    auto* car = h.world->FindObjectOfType<Kestrel::VehicleController>();
    ASSERT_NE(car, nullptr);
    // A second of game time lets the following camera settle behind the car before its target and
    // distance are measured.
    h.RunGame(1.0f);
    EXPECT_EQ(rig->target.Get(), &car->GetGameObject()) << "the spawned car, as the ChaseCamera has it";
    EXPECT_NE(car->GetGameObject().GetComponent<Kestrel::VehicleAudio>(), nullptr);
    const host::Vector3 carAt = car->GetTransform().Position();
    host::Vector3 flat = rig->GetTransform().Position() - carAt;
    // Dropping the height leaves the distance along the ground, so the camera's elevation does not
    // count towards the 6 to 8 units accepted below.
    flat.y = 0.0f;
    EXPECT_NEAR(flat.Magnitude(), 7.0f, 1.0f) << "the chase distance of the car's view configuration";

    Tap(h, host::KeyCode::C);
    EXPECT_EQ(rig->mode, Mode::AttachTo);
    const host::GameObject* seat = car->GetGameObject().FindChild("DriverView");
    ASSERT_NE(seat, nullptr);
    // The attached view must sit on the seat itself, so the tolerance is a thousandth of a unit
    // and not the loose one of the chase distance.
    EXPECT_LT(host::Vector3::Distance(rig->GetTransform().Position(), seat->GetTransform().Position()), 1e-3f);
    Tap(h, host::KeyCode::C);
    EXPECT_EQ(rig->mode, Mode::SmoothFollow);
}

TEST(VehicleCameraSceneTest, DevelopmentToolsAreOnlyInTheWorkshopScene)
{
    SessionHarness h;
    // Both levels run in the same session, so the second pass also covers a change from one level
    // to another.
    for (const char* level : {"MyStuntMobile", "MySceneMobile"})
    {
        h.StartLevel(level, 0);
        h.RunGame(0.5f);
        EXPECT_EQ(h.world->FindObjectOfType<Kestrel::SceneTools>(), nullptr) << level;
        EXPECT_EQ(h.world->FindObjectOfType<Kestrel::BodyPause>(), nullptr) << level;
        EXPECT_EQ(h.world->FindObjectOfType<Kestrel::VehicleManager>(), nullptr) << level;
        EXPECT_EQ(h.world->FindObjectOfType<Kestrel::VehicleTelemetry>(), nullptr) << level;
    }

    ASSERT_TRUE(h.world->LoadSceneNow("VehicleWorkshop"));
    h.RunGame(1.0f);
    auto* manager = h.world->FindObjectOfType<Kestrel::VehicleManager>();
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->vehicles.size(), 3u);
    EXPECT_EQ(manager->currentVehicleIdx(), 0);
    auto* rig = h.world->FindObjectOfType<Kestrel::VehicleCameraController>();
    ASSERT_NE(rig, nullptr);
    // The selected index goes from 0 to 1, and the camera rig must be handed the new car in the
    // same step.
    Tap(h, host::KeyCode::Tab);
    EXPECT_EQ(manager->currentVehicleIdx(), 1);
    EXPECT_EQ(rig->target.Get(), &manager->vehicles[1].Get()->GetGameObject());
    auto* telemetry = h.world->FindObjectOfType<Kestrel::VehicleTelemetry>();
    ASSERT_NE(telemetry, nullptr);
    h.Frame();
    // A search that may only start at position 0 finds the text there or not at all, so 0 means
    // that the telemetry begins with this prefix.
    EXPECT_EQ(telemetry->telemetryText().rfind("V:", 0), 0u);
    // No frame runs between these two checks, so the label and the component are compared for the
    // same moment.
    EXPECT_EQ(h.TextOf("TelemetryText"), telemetry->telemetryText());
}

// The dot product of two unit vectors is the cosine of the angle between them; above 0.999 the
// camera points within about 2.6 degrees of the car's position.
bool Faces(const host::GameObject& camera, const host::GameObject& car)
{
    const host::Vector3 to = (car.GetTransform().Position() - camera.GetTransform().Position()).Normalized();
    return host::Vector3::Dot(camera.GetTransform().Forward(), to) > 0.999f;
}

// Walks the whole ring of the O key: rig, orbit, free look, rig. The steps build on each other,
// because each mode starts from the camera position and the selected car that the one before left
// behind.
TEST(VehicleCameraSceneTest, TheWorkshopsOKeySwapsTheRigForAnOrbitRoundTheCarAndAFreeLook)
{
    SessionHarness h;
    ASSERT_TRUE(h.world->LoadSceneNow("VehicleWorkshop"));
    h.RunGame(1.0f);
    auto* rig = h.world->FindObjectOfType<Kestrel::VehicleCameraController>();
    auto* manager = h.world->FindObjectOfType<Kestrel::VehicleManager>();
    ASSERT_TRUE(rig && manager);
    host::GameObject& camera = rig->GetGameObject();
    auto* orbit = camera.GetComponent<MouseOrbitImproved>();
    auto* look = camera.GetComponent<SmoothMouseLook>();
    ASSERT_TRUE(orbit && look) << "both on the camera object, switched off";
    EXPECT_TRUE(rig->IsActiveAndEnabled());
    EXPECT_FALSE(orbit->IsActiveAndEnabled());
    EXPECT_FALSE(look->IsActiveAndEnabled());

    // Orbit: from where the rig left the camera, round the car it followed.
    const host::Vector3 chaseAt = camera.GetTransform().Position();
    Tap(h, host::KeyCode::O);
    EXPECT_FALSE(rig->IsActiveAndEnabled());
    EXPECT_TRUE(orbit->IsActiveAndEnabled());
    const host::GameObject& car0 = manager->vehicles[0].Get()->GetGameObject();
    EXPECT_EQ(orbit->target.Get(), &car0);
    // The key tap takes two frames, so a small movement is allowed here, while a camera placed
    // afresh by the orbit would land outside half a unit.
    EXPECT_LT(host::Vector3::Distance(camera.GetTransform().Position(), chaseAt), 0.5f) << "no jump";
    const float away = host::Vector3::Distance(camera.GetTransform().Position(), car0.GetTransform().Position());
    const float yaw = orbit->Yaw();
    // The pointer is placed and the button held for one frame before the drag, so the movement is
    // measured from x = 600 and not from wherever the pointer was.
    h.input.SetPointerPosition({600.0f, 300.0f});
    h.input.PressKey(host::KeyCode::Mouse0);
    h.Frame();
    // Twelve steps of 30 pixels take x from 600 to 960. The height stays at 300, so the drag asks
    // for yaw alone.
    for (int i = 1; i <= 12; ++i)
    {
        h.input.SetPointerPosition({600.0f + 30.0f * static_cast<float>(i), 300.0f});
        h.Frame();
    }
    h.input.ReleaseKey(host::KeyCode::Mouse0);
    h.Frame();
    EXPECT_NEAR(orbit->Yaw() - yaw, 90.0f, 0.01f) << "360 pixels at a quarter degree each";
    EXPECT_NEAR(host::Vector3::Distance(camera.GetTransform().Position(), car0.GetTransform().Position()), away,
                0.05f);
    EXPECT_TRUE(Faces(camera, car0));
    Tap(h, host::KeyCode::C);
    // The mode must also stay unchanged for the last check of this test, where the next C press
    // has to lead to AttachTo.
    EXPECT_EQ(rig->mode, Mode::SmoothFollow) << "the rig's own key rests while it is off";

    // The car switcher moves the orbit to the next car.
    Tap(h, host::KeyCode::Tab);
    const host::GameObject& car1 = manager->vehicles[1].Get()->GetGameObject();
    EXPECT_EQ(orbit->target.Get(), &car1);
    EXPECT_TRUE(Faces(camera, car1));

    // Free look: the camera stays put and the mouse turns it.
    Tap(h, host::KeyCode::O);
    EXPECT_FALSE(orbit->IsActiveAndEnabled());
    EXPECT_TRUE(look->IsActiveAndEnabled());
    // Position and heading are taken after the switch to free look, so the checks below measure
    // the mouse's effect alone.
    const host::Vector3 standing = camera.GetTransform().Position();
    const float heading = camera.GetTransform().EulerAngles().y;
    h.input.SetAxis("Mouse X", 0.5f);
    for (int i = 0; i < 30; ++i)
        h.Frame();
    // The ten frames with the axis back at zero give a smoothed turn time to run out before the
    // heading is read.
    h.input.SetAxis("Mouse X", 0.0f);
    for (int i = 0; i < 10; ++i)
        h.Frame();
    // Compared exactly, without a tolerance: free look may turn the camera but must not move it.
    EXPECT_EQ(camera.GetTransform().Position(), standing);
    // DeltaAngle takes the shortest signed way round, so passing 360 degrees does no harm: from
    // 350 to 35 counts as 45, not as -315.
    EXPECT_GT(host::Mathf::DeltaAngle(heading, camera.GetTransform().EulerAngles().y), 40.0f);

    // And back to the rig, which takes the camera behind the selected car again.
    Tap(h, host::KeyCode::O);
    EXPECT_TRUE(rig->IsActiveAndEnabled());
    EXPECT_FALSE(look->IsActiveAndEnabled());
    // The rig has to bring the camera back from where free look left it, hence a longer run than
    // at the start.
    h.RunGame(1.5f);
    host::Vector3 flat = camera.GetTransform().Position() - car1.GetTransform().Position();
    flat.y = 0.0f;
    EXPECT_NEAR(flat.Magnitude(), 7.0f, 1.0f) << "the chase distance again";
    Tap(h, host::KeyCode::C);
    EXPECT_EQ(rig->mode, Mode::AttachTo);
}

} // namespace
