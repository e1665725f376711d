// Wheel colliders: suspension law, sprung masses, ground hits, friction, motor and brake.

#include "PhysicsTestWorld.h"
#include "WheelRig.h"

#include "host/physics/detail/SprungMass.h"

#include <array>

namespace host::test
{
namespace
{

using WheelColliders = PhysicsTestWorld;

TEST(SprungMass, SharesBalanceTheBody)
{
    struct Case
    {
        const char* name;
        std::vector<float> x, z;
        std::vector<float> expected; // of a total of 1000
    };
    const Case cases[] = {
        {"one wheel carries everything", {0.3f}, {0.2f}, {1000}},
        {"symmetric four share equally", {-1, 1, -1, 1}, {1.5f, 1.5f, -1.5f, -1.5f}, {250, 250, 250, 250}},
        // Centre of mass 0.5 m ahead of the middle of a 3 m wheelbase: front axle carries 2/3.
        {"centre forward loads the front",
         {-1, 1, -1, 1},
         {1.0f, 1.0f, -2.0f, -2.0f},
         {1000.0f / 3, 1000.0f / 3, 500.0f / 3, 500.0f / 3}},
        {"two in line balance about the centre", {0, 0}, {1.0f, -3.0f}, {750, 250}},
        {"centre outside the wheels cuts to zero", {0, 0}, {1.0f, 2.0f}, {1000, 0}},
    };
    for (const Case& c : cases)
    {
        std::vector<float> out(c.x.size());
        physics_detail::ComputeSprungMasses(c.x.data(), c.z.data(), c.x.size(), 1000.0f, out.data());
        for (std::size_t i = 0; i < out.size(); ++i)
            EXPECT_NEAR(out[i], c.expected[i], 0.5f) << c.name << " wheel " << i;
    }
}

TEST_F(WheelColliders, BodySettlesAtTheSpringTargetPosition)
{
    AddGroundMesh(world);
    const WheelRig rig = WheelRig::Build(world, {0, 1.0f, 0});
    for (WheelId id : rig.wheels)
        EXPECT_NEAR(world.GetWheelState(id).sprungMass, WheelRig::kMass / 4, 0.5f);
    Simulate(5.0f);
    for (WheelId id : rig.wheels)
    {
        const WheelState& s = world.GetWheelState(id);
        const WheelColliderDef& def = world.WheelSettings(id);
        ASSERT_TRUE(s.grounded);
        EXPECT_NEAR(s.compression / WheelRig::kTravel, def.suspensionSpring.targetPosition, 0.01f);
        EXPECT_NEAR(s.hit.force, s.sprungMass * 9.81f, 5.0f);
    }
    // Origin height = travel + radius - compression above the ground; no drift sideways.
    const Pose pose = world.BodyPose(rig.body);
    const float t = world.WheelSettings(rig.wheels[0]).suspensionSpring.targetPosition;
    EXPECT_NEAR(pose.position.y, WheelRig::kTravel + WheelRig::kRadius - t * WheelRig::kTravel, 0.005f);
    EXPECT_LT(std::fabs(pose.position.x) + std::fabs(pose.position.z), 0.01f);
}

TEST_F(WheelColliders, OffCentreMassStillRestsAtTheTarget)
{
    AddGroundMesh(world);
    const WheelRig rig = WheelRig::Build(world, {0, 1.0f, 0}, {0.0f, 0.0f, 0.5f});
    const float front = world.GetWheelState(rig.wheels[0]).sprungMass;
    const float rear = world.GetWheelState(rig.wheels[2]).sprungMass;
    EXPECT_GT(front, rear);
    EXPECT_NEAR(front + rear, WheelRig::kMass / 2, 0.5f);
    Simulate(5.0f);
    // Only shares that balance the body let every wheel rest at its own target at once.
    for (WheelId id : rig.wheels)
        EXPECT_NEAR(world.GetWheelState(id).compression / WheelRig::kTravel,
                    world.WheelSettings(id).suspensionSpring.targetPosition, 0.01f);
}

// A wheel that touches down has no earlier compression to take a speed from: measured against full
// extension, the damper would read x / dt and kick a freshly spawned car upwards.
TEST_F(WheelColliders, FirstContactStartsWithoutCompressionSpeed)
{
    struct Case
    {
        const char* name;
        float compression; // at spawn (m)
    };
    const Case cases[] = {{"barely touching", 0.03f}, {"near rest", 0.07f}, {"deep in the travel", 0.12f}};
    AddGroundMesh(world);
    for (const Case& c : cases)
    {
        const WheelRig rig =
            WheelRig::Build(world, {0, WheelRig::kTravel + WheelRig::kRadius - c.compression, 0});
        world.Step(kStep);
        for (WheelId id : rig.wheels)
        {
            const WheelState& s = world.GetWheelState(id);
            ASSERT_TRUE(s.grounded) << c.name;
            EXPECT_EQ(s.compressionSpeed, 0.0f) << c.name;
        }
        // Only the spring's own push is left (under 0.2 m/s for these depths).
        EXPECT_LT(std::fabs(world.LinearVelocity(rig.body).y), 0.2f) << c.name;
        for (WheelId id : rig.wheels)
            world.DestroyWheel(id);
        world.DestroyCollider(rig.chassis);
        world.DestroyBody(rig.body);
    }

    // Landing after a drop: the step that first finds the ground starts from zero as well.
    const WheelRig rig = WheelRig::Build(world, {0, 1.2f, 0});
    bool landed = false;
    for (int i = 0; i < 50 && !landed; ++i)
    {
        world.Step(kStep);
        const WheelState& s = world.GetWheelState(rig.wheels[0]);
        if (s.grounded)
        {
            landed = true;
            EXPECT_EQ(s.compressionSpeed, 0.0f);
        }
    }
    EXPECT_TRUE(landed);
}

TEST_F(WheelColliders, GroundHitDescribesTheContact)
{
    const ColliderId ground = AddGroundMesh(world);
    const WheelRig rig = WheelRig::Build(world, {0, 1.0f, 0});
    world.SetBodyPose(rig.body, {0, 1.0f, 0}, Quaternion::Euler(0, 90, 0)); // facing +x
    for (WheelId id : rig.wheels)
        world.SetWheelSteerAngle(id, 0.0f);
    world.SetWheelSteerAngle(rig.wheels[0], 30.0f);
    Simulate(2.0f);
    WheelHitData hit;
    ASSERT_TRUE(world.WheelGroundHit(rig.wheels[0], hit));
    EXPECT_EQ(hit.collider, ground);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
    // Facing +x and steered 30 degrees right: forward turns from +x towards -z.
    const Vector3 expectedForward = Quaternion::Euler(0, 120, 0) * Vector3::Forward();
    EXPECT_LT(Vector3::Distance(hit.forwardDir, expectedForward), 1e-3f);
    EXPECT_LT(Vector3::Distance(hit.sidewaysDir, Vector3::Cross(Vector3::Up(), expectedForward)), 1e-3f);
    EXPECT_GT(hit.force, 0.0f);
    // Wheel pose: centre above the contact by the radius.
    EXPECT_NEAR(world.WheelWorldPose(rig.wheels[0]).position.y, WheelRig::kRadius, 2e-3f);
}

TEST_F(WheelColliders, AirborneWheelsReportNoHitAndNoForce)
{
    const WheelRig rig = WheelRig::Build(world, {0, 50.0f, 0});
    world.Step(kStep);
    WheelHitData hit;
    EXPECT_FALSE(world.WheelGroundHit(rig.wheels[0], hit));
    EXPECT_FALSE(world.GetWheelState(rig.wheels[0]).grounded);
    EXPECT_NEAR(world.LinearVelocity(rig.body).y, -9.81f * kStep, 1e-4f); // nothing but gravity
}

TEST_F(WheelColliders, DisabledWheelDropsItsShare)
{
    AddGroundMesh(world);
    const WheelRig rig = WheelRig::Build(world, {0, 1.0f, 0});
    WheelColliderDef def = world.WheelSettings(rig.wheels[0]);
    def.enabled = false;
    ASSERT_TRUE(world.SetWheelSettings(rig.wheels[0], def));
    EXPECT_EQ(world.GetWheelState(rig.wheels[0]).sprungMass, 0.0f);
    float total = 0.0f;
    for (WheelId id : rig.wheels)
        total += world.GetWheelState(id).sprungMass;
    EXPECT_NEAR(total, WheelRig::kMass, 0.5f);
    world.Step(kStep);
    WheelHitData hit;
    EXPECT_FALSE(world.WheelGroundHit(rig.wheels[0], hit));
}

TEST_F(WheelColliders, MotorTorqueDrivesAndBrakesStop)
{
    AddGroundMesh(world);
    const WheelRig rig = WheelRig::Build(world, {0, 0.7f, 0});
    Simulate(1.0f);
    rig.SetMotorTorque(world, 400.0f);
    Simulate(3.0f);
    const float speed = world.LinearVelocity(rig.body).z;
    EXPECT_GT(speed, 3.0f); // forwards is +z
    EXPECT_LT(std::fabs(world.LinearVelocity(rig.body).x), 0.1f);
    EXPECT_GT(world.GetWheelState(rig.wheels[0]).angularVelocity, 0.0f); // rolling forwards
    rig.SetMotorTorque(world, 0.0f);
    rig.SetBrakeTorque(world, 3000.0f);
    Simulate(3.0f);
    EXPECT_LT(world.LinearVelocity(rig.body).Magnitude(), 0.05f);
}

TEST_F(WheelColliders, ZeroFrictionCurvesAddNoTireForce)
{
    AddGroundMesh(world);
    const WheelRig rig =
        WheelRig::Build(world, {0, 0.7f, 0}, {}, WheelFrictionCurve::None(), WheelFrictionCurve::None());
    Simulate(1.0f);
    rig.SetMotorTorque(world, 400.0f); // spins the wheels, moves nothing
    world.SetLinearVelocity(rig.body, {2.0f, 0.0f, 0.0f});
    Simulate(1.0f);
    EXPECT_NEAR(world.LinearVelocity(rig.body).x, 2.0f, 0.01f); // slides sideways unhindered
    EXPECT_LT(std::fabs(world.LinearVelocity(rig.body).z), 0.01f);
}

TEST_F(WheelColliders, SidewaysFrictionStopsASlide)
{
    AddGroundMesh(world);
    const WheelRig rig = WheelRig::Build(world, {0, 0.7f, 0});
    Simulate(1.0f);
    world.SetLinearVelocity(rig.body, {3.0f, 0.0f, 0.0f});
    Simulate(2.0f);
    EXPECT_LT(std::fabs(world.LinearVelocity(rig.body).x), 0.05f);
}

TEST_F(WheelColliders, RestingCarFallsAsleepUnlessAWheelIsDriven)
{
    AddGroundMesh(world);
    const WheelRig rig = WheelRig::Build(world, {0, 0.7f, 0});
    rig.SetMotorTorque(world, 0.00001f); // what the player car does to stay awake
    Simulate(6.0f);
    EXPECT_FALSE(world.IsSleeping(rig.body));
    rig.SetMotorTorque(world, 0.0f);
    Simulate(6.0f);
    EXPECT_TRUE(world.IsSleeping(rig.body));
    rig.SetMotorTorque(world, 0.00001f);
    world.Step(kStep);
    EXPECT_FALSE(world.IsSleeping(rig.body));
}

// Probes stay put while a world has no trigger volume at all; a volume made later, around wheels that
// have driven far since, still sees every wheel at once, and so does the next one after it is gone.
TEST_F(WheelColliders, ATriggerMadeLaterFindsTheWheelsWhereTheyAre)
{
    AddGroundMesh(world);
    const WheelRig rig = WheelRig::Build(world, {0, 0.7f, 0});
    Simulate(0.5f);
    world.SetLinearVelocity(rig.body, {0, 0, 5});
    Simulate(1.0f); // about 5 m with no trigger in the world
    const auto entersAround = [&](float z)
    {
        ColliderDef zone;
        zone.isTrigger = true;
        zone.shape.size = {10, 1.0f, 6.0f};
        zone.position = {0, 0.3f, z}; // the whole car, wheels and all
        const ColliderId volume = world.CreateCollider(zone);
        int wheelsIn = 0;
        world.Step(kStep);
        for (const TriggerEvent& e : world.TriggerEvents())
            if (e.type == TriggerEventType::Enter && e.trigger == volume && world.WheelOfCollider(e.other))
                ++wheelsIn;
        world.DestroyCollider(volume);
        return wheelsIn;
    };
    EXPECT_EQ(entersAround(world.BodyPose(rig.body).position.z), 4);
    world.SetLinearVelocity(rig.body, {0, 0, 5});
    Simulate(1.0f);
    EXPECT_EQ(entersAround(world.BodyPose(rig.body).position.z), 4);
}

TEST_F(WheelColliders, WheelsEnterTriggersWithTheirProbe)
{
    AddGroundMesh(world);
    const WheelRig rig = WheelRig::Build(world, {0, 0.7f, 0});
    ColliderDef zone;
    zone.isTrigger = true;
    zone.shape.size = {10, 0.2f, 0.5f};
    zone.position = {0, 0.1f, 3.0f}; // a low strip ahead that only the wheels reach
    const ColliderId strip = world.CreateCollider(zone);
    Simulate(0.5f);
    world.SetLinearVelocity(rig.body, {0, 0, 5});
    std::vector<ColliderId> entered;
    for (int i = 0; i < 75; ++i)
    {
        world.Step(kStep);
        for (const TriggerEvent& e : world.TriggerEvents())
            if (e.type == TriggerEventType::Enter)
            {
                EXPECT_EQ(e.trigger, strip);
                entered.push_back(e.other);
            }
    }
    ASSERT_EQ(entered.size(), 4u);
    // Front wheels (0, 1) reach the strip first, then the rear ones.
    for (std::size_t i = 0; i < entered.size(); ++i)
    {
        const WheelId wheel = world.WheelOfCollider(entered[i]);
        ASSERT_TRUE(wheel);
        EXPECT_EQ(world.WheelProbeCollider(wheel), entered[i]);
        const bool front = wheel == rig.wheels[0] || wheel == rig.wheels[1];
        EXPECT_EQ(front, i < 2) << i;
    }
}

} // namespace
} // namespace host::test
