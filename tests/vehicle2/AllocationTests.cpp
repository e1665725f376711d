// Zero heap allocations per physics step with three vehicles (one towing a trailer) while they drive,
// drift, jump and flip, crash, shift and leak.
#include "FamilyRig.h"

#include "support/AllocationCounter.h"

#include "vehicle2/StuntDetect.h"
#include "vehicle2/StuntManager.h"
#include "vehicle2/VehicleFile.h"
#include "vehicle2/VehicleParent.h"
#include "vehicle2/Wheel.h"

#include "game/AssetPaths.h"

#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/physics/PhysicsDiagnostics.h"
#include "host/physics/Rigidbody.h"
#include "host/render/Light.h"

#include <gtest/gtest.h>

#include <vector>

using family_test::FamilyRig;
using host::Vector3;

TEST(FamilyAllocation, NoHeapAllocationWhileDrivingDriftingFlippingCrashingShiftingAndLeaking)
{
    FamilyRig rig;
    rig.LoadFlat();
    std::string error;
    std::optional<StuntSettingsFile> stunts =
        LoadStuntSettings(game::AssetsRoot() / "vehicles2" / "stunts.json", error);
    ASSERT_TRUE(stunts) << error;
    StuntManager& manager = rig.World().CreateObject("Stunts").AddComponent<StuntManager>();
    manager.stunts = stunts->stunts;
    manager.driftConnectDelay = stunts->driftConnectDelay;
    manager.Awake();

    const VehicleFile truck = family_test::LoadAsset("truck");
    const VehicleFile trailer = family_test::LoadAsset("trailer");
    host::GameObject& car = rig.AddVehicle(family_test::LoadAsset("car"), {0.0f, 0.5f, 0.0f});
    host::GameObject& hauler = rig.AddVehicle(truck, {20.0f, 0.5f, 0.0f}, 0.0f, &trailer);
    // The buggy starts high and spinning: a jump with a flip in the counted steps.
    host::GameObject& buggy = rig.AddVehicle(family_test::LoadAsset("buggy"), {-20.0f, 10.0f, 0.0f});
    buggy.GetComponent<host::Rigidbody>()->SetAngularVelocity({5.0f, 0.0f, 0.0f});
    rig.Vp(car).wheels[3].Get()->Deflate(); // a slow leak, popping on the way
    rig.Input().SetAxis("Vertical", 1.0f);
    rig.Input().SetAxis("Horizontal", 0.0f);
    rig.Step(5); // warm-up: first contacts, the trailer hitched
    // The renderer's list of live lights grows the first time this many lamps are lit at once (once
    // per process, not per step): light every lamp once, then hand them back to their controllers.
    std::vector<host::Light*> lamps;
    for (host::GameObject* root : {&car, &hauler, &buggy})
    {
        std::vector<host::Light*> own;
        root->GetComponentsInChildren(own, true);
        lamps.insert(lamps.end(), own.begin(), own.end());
    }
    std::vector<bool> lit;
    for (host::Light* lamp : lamps)
    {
        lit.push_back(lamp->Enabled());
        lamp->SetEnabled(true);
    }
    for (std::size_t i = 0; i < lamps.size(); ++i)
        lamps[i]->SetEnabled(lit[i]);

    const std::uint64_t engineBefore = host::PhysicsEngineAllocationCount();
    const std::uint64_t before = test_support::CountedAllocations();
    test_support::SetAllocationCounting(true);
    for (int step = 0; step < 400; ++step)
    {
        // Full throttle with the steering swinging side to side: the car drifts and shifts up.
        rig.Input().SetAxis("Horizontal", (step / 60) % 2 == 0 ? 1.0f : -1.0f);
        if (step == 300) // the truck tumbles onto its roof: a crash
            hauler.GetTransform().SetPositionAndRotation(hauler.GetTransform().Position() +
                                                             Vector3(0.0f, 3.0f, 0.0f),
                                                         host::Quaternion::Euler(0.0f, 0.0f, 180.0f));
        rig.Step();
    }
    test_support::SetAllocationCounting(false);
    EXPECT_EQ(test_support::CountedAllocations() - before, 0u) << "operator new during 400 steps";
    EXPECT_EQ(host::PhysicsEngineAllocationCount() - engineBefore, 0u);

    // What the steps went through, so the count above covers every path named.
    EXPECT_GT(rig.Vp(car).velMag, 10.0f);
    EXPECT_TRUE(rig.Vp(car).wheels[3].Get()->popped || rig.Vp(car).wheels[3].Get()->tirePressure == 0.0f);
    EXPECT_GE(buggy.GetComponent<StuntDetect>()->lastFlip, 1.0f) << "a flip completed";
    EXPECT_GT(buggy.GetComponent<StuntDetect>()->lastJump, 5.0f);
    EXPECT_TRUE(rig.Vp(hauler).crashing);
    EXPECT_TRUE(rig.Vp(hauler).newTow.Get() != nullptr);
}
