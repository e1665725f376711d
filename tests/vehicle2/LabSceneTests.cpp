// The vehicle lab through its demo menu's buttons (pressed the way a player's click is): spawning
// replaces the driven vehicle, chasers are capped, presets, pause, lights at night and the crowd.
#include "FamilyRig.h"

#include "LabRig.h"
#include "support/AllocationCounter.h"

#include "scenes/GameScenes.h"
#include "scenes/VehicleLabMenu.h"
#include "scenes/VehicleLabScene.h"

#include "vehicle2/CameraControl.h"
#include "vehicle2/FollowAI.h"
#include "vehicle2/VehicleAssist.h"
#include "vehicle2/LightController.h"
#include "vehicle2/Motor.h"
#include "vehicle2/VehicleLight.h"
#include "vehicle2/VehicleParent.h"

#include "host/core/GameObject.h"
#include "host/physics/PhysicsDiagnostics.h"
#include "host/core/Scene.h"
#include "host/core/Transform.h"
#include "host/render/Light.h"
#include "host/render/RenderSettings.h"
#include "host/ui/Text.h"
#include "host/ui/UiSystem.h"

#include <gtest/gtest.h>

using family_test::FamilyRig;

namespace
{
// Runs the vehicle lab as a player would, by pressing its menu buttons by name and then reading
// the menu's state and the objects in the world. LabRig loads the scene and looks up the menu;
// Press adds two steps so that a button's effect is in place before the next check. Since the menu
// pointer stays null when the lookup finds nothing, each test asserts it before use. Driven counts
// in the world itself and so catches a vehicle the menu has lost track of.
struct LabFixture : family_test::LabRig
{
    void Press(const char* button)
    {
        EXPECT_TRUE(host::UiSystem::PressButton(rig.World(), button)) << button;
        rig.Step(2);
    }
    // Vehicles a player drives (no chase driver), trailers excluded.
    int Driven()
    {
        std::vector<VehicleParent*> all;
        rig.World().FindObjectsOfType(all);
        // A chaser is told by its FollowAI and a trailer by its missing engine; what is left is
        // driven by a player.
        int n = 0;
        for (VehicleParent* vp : all)
            n += vp->GetGameObject().GetComponent<FollowAI>() == nullptr && vp->engine.Get() != nullptr ? 1 : 0;
        return n;
    }
};
} // namespace

TEST(LabScene, SpawningReplacesTheDrivenVehicleAndChasersAreCapped)
{
    LabFixture f;
    ASSERT_NE(f.lab, nullptr);
    ASSERT_NE(f.lab->player.Get(), nullptr);
    EXPECT_EQ(f.Driven(), 1);
    const CameraControl& cam = *f.rig.World().FindObjectOfType<CameraControl>();
    // Taken before the first spawn, as the baseline for a full round of vehicles; an offset added
    // again on each spawn would show as a growing distance.
    const float distance = cam.distance, height = cam.height;
    for (int kind = 1; kind <= 4; ++kind)
    {
        f.Press("LabSpawn");
        EXPECT_EQ(f.lab->kind, kind % scenes::VehicleLabMenu::kVehicleKinds);
        EXPECT_EQ(f.Driven(), 1) << "replaced, not piled up";
    }
    // Back in the car: the camera sits where it did, its offsets not added once per spawn.
    EXPECT_FLOAT_EQ(cam.distance, distance);
    EXPECT_FLOAT_EQ(cam.height, height);
    EXPECT_TRUE(f.lab->player.Get()->GetComponent<VehicleAssist>()->IsActiveAndEnabled()) << "the menu's assists are on";
    f.Press("LabSpawn"); // the buggy
    for (int i = 0; i < 6; ++i)
        f.Press("LabChaser");
    EXPECT_EQ(f.lab->ChaserCount(), scenes::VehicleLabMenu::kMaxChasers) << "the oldest makes room";
    std::vector<FollowAI*> drivers;
    f.rig.World().FindObjectsOfType(drivers);
    // Counted in the world as well, since a chaser dropped from the menu's list alone would still
    // be driving about.
    EXPECT_EQ(static_cast<int>(drivers.size()), scenes::VehicleLabMenu::kMaxChasers);
    for (FollowAI* ai : drivers)
        EXPECT_EQ(ai->target.Get(), f.lab->player.Get());
}

TEST(LabScene, PresetsPauseNightAndCrowdFromTheMenu)
{
    LabFixture f;
    ASSERT_NE(f.lab, nullptr);
    f.Press("LabPreset");
    EXPECT_EQ(host::UiSystem::FindText(f.rig.World(), "PresetText")->text, "Preset: Skid");
    f.Press("LabNight");
    EXPECT_LT(f.lab->sun.Get()->intensity, 0.2f);
    EXPECT_LT(host::RenderSettings::Active().skyColor.b, 0.2f) << "a night sky";
    LightController& lights = *f.lab->player.Get()->GetComponent<LightController>();
    EXPECT_TRUE(lights.headlightsOn);
    EXPECT_TRUE(lights.headlights[0]->targetLight->Enabled()) << "head lamps shine at night";
    f.Press("LabPause");
    EXPECT_EQ(f.rig.World().GetTime().timeScale, 0.0f);
    // Press still steps the rig while timeScale is 0, and the button must work in the pause or it
    // could not be ended.
    f.Press("LabPause");
    EXPECT_EQ(f.rig.World().GetTime().timeScale, 1.0f);
    f.Press("LabCrowd");
    EXPECT_EQ(f.lab->CrowdCount(), 50);
    f.rig.Simulate(3.0f);
    std::vector<FollowAI*> drivers;
    f.rig.World().FindObjectsOfType(drivers);
    int moving = 0;
    for (FollowAI* ai : drivers)
        moving += ai->GetGameObject().GetComponent<VehicleParent>()->velMag > 3.0f ? 1 : 0;
    EXPECT_GT(moving, 40) << "the crowd laps the ring";
    f.Press("LabCrowd");
    EXPECT_EQ(f.lab->CrowdCount(), 0);
}

TEST(LabScene, CrowdStepsAllocateNothingCollisionsIncluded)
{
    LabFixture f;
    ASSERT_NE(f.lab, nullptr);
    f.lab->SpawnCrowd(60);
    f.rig.Simulate(2.0f); // the crowd gets going; neighbours bump
    // Both counters may already hold earlier counts, so differences are compared. The warm-up
    // before this gives lists time to reach their working size; the 150 steps below are 3 s of
    // driving.
    const std::uint64_t engineBefore = host::PhysicsEngineAllocationCount();
    const std::uint64_t before = test_support::CountedAllocations();
    test_support::SetAllocationCounting(true);
    for (int i = 0; i < 150; ++i)
        f.rig.Step();
    // Counting stops before the checks, so that what the test framework allocates is not charged
    // to the steps.
    test_support::SetAllocationCounting(false);
    EXPECT_EQ(test_support::CountedAllocations() - before, 0u);
    EXPECT_EQ(host::PhysicsEngineAllocationCount() - engineBefore, 0u);
}

TEST(LabScene, TheDrivenVehicleStandsOnTheCourse)
{
    LabFixture f;
    ASSERT_NE(f.lab, nullptr);
    f.rig.Simulate(1.5f);
    host::GameObject& car = *f.lab->player.Get();
    EXPECT_GT(car.GetTransform().Position().y, -0.2f);
    EXPECT_EQ(f.rig.Vp(car).groundedWheels, 4);
    // A cosine of 0.95 allows a tilt of about 18 degrees.
    EXPECT_GT(f.rig.Vp(car).upDot, 0.95f);
}
