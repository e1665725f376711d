// The player-car camera rig and sounds in a level, and the development tools kept to their own scene.
#include "SessionHarness.h"

#include "game/ChaseCamera.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/ui/KeyCode.h"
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
    h.RunGame(1.0f);
    EXPECT_EQ(rig->target.Get(), &car->GetGameObject()) << "the spawned car, as the ChaseCamera has it";
    EXPECT_NE(car->GetGameObject().GetComponent<Kestrel::VehicleAudio>(), nullptr);
    const host::Vector3 carAt = car->GetTransform().Position();
    host::Vector3 flat = rig->GetTransform().Position() - carAt;
    flat.y = 0.0f;
    EXPECT_NEAR(flat.Magnitude(), 7.0f, 1.0f) << "the chase distance of the car's view configuration";

    Tap(h, host::KeyCode::C);
    EXPECT_EQ(rig->mode, Mode::AttachTo);
    const host::GameObject* seat = car->GetGameObject().FindChild("DriverView");
    ASSERT_NE(seat, nullptr);
    EXPECT_LT(host::Vector3::Distance(rig->GetTransform().Position(), seat->GetTransform().Position()), 1e-3f);
    Tap(h, host::KeyCode::C);
    EXPECT_EQ(rig->mode, Mode::SmoothFollow);
}

TEST(VehicleCameraSceneTest, DevelopmentToolsAreOnlyInTheWorkshopScene)
{
    SessionHarness h;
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
    Tap(h, host::KeyCode::Tab);
    EXPECT_EQ(manager->currentVehicleIdx(), 1);
    EXPECT_EQ(rig->target.Get(), &manager->vehicles[1].Get()->GetGameObject());
    auto* telemetry = h.world->FindObjectOfType<Kestrel::VehicleTelemetry>();
    ASSERT_NE(telemetry, nullptr);
    h.Frame();
    EXPECT_EQ(telemetry->telemetryText().rfind("V:", 0), 0u);
    EXPECT_EQ(h.TextOf("TelemetryText"), telemetry->telemetryText());
}

} // namespace
