// Wheel collider and joint components in a World: the way the two vehicle families use them.

#include "PhysicsSceneTestWorld.h"

#include "host/core/math/Mathf.h"
#include "host/physics/FixedJoint.h"
#include "host/physics/HingeJoint.h"
#include "host/physics/WheelCollider.h"

#include <array>
#include <functional>

namespace host::test
{
namespace
{

// Exercises wheel colliders and joints through world components rather than raw physics handles.
// The fixture builds a four-wheeled car and flat ground, and the tests then set speeds, torques or
// joints, step the scene and read the outcome back from the components. Physics results are read
// only after stepping, since contacts, poses and events come out of a step. Cars are usually given
// time to settle before a test disturbs them.
class SceneVehicle : public PhysicsSceneTestWorld
{
protected:
    // A car as the player car is built: root with the body and its controller-to-be, a chassis box,
    // and four wheel objects with a wheel collider each.
    GameObject& MakeCar(Vector3 position, std::array<WheelCollider*, 4>& wheels)
    {
        GameObject& car = world.CreateObject("Car");
        car.GetTransform().SetPosition(position);
        car.SetLayer(11);
        auto& body = car.AddComponent<Rigidbody>();
        body.SetMass(1000.0f);
        // The chassis is a child box without its own body, so its collider belongs to the root's
        // Rigidbody. Its underside lies 0.3 - 0.25 = 0.05 m above the car's origin.
        GameObject& chassis =
            MakeBox("Chassis", position + Vector3{0, 0.3f, 0}, false, {1.8f, 0.5f, 4.0f}, &car);
        chassis.SetLayer(11);
        int i = 0;
        // The outer loop runs over z, so wheels 0 and 1 are the front pair, left then right, and 2
        // and 3 the rear. Tests index the array by this order.
        for (float z : {1.4f, -1.4f})
            for (float x : {-0.8f, 0.8f})
            {
                GameObject& w = world.CreateObject("Wheel", &car);
                w.GetTransform().SetLocalPosition({x, 0, z});
                auto& wheel = w.AddComponent<WheelCollider>();
                wheel.SetRadius(0.35f);
                wheel.SetSuspensionDistance(0.3f);
                wheels[static_cast<std::size_t>(i++)] = &wheel;
            }
        return car;
    }

    // The player car's spring rule, run as its controller does each step.
    void UpdateWheelSpring(WheelCollider& wheel)
    {
        SuspensionSpring spring = wheel.GetSuspensionSpring();
        // Gravity's y is negative, so the minus sign makes the load positive: 250 kg gives 2452.5
        // N.
        const float load = -wheel.SprungMass() * scene.Gravity().y;
        spring.targetPosition = Mathf::Clamp01(load / spring.spring / wheel.SuspensionDistance());
        // Sets the least stiffness that can carry the load within the travel: 2452.5 N over 0.3 m
        // needs 8175 N/m. Anything softer would bottom out, and at exactly this value the target
        // is 1, full compression.
        spring.spring = Mathf::Max(spring.spring, load / wheel.SuspensionDistance());
        wheel.SetSuspensionSpring(spring);
    }

