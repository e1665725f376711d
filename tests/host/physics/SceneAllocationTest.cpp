// The fixed step of the PhysicsScene allocates nothing once running: sync, step, write-back and the
// dispatch of callbacks, for a car on wheel colliders driving over a level mesh.

#include "support/AllocationCounter.h"

#include "host/core/Clock.h"
#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/core/World.h"
#include "host/physics/BoxCollider.h"
#include "host/physics/CollisionListener.h"
#include "host/physics/MeshCollider.h"
#include "host/physics/PhysicsDiagnostics.h"
#include "host/physics/PhysicsScene.h"
#include "host/physics/Rigidbody.h"
#include "host/physics/WheelCollider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace host::test
{
namespace
{

// Keeps plain integer counts, because a listener that built strings or grew a list would itself
// allocate inside the measured steps.
class CountingListener final : public ComponentOf<CountingListener>, public CollisionListener
{
public:
    int triggers = 0;
    int contacts = 0;
    void OnTriggerEnter(Collider&) override { ++triggers; }
    void OnTriggerExit(Collider&) override { ++triggers; }
    // An enter counts only if it carries at least one contact point, while every stay counts.
    void OnCollisionEnter(const Collision& c) override { contacts += c.ContactCount() > 0 ? 1 : 0; }
    void OnCollisionStay(const Collision&) override { ++contacts; }
};

TEST(SceneStepAllocation, CarOnWheelCollidersOverAMeshAllocatesNothingOver300Steps)
{
    SetLogEchoLevel(LogLevel::Error);
    World world(std::make_unique<VirtualClock>());
    PhysicsScene scene(world);

    GameObject& ground = world.CreateObject("Ground");
    // The sine is zero along x = 0, so the car starts over height 0. Elsewhere the ground stays
    // within 0.3 of it, with slopes below 0.05.
    ground.AddComponent<MeshCollider>().SetSharedMesh(CollisionMesh::Grid(
        200, 200, 158, 158,
        [](float x, float z) { return 0.3f * std::sin(x * 0.15f) * std::cos(z * 0.11f); }));
    GameObject& strip = world.CreateObject("Strip");
    strip.GetTransform().SetPosition({0, 0.5f, 12});
    auto& zone = strip.AddComponent<BoxCollider>();
    // Wide in x so that the car still crosses the strip after steering has moved it sideways.
    zone.SetSize({40, 2, 1});
    zone.SetTrigger(true);
    auto& stripListener = strip.AddComponent<CountingListener>();
    GameObject& crate = world.CreateObject("Crate");
    crate.GetTransform().SetPosition({0.3f, 1.5f, 20});
    crate.AddComponent<BoxCollider>();
    crate.AddComponent<Rigidbody>().SetMass(50.0f);
    auto& crateListener = crate.AddComponent<CountingListener>();

    GameObject& car = world.CreateObject("Car");
    car.GetTransform().SetPosition({0, 1, 0});
    auto& body = car.AddComponent<Rigidbody>();
    body.SetMass(1000.0f);
    body.SetInterpolation(RigidbodyInterpolation::Interpolate);
    // The chassis has no Rigidbody of its own, so its box acts as part of the car's body.
    GameObject& chassis = world.CreateObject("Chassis", &car);
    chassis.GetTransform().SetLocalPosition({0, 0.3f, 0});
    chassis.AddComponent<BoxCollider>().SetSize({1.8f, 0.5f, 4.0f});
    std::vector<WheelCollider*> wheels;
    // The outer loop runs over z, so wheels[0] and wheels[1] are the front pair at z = 1.4. The
    // steering below relies on this order.
    for (float z : {1.4f, -1.4f})
        for (float x : {-0.8f, 0.8f})
        {
            GameObject& w = world.CreateObject("Wheel", &car);
            w.GetTransform().SetLocalPosition({x, 0, z});
            auto& wheel = w.AddComponent<WheelCollider>();
            wheel.SetRadius(0.35f);
            wheel.SetSuspensionDistance(0.3f);
            wheel.SetMotorTorque(300.0f);
            wheels.push_back(&wheel);
        }
    // Warm up for 30 * 0.02 = 0.6 s, so that first-use allocations fall before the counting
    // starts.
    for (int i = 0; i < 30; ++i)
        world.RunFrame(0.02f);

    // The engine's count is a running total, so only its growth from here on is compared.
    const std::uint64_t engineBefore = PhysicsEngineAllocationCount();
    test_support::SetAllocationCounting(true);
    for (int i = 0; i < 300; ++i)
    {
        const float steer = i < 150 ? 5.0f : -5.0f;
        wheels[0]->SetSteerAngle(steer);
        wheels[1]->SetSteerAngle(steer);
        // The spring goes back unchanged: what matters is that the getter and setter run while
        // allocations are counted.
        SuspensionSpring spring = wheels[0]->GetSuspensionSpring(); // the per-step spring update
        wheels[0]->SetSuspensionSpring(spring);
        // Stepping the scene directly keeps the rest of the frame out of the measurement.
        scene.FixedStep(world, 0.02f);
    }
    // Stop counting before the expectations, since the test framework may allocate.
    test_support::SetAllocationCounting(false);
    EXPECT_EQ(test_support::CountedAllocations(), 0u);
    EXPECT_EQ(PhysicsEngineAllocationCount() - engineBefore, 0u);
    // These last checks keep the zero counts from passing on an idle scene: the car must have
    // driven beyond the strip at z = 12, and both listeners must have been called.
    EXPECT_GT(car.GetTransform().Position().z, 15.0f);
    EXPECT_GT(stripListener.triggers, 0);
    EXPECT_GT(crateListener.contacts, 0);
}

// Showing the blended poses for drawing and putting the simulated ones back costs no allocation per
// frame: whole frames, out of phase with the steps, with a nested body and a child object below the car.
TEST(SceneFrameAllocation, DrawingInterpolatedPosesAllocatesNothingOver300Frames)
{
    SetLogEchoLevel(LogLevel::Error);
    World world(std::make_unique<VirtualClock>());
    PhysicsScene scene(world);
    // There is no ground here, so without gravity the bodies simply coast at their starting speed.
    scene.SetGravity({});
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 8; ++i)
    {
        GameObject& car = world.CreateObject("Car");
        // Cars stand 4 apart in x and all move along z, which keeps the rows from colliding.
        car.GetTransform().SetPosition({4.0f * static_cast<float>(i), 1, 0});
        car.AddComponent<BoxCollider>();
        auto& body = car.AddComponent<Rigidbody>();
        body.SetInterpolation(RigidbodyInterpolation::Interpolate);
        body.SetVelocity({0, 0, 10});
        body.SetAngularVelocity({0, 0.5f, 0});
        world.CreateObject("Wheel", &car).GetTransform().SetLocalPosition({0.8f, -0.3f, 1.4f});
        GameObject& trailer = world.CreateObject("Trailer", &car);
        trailer.GetTransform().SetLocalPosition({0, 0, -3});
        trailer.AddComponent<BoxCollider>();
        // Interpolation is not switched on for the trailer, so each drawn frame must hold it at
        // its simulated pose while its parent is blended.
        trailer.AddComponent<Rigidbody>().SetVelocity({0, 0, 10});
        bodies.push_back(&body);
    }
    // Half a second of whole frames lets the drawing path do its first-use allocations too.
    for (int i = 0; i < 30; ++i)
        world.RunFrame(1.0f / 60.0f);

    const std::uint64_t engineBefore = PhysicsEngineAllocationCount();
    test_support::SetAllocationCounting(true);
    for (int i = 0; i < 300; ++i)
        world.RunFrame(1.0f / 60.0f);
    test_support::SetAllocationCounting(false);
    EXPECT_EQ(test_support::CountedAllocations(), 0u);
    EXPECT_EQ(PhysicsEngineAllocationCount() - engineBefore, 0u);
    // At speed 10 the warm-up covers about 5 and the 300 counted frames about 50, so passing 40
    // proves that the bodies moved during the count.
    EXPECT_GT(bodies[0]->Position().z, 40.0f); // it did run
}

} // namespace
} // namespace host::test
