// A running physics step allocates nothing: neither through operator new nor through the engine's
// own allocator.

#include "support/AllocationCounter.h"
#include "WheelRig.h"

#include "host/core/Log.h"
#include "host/physics/PhysicsDiagnostics.h"

#include <gtest/gtest.h>

namespace host::test
{
namespace
{

TEST(StepAllocation, FourWheelBodyOnAMeshAllocatesNothingOver300Steps)
{
    SetLogEchoLevel(LogLevel::Error);
    PhysicsWorld world;
    AddGroundMesh(world, 200.0f, 158, 0.3f);
    const WheelRig rig = WheelRig::Build(world, {0, 1.0f, 0});
    // A trigger strip it crosses and a loose box it pushes, so events flow while it is measured.
    ColliderDef strip;
    strip.isTrigger = true;
    strip.shape.size = {40, 2, 1};
    strip.position = {0, 0.5f, 12};
    ASSERT_TRUE(world.CreateCollider(strip));
    BodyDef crate;
    crate.position = {0.3f, 1.5f, 20.0f};
    crate.mass = 50.0f;
    const BodyId crateBody = world.CreateBody(crate);
    ColliderDef crateBox;
    crateBox.body = crateBody;
    crateBox.shape.size = {1, 1, 1};
    ASSERT_TRUE(world.CreateCollider(crateBox));

    rig.SetMotorTorque(world, 300.0f);
    for (int i = 0; i < 30; ++i)
        world.Step(0.02f); // first contacts and pools warm up here

    std::size_t contactEvents = 0;
    std::size_t triggerEvents = 0;
    const std::uint64_t engineBefore = PhysicsEngineAllocationCount();
    test_support::SetAllocationCounting(true);
    for (int i = 0; i < 300; ++i)
    {
        const float steer = i < 150 ? 5.0f : -5.0f;
        for (WheelId wheel : rig.wheels)
            world.SetWheelSteerAngle(wheel, wheel == rig.wheels[0] || wheel == rig.wheels[1] ? steer : 0.0f);
        world.Step(0.02f);
        contactEvents += world.ContactEvents().size();
        triggerEvents += world.TriggerEvents().size();
    }
    test_support::SetAllocationCounting(false);
    EXPECT_EQ(test_support::CountedAllocations(), 0u);
    EXPECT_EQ(PhysicsEngineAllocationCount() - engineBefore, 0u);
    EXPECT_GT(world.BodyPose(rig.body).position.z, 15.0f); // it did drive through the strip
    EXPECT_GT(triggerEvents, 0u);
    EXPECT_GT(contactEvents, 0u);
}

} // namespace
} // namespace host::test