    GameObject& MakeMeshGround()
    {
        GameObject& ground = world.CreateObject("Ground");
        // The height function returns 0 everywhere, so the ground surface is y = 0; the expected
        // wheel heights below count on that.
        ground.AddComponent<MeshCollider>().SetSharedMesh(
            CollisionMesh::Grid(100, 100, 50, 50, [](float, float) { return 0.0f; }));
        return ground;
    }
};

TEST_F(SceneVehicle, CarOnWheelCollidersSettlesAtTheSpringTarget)
{
    GameObject& ground = MakeMeshGround();
    std::array<WheelCollider*, 4> wheels{};
    GameObject& car = MakeCar({0, 1, 0}, wheels);
    for (WheelCollider* wheel : wheels)
    {
        // The wheels sit symmetrically about the body, so each carries a quarter of 1000 kg. The
        // shares are already known before the first step.
        EXPECT_NEAR(wheel->SprungMass(), 250.0f, 0.5f);
        wheel->SetForwardFriction(WheelFrictionCurve::None()); // as the player car does
        wheel->SetSidewaysFriction(WheelFrictionCurve::None());
        // Far too little torque to move the car, but enough to keep its body awake, which the last
        // check relies on.
        wheel->SetMotorTorque(0.00001f);
    }
    for (int i = 0; i < 250; ++i)
    {
        for (WheelCollider* wheel : wheels)
            UpdateWheelSpring(*wheel);
        Step();
    }
    for (WheelCollider* wheel : wheels)
    {
        ASSERT_TRUE(wheel->IsGrounded());
        // The target position is a fraction of the travel, so the compression is divided by the
        // suspension distance before comparing.
        EXPECT_NEAR(wheel->SuspensionCompression() / wheel->SuspensionDistance(),
                    wheel->GetSuspensionSpring().targetPosition, 0.01f);
        WheelHit hit;
        ASSERT_TRUE(wheel->GetGroundHit(hit));
        EXPECT_EQ(hit.collider, ground.GetComponent<MeshCollider>());
        EXPECT_NEAR(hit.force, 250.0f * 9.81f, 10.0f);
        Vector3 position;
        Quaternion rotation;
        wheel->GetWorldPose(position, rotation);
        // A grounded wheel's centre is one radius above the surface, however far the spring is
        // compressed.
        EXPECT_NEAR(position.y, 0.35f, 0.005f);
    }
    EXPECT_FALSE(car.GetComponent<Rigidbody>()->IsSleeping());
}

// A wheel object moved on a running car takes its wheel along at the next step, also after steps in
// which nothing about it changed.
TEST_F(SceneVehicle, MovedWheelObjectCarriesItsWheel)
{
    MakeMeshGround();
    std::array<WheelCollider*, 4> wheels{};
    MakeCar({0, 0.7f, 0}, wheels);
    Simulate(1.0f);
    for (WheelCollider* wheel : wheels)
        ASSERT_TRUE(wheel->IsGrounded());
    GameObject& lifted = wheels[0]->GetGameObject();
    lifted.GetTransform().SetLocalPosition(lifted.GetTransform().LocalPosition() + Vector3{0, 2, 0});
    Step();
    EXPECT_FALSE(wheels[0]->IsGrounded());
    EXPECT_TRUE(wheels[3]->IsGrounded());
    Vector3 position;
    Quaternion rotation;
    wheels[0]->GetWorldPose(position, rotation);
    // The car's origin rests at least 0.35 m up, so the lifted mount is above 2.35 m; even hanging
    // 0.3 m lower, the wheel clears this bound.
    EXPECT_GT(position.y, 1.5f);
}

TEST_F(SceneVehicle, WheelsEnterTriggersAsColliders)
{
    MakeMeshGround();
    std::array<WheelCollider*, 4> wheels{};
    GameObject& car = MakeCar({0, 0.7f, 0}, wheels);
    GameObject& strip = world.CreateObject("Strip");
    strip.GetTransform().SetPosition({0, 0.1f, 3});
    auto& box = strip.AddComponent<BoxCollider>();
    // The strip fills y 0 to 0.2, while the chassis underside stays near 0.4 or higher, so only
    // the wheels can touch it.
    box.SetSize({10, 0.2f, 0.5f});
    box.SetTrigger(true);
    struct Counter final : ComponentOf<Counter>, CollisionListener
    {
        std::vector<Collider*> entered;
        void OnTriggerEnter(Collider& other) override { entered.push_back(&other); }
    };
    auto& counter = strip.AddComponent<Counter>();
    Simulate(0.5f);
    car.GetComponent<Rigidbody>()->SetVelocity({0, 0, 5});
    // At 5 m/s this covers up to 7.5 m, enough for the rear wheels, starting at z = -1.4, to reach
    // the strip at z = 3 as well.
    Simulate(1.5f);
    ASSERT_EQ(counter.entered.size(), 4u);
    for (Collider* c : counter.entered)
        EXPECT_NE(dynamic_cast<WheelCollider*>(c), nullptr);
    EXPECT_EQ(counter.entered[0]->GetGameObject().Root(), &car);
}

TEST_F(SceneVehicle, SteerAndMotorThroughTheComponent)
{
    MakeMeshGround();
    std::array<WheelCollider*, 4> wheels{};
    GameObject& car = MakeCar({0, 0.7f, 0}, wheels);
    Simulate(0.5f);
    for (WheelCollider* wheel : wheels)
        wheel->SetMotorTorque(300.0f);
    wheels[0]->SetSteerAngle(20.0f);
    wheels[1]->SetSteerAngle(20.0f);
    Simulate(3.0f);
    auto* body = car.GetComponent<Rigidbody>();
    // Speed is measured along the car's current heading, because steering has turned it away from
    // +z.
    EXPECT_GT(Vector3::Dot(body->Velocity(), car.GetTransform().Forward()), 1.0f);
    EXPECT_GT(body->AngularVelocity().y, 0.05f); // turning right
    EXPECT_GT(wheels[0]->Rpm(), 10.0f);
}

TEST_F(SceneVehicle, WheelWithoutABodyWarnsOnceAndStaysInert)
{
    LogCapture log;
    GameObject& loose = world.CreateObject("Loose");
    auto& wheel = loose.AddComponent<WheelCollider>();
    Step();
    EXPECT_TRUE(log.ContainsSubstring("needs a Rigidbody"));
    EXPECT_FALSE(wheel.IsGrounded());
    loose.AddComponent<Rigidbody>(); // a body arrives: the wheel is taken up
    // Checked with no step in between: adding the body is enough to give the wheel a valid
    // identity.
    EXPECT_TRUE(scene.Physics().IsValid(wheel.WheelIdentity()));
}

// The wheels fall back to "no body" for a moment whenever their car leaves physics; that is no
// authoring mistake and must stay quiet. Only a wheel left active without a body says so.
TEST_F(SceneVehicle, CarLeavingPhysicsDoesNotWarnAboutItsWheels)
{
    struct Case
    {
        const char* name;
        std::function<void(World&, GameObject&)> leave;
        bool warns;
    };
    const Case cases[] = {
        {"root switched off", [](World&, GameObject& car) { car.SetActive(false); }, false},
        {"root destroyed", [](World& w, GameObject& car) { w.Destroy(&car); }, false},
        {"root switched off, then destroyed",
         [](World& w, GameObject& car)
         {
             car.SetActive(false);
             w.Destroy(&car);
         },
         false},
        {"only the body destroyed",
         [](World& w, GameObject& car) { w.Destroy(car.GetComponent<Rigidbody>()); }, true},
    };
    MakeMeshGround();
    for (const Case& c : cases)
    {
        std::array<WheelCollider*, 4> wheels{};
        GameObject& car = MakeCar({0, 0.7f, 0}, wheels);
        const Handle<GameObject> handle(&car); // the car may be gone after the steps
        Step(5);
        // Opened after the car has settled and anew for each case, so only messages from leaving
        // physics are counted.
        LogCapture log;
        c.leave(world, car);
        Step(3);
        EXPECT_EQ(log.ContainsSubstring("needs a Rigidbody"), c.warns) << c.name;
        // Some cases have already destroyed the car, so the handle is asked instead of the
        // reference, which may dangle. Every case builds at the same spot, so the old car must go
        // first.
        world.Destroy(handle.Get());
        Step();
    }
}

TEST_F(SceneVehicle, CarSwitchedBackOnDrivesOnItsWheelsAgain)
{
    MakeMeshGround();
    std::array<WheelCollider*, 4> wheels{};
    GameObject& car = MakeCar({0, 0.7f, 0}, wheels);
    Step(5);
    LogCapture log;
    car.SetActive(false);
    Step(2);
    car.SetActive(true);
    Simulate(1.0f);
    EXPECT_FALSE(log.ContainsSubstring("needs a Rigidbody"));
    for (WheelCollider* wheel : wheels)
    {
        EXPECT_TRUE(scene.Physics().IsValid(wheel->WheelIdentity()));
        EXPECT_TRUE(wheel->IsGrounded());
    }
}

TEST_F(SceneVehicle, TowedTrailerOnAHingeFollowsTheCar)
{
    // There is no ground here; without gravity both bodies stay level and only the hinge acts on
    // the trailer.
    scene.SetGravity({});
    GameObject& car = MakeBox("Car", {0, 1, 0}, true, {2, 1, 4});
    car.GetComponent<Rigidbody>()->SetMass(1000.0f);
    // The towed vehicle carries the joint; placed at car.TransformPoint(connectedAnchor - anchor).
    const Vector3 anchor{0, 0, 2.5f};
    const Vector3 connectedAnchor{0, 0, -2.5f};
    // The offset is -2.5 - 2.5 = -5, so the trailer starts at z = -5 and both anchors meet at z =
    // -2.5. The joint therefore starts without any error to correct.
    GameObject& trailer =
        MakeBox("Trailer", car.GetTransform().TransformPoint(connectedAnchor - anchor), true, {2, 1, 3});
    auto& hinge = trailer.AddComponent<HingeJoint>();
    hinge.SetAutoConfigureConnectedAnchor(false);
    hinge.SetAnchor(anchor);
    hinge.SetConnectedAnchor(connectedAnchor);
    hinge.SetAxis({0, 1, 0});
    // Passes whether the joint does not exist yet or exists without a connected body.
    EXPECT_FALSE(scene.Physics().IsValid(hinge.Id()) && hinge.ConnectedBody() != nullptr);
    hinge.SetConnectedBody(car.GetComponent<Rigidbody>());
    ASSERT_TRUE(scene.Physics().IsValid(hinge.Id()));
    car.GetComponent<Rigidbody>()->SetVelocity({0, 0, 4});
    Simulate(2.0f);
    const Vector3 hitchCar = car.GetTransform().TransformPoint(connectedAnchor);
    const Vector3 hitchTrailer = trailer.GetTransform().TransformPoint(anchor);
    EXPECT_LT(Vector3::Distance(hitchCar, hitchTrailer), 0.01f);
    // Only the car was given speed, so the trailer must average over 2.5 m/s, drawn through the
    // hinge, to cover 5 m in 2 s.
    EXPECT_GT(trailer.GetTransform().Position().z, 0.0f); // pulled along from z = -5
}

TEST_F(SceneVehicle, BrokenJointTellsItsObjectAndIsDestroyed)
{
    GameObject& part = MakeBox("Bumper", {0, 5, 0}, true);
    part.GetComponent<Rigidbody>()->SetMass(10.0f);
    auto& joint = part.AddComponent<FixedJoint>();
    // The part weighs 10 * 9.81 = 98.1 N, so gravity alone breaks the joint.
    joint.SetBreakForce(50.0f); // less than its weight
    Listen(part, "bumper");
    Simulate(0.5f);
    EXPECT_EQ(journal, std::vector<std::string>{"bumper joint-break 50"});
    EXPECT_EQ(part.GetComponent<FixedJoint>(), nullptr);
    // Half a second of free fall is about 1.2 m, so a part that really came loose is near y = 3.8.
    EXPECT_LT(part.GetTransform().Position().y, 4.5f);
}

} // namespace
} // namespace host::test
