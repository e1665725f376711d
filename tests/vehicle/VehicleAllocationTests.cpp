// Once running, a physics step of the player car allocates nothing: neither through operator new nor
// through the physics engine's own allocator.

#include "support/AllocationCounter.h"
#include "VehicleTestRig.h"

#include "host/physics/PhysicsDiagnostics.h"

#include <gtest/gtest.h>

namespace Kestrel::test
{
namespace
{

TEST(VehicleAllocation, DrivingStepsAllocateNothing)
{
    VehicleTestRig rig;
    rig.AddGround();
    VehicleSettings settings;
    settings.processContacts = true;
    settings.computeExtendedTireData = true;
    settings.wheelUpdateRate = UpdateRate::PerPhysicsStep;
    VehicleController& car = rig.AddCar(settings);

    // Warm-up: settle, then drive and steer so every code path and every engine pool has been used.
    rig.Simulate(1.0f);
    for (int i = 0; i < 200; ++i)
    {
        car.throttleInput = 1.0f;
        car.steerInput = (i / 50) % 2 == 0 ? 0.5f : -0.5f;
        rig.Step();
    }

    const std::uint64_t engineBefore = host::PhysicsEngineAllocationCount();
    const std::uint64_t newBefore = test_support::CountedAllocations();
    float drivingSpeed = 0.0f;
    test_support::SetAllocationCounting(true);
    for (int i = 0; i < 500; ++i)
    {
        car.throttleInput = i < 400 ? 1.0f : 0.0f;
        car.brakeInput = i < 400 ? 0.0f : 1.0f;
        car.steerInput = (i / 50) % 2 == 0 ? 0.4f : -0.4f;
        rig.Step();
        if (i == 399)
            drivingSpeed = car.speed();
    }
    test_support::SetAllocationCounting(false);
    EXPECT_EQ(test_support::CountedAllocations() - newBefore, 0u) << "operator new during 500 driving steps";
    EXPECT_EQ(host::PhysicsEngineAllocationCount() - engineBefore, 0u) << "engine allocations";
    EXPECT_GT(drivingSpeed, 5.0f) << "the car really drove";
}

} // namespace
} // namespace Kestrel::test
