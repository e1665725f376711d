// Rigid bodies of the physics server: integration, resting contact, forces, centre of mass,
// teleports, point velocities, kinematic moves and per-body limits.

#include "PhysicsTestWorld.h"

#include "host/core/math/Mathf.h"

#include <cmath>
#include <functional>

namespace host::test
{
namespace
{

using RigidBody = PhysicsTestWorld;

float Distance(Vector3 a, Vector3 b)
{
    return Vector3::Distance(a, b);
}

TEST_F(RigidBody, FreeFallFollowsTheDiscreteFixedStepFormula)
{
    // Semi-implicit Euler: v_n = n g dt, y_n = y0 + g dt^2 n (n + 1) / 2.
    const BodyId body = AddBoxBody({0.0f, 100.0f, 0.0f}, {1, 1, 1});
    const float g = world.Gravity().y;
    for (int n = 1; n <= 100; ++n)
    {
        world.Step(kStep);
        const float expectedY = 100.0f + g * kStep * kStep * n * (n + 1) * 0.5f;
        ASSERT_NEAR(world.BodyPose(body).position.y, expectedY, 1e-3f) << "step " << n;
        ASSERT_NEAR(world.LinearVelocity(body).y, g * kStep * n, 1e-4f) << "step " << n;
    }
    // And against g t^2 / 2: the discrete path is ahead by g dt t / 2 (0.1 m after 2 s).
    const float t = 2.0f;
    EXPECT_NEAR(world.BodyPose(body).position.y, 100.0f + 0.5f * g * t * t, 0.5f * -g * kStep * t + 1e-3f);
}

TEST_F(RigidBody, BoxRestingOnGroundDriftsLessThanAMillimetreInTenSeconds)
{
    AddGround();
    const BodyId box = AddBoxBody({0.0f, 0.5f, 0.0f}, {1, 1, 1}, 10.0f);
    Simulate(0.5f);
    const Vector3 settled = world.BodyPose(box).position;
    EXPECT_NEAR(settled.y, 0.5f, 0.01f);
    Simulate(10.0f);
    EXPECT_LT(Distance(world.BodyPose(box).position, settled), 0.001f);
    EXPECT_LT(Quaternion::Angle(world.BodyPose(box).rotation, Quaternion::Identity()), 0.1f);
}

struct ForceCase
{
    const char* name;
    ForceMode mode;
    float expectedVelocity; // after one step, for a push of 10 on a 2 kg body
};

class ForceModes : public PhysicsTestWorld, public ::testing::WithParamInterface<ForceCase>
{
};

TEST_P(ForceModes, LinearPushChangesVelocityByMode)
{
    const ForceCase& c = GetParam();
    world.SetGravity({});
    const BodyId body = AddBody({}, 2.0f);
    AddBox(body, {1, 1, 1});
    world.AddForce(body, {10.0f, 0.0f, 0.0f}, c.mode);
    world.Step(kStep);
    EXPECT_NEAR(world.LinearVelocity(body).x, c.expectedVelocity, 1e-4f);
    // A second step without a push keeps the velocity: forces do not linger.
    world.Step(kStep);
    EXPECT_NEAR(world.LinearVelocity(body).x, c.expectedVelocity, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Modes, ForceModes,
                         ::testing::Values(ForceCase{"Force", ForceMode::Force, 10.0f / 2.0f * kStep},
                                           ForceCase{"Acceleration", ForceMode::Acceleration, 10.0f * kStep},
                                           ForceCase{"Impulse", ForceMode::Impulse, 10.0f / 2.0f},
                                           ForceCase{"VelocityChange", ForceMode::VelocityChange, 10.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RigidBody, ForceAtPositionOffCentreAlsoSpins)
{
    world.SetGravity({});
    const BodyId body = AddBoxBody({}, {2, 2, 2}, 1.0f);
    world.AddForceAtPosition(body, {0, 0, 1}, {1, 0, 0}, ForceMode::Impulse);
    EXPECT_NEAR(world.LinearVelocity(body).z, 1.0f, 1e-5f);
    // Torque = r x F = (1,0,0) x (0,0,1) = (0,-1,0); box inertia m (a^2 + b^2) / 12 = 2/3.
    EXPECT_NEAR(world.AngularVelocity(body).y, -1.5f, 1e-4f);
}

TEST_F(RigidBody, TorqueModesUseTheInertia)
{
    world.SetGravity({});
    const BodyId body = AddBoxBody({}, {2, 2, 2}, 3.0f); // I = 3 * 8 / 12 = 2 on every axis
    EXPECT_NEAR(world.InertiaTensor(body).x, 2.0f, 1e-4f);
    world.AddTorque(body, {0, 4, 0}, ForceMode::Impulse);
    EXPECT_NEAR(world.AngularVelocity(body).y, 2.0f, 1e-4f);
    world.AddTorque(body, {0, 1, 0}, ForceMode::VelocityChange);
    EXPECT_NEAR(world.AngularVelocity(body).y, 3.0f, 1e-4f);
    world.AddTorque(body, {0, 50, 0}, ForceMode::Acceleration);
    world.Step(kStep);
    EXPECT_NEAR(world.AngularVelocity(body).y, 3.0f + 50.0f * kStep, 0.02f);
}

TEST_F(RigidBody, CentreOfMassFollowsTheColliders)
{
    const BodyId body = AddBody({5, 0, 0}, 4.0f);
    AddBox(body, {1, 1, 1}, {-1, 0, 0});
    AddBox(body, {1, 1, 1}, {3, 0, 0}); // equal volumes: centre halfway
    EXPECT_NEAR(world.CenterOfMass(body).x, 1.0f, 1e-5f);
    EXPECT_NEAR(world.WorldCenterOfMass(body).x, 6.0f, 1e-5f);
    // Parallel axes: each box 2 kg at 2 m from the centre adds 2 * 4 about y and z.
    const float own = 2.0f * (1.0f + 1.0f) / 12.0f;
    EXPECT_NEAR(world.InertiaTensor(body).y, 2.0f * (own + 8.0f), 1e-3f);
}

TEST_F(RigidBody, AColliderWithoutMassCollidesButLeavesMassAndInertiaAlone)
{
    AddGround();
    const BodyId body = AddBody({0, 3, 0}, 4.0f);
    AddBox(body, {1, 1, 1});
    const Vector3 inertia = world.InertiaTensor(body);
    ColliderDef guard;
    guard.body = body;
    guard.shape.type = ColliderShape::Sphere;
    guard.shape.radius = 0.5f;
    guard.position = {2.0f, 0.0f, 0.0f};
    guard.carriesMass = false;
    const ColliderId id = world.CreateCollider(guard);
    EXPECT_FALSE(world.ColliderCarriesMass(id));
    EXPECT_LT(Distance(world.CenterOfMass(body), {0, 0, 0}), 1e-6f) << "no share of the mass";
    EXPECT_LT(Distance(world.InertiaTensor(body), inertia), 1e-6f) << "nor of the inertia";

    // Moved far out of the body's old box, it is found there by the very next cast, and the mass
    // stays as it was.
    world.SetColliderPose(id, {6.0f, 0.0f, 0.0f}, Quaternion::Identity());
    QueryHit hit;
    ASSERT_TRUE(world.Raycast({6.0f, 10.0f, 0.0f}, {0, -1, 0}, 20.0f, hit));
    EXPECT_EQ(hit.collider, id);
    EXPECT_NEAR(hit.point.y, 3.5f, 1e-4f);
    EXPECT_LT(Distance(world.InertiaTensor(body), inertia), 1e-6f);

    // It still collides: the body comes to rest on box and sphere, above the ground.
    Simulate(3.0f);
    EXPECT_GT(world.BodyPose(body).position.y, 0.45f);
    EXPECT_LT(world.BodyPose(body).position.y, 0.6f);

    // Switched to carry mass, it takes its share by volume.
    world.SetColliderCarriesMass(id, true);
    EXPECT_GT(world.CenterOfMass(body).x, 1.0f);
}

TEST_F(RigidBody, ChangingTheCentreOfMassKeepsTheWorldPose)
{
    AddGround();
    const Quaternion tilt = Quaternion::Euler(10.0f, 30.0f, 0.0f);
    BodyDef def;
    def.position = {1.0f, 3.0f, 2.0f};
    def.rotation = tilt;
    const BodyId body = world.CreateBody(def);
    const ColliderId box = AddBox(body, {2, 1, 4}, {0, 0.5f, 0});
    const Bounds before = world.ColliderBounds(box);

    world.SetCenterOfMass(body, {0.0f, -0.4f, 1.0f});
    EXPECT_LT(Distance(world.BodyPose(body).position, def.position), 1e-5f);
    EXPECT_LT(Quaternion::Angle(world.BodyPose(body).rotation, tilt), 1e-3f);
    EXPECT_LT(Distance(world.ColliderBounds(box).center, before.center), 1e-5f);
    EXPECT_LT(Distance(world.ColliderBounds(box).extents, before.extents), 1e-5f);
    const Vector3 expected = def.position + tilt * Vector3{0.0f, -0.4f, 1.0f};
    EXPECT_LT(Distance(world.WorldCenterOfMass(body), expected), 1e-5f);

    // Pinned: adding a collider no longer moves it; resetting goes back to the colliders' centre.
    AddBox(body, {1, 1, 1}, {0, 0, -5});
    EXPECT_LT(Distance(world.CenterOfMass(body), {0.0f, -0.4f, 1.0f}), 1e-6f);
    world.ResetCenterOfMass(body);
    EXPECT_LT(world.CenterOfMass(body).z, 0.0f);
}

TEST_F(RigidBody, LowCentreOfMassRightsATippedBox)
{
    // The centre of mass decides which way a body falls: pinned low, a tipped slab rights itself.
    AddGround();
    BodyDef def;
    def.position = {0, 1.0f, 0};
    def.rotation = Quaternion::Euler(0, 0, 30);
    const BodyId body = world.CreateBody(def);
    AddBox(body, {2.0f, 0.5f, 2.0f});
    world.SetCenterOfMass(body, {0, -0.24f, 0});
    Simulate(3.0f);
    EXPECT_LT(Quaternion::Angle(world.BodyPose(body).rotation, Quaternion::Identity()), 2.0f);
}

TEST_F(RigidBody, SettingThePoseTeleportsAndResetsInterpolation)
{
    world.SetGravity({});
    const BodyId body = AddBoxBody({}, {1, 1, 1});
    world.SetInterpolation(body, RigidbodyInterpolation::Interpolate);
    world.SetLinearVelocity(body, {1, 0, 0});
    Simulate(0.2f);
    world.SetBodyPose(body, {50, 0, 0}, Quaternion::Euler(0, 90, 0));
    // No blending from the old place: both interpolation ends are the new pose.
    EXPECT_LT(Distance(world.InterpolatedPose(body, 0.0f).position, {50, 0, 0}), 1e-5f);
    EXPECT_LT(Distance(world.InterpolatedPose(body, 1.0f).position, {50, 0, 0}), 1e-5f);
    EXPECT_NEAR(world.LinearVelocity(body).x, 1.0f, 1e-5f); // velocity kept
    world.Step(kStep);
    EXPECT_NEAR(world.BodyPose(body).position.x, 50.0f + kStep, 1e-4f);
    // Interpolation blends the last two steps.
    EXPECT_NEAR(world.InterpolatedPose(body, 0.5f).position.x, 50.0f + 0.5f * kStep, 1e-4f);
}

TEST_F(RigidBody, PointVelocityOfASpinningBody)
{
    world.SetGravity({});
    const BodyId body = AddBoxBody({2, 0, 0}, {1, 1, 1});
    world.SetLinearVelocity(body, {0, 0, 1});
    world.SetAngularVelocity(body, {0, 2, 0});
    // v + w x r with r = (1, 0, 0): (0, 2, 0) x (1, 0, 0) = (0, 0, -2).
    const Vector3 v = world.PointVelocity(body, {3, 0, 0});
    EXPECT_LT(Distance(v, {0, 0, -1}), 1e-5f);
    EXPECT_LT(Distance(world.PointVelocity(body, {2, 0, 0}), {0, 0, 1}), 1e-5f);
}

TEST_F(RigidBody, KinematicPlatformMovesItsLoadAndReportsItsVelocity)
{
    AddGround();
    const BodyId platform = AddBody({0, 0.25f, 0}, 1.0f, true);
    AddBox(platform, {6, 0.5f, 6});
    const BodyId load = AddBoxBody({0, 1.0f, 0}, {1, 1, 1});
    Simulate(0.5f);
    Vector3 at = world.BodyPose(platform).position;
    for (int i = 0; i < 100; ++i)
    {
        at.x += 1.0f * kStep; // 1 m/s along x
        world.MoveKinematic(platform, at, Quaternion::Identity());
        world.Step(kStep);
    }
    EXPECT_NEAR(world.BodyPose(platform).position.x, 2.0f, 1e-4f);
    EXPECT_LT(Distance(world.LinearVelocity(platform), {1, 0, 0}), 1e-3f);
    EXPECT_LT(Distance(world.PointVelocity(platform, {3, 0.5f, 3}), {1, 0, 0}), 1e-3f);
    EXPECT_NEAR(world.BodyPose(load).position.x, 2.0f, 0.1f); // friction carried it
    EXPECT_NEAR(world.LinearVelocity(load).x, 1.0f, 0.05f);
    // A step without a move: the platform stands still again.
    world.Step(kStep);
    EXPECT_LT(world.LinearVelocity(platform).Magnitude(), 1e-4f);
}

TEST_F(RigidBody, SpinningKinematicPlatformPointVelocity)
{
    const BodyId platform = AddBody({}, 1.0f, true);
    AddBox(platform, {10, 0.5f, 10});
    Quaternion rotation;
    for (int i = 0; i < 10; ++i)
    {
        rotation = Quaternion::AngleAxis(90.0f * kStep, Vector3::Up()) * rotation; // 90 deg/s
        world.MoveKinematic(platform, {}, rotation);
        world.Step(kStep);
    }
    const float w = 90.0f * Mathf::Deg2Rad;
    EXPECT_NEAR(world.AngularVelocity(platform).y, w, 1e-3f);
    // A positive turn about up carries forward towards right: the point at +z moves along +x.
    EXPECT_LT(Distance(world.PointVelocity(platform, {0, 0, 4}), {4 * w, 0, 0}), 1e-2f);
}

TEST_F(RigidBody, AngularVelocityIsClampedToTheBodyLimit)
{
    world.SetGravity({});
    const BodyId body = AddBoxBody({}, {1, 1, 1});
    world.SetMaxAngularVelocity(body, 14.0f);
    world.AddTorque(body, {0, 1000, 0}, ForceMode::VelocityChange);
    world.Step(kStep);
    EXPECT_NEAR(world.AngularVelocity(body).Magnitude(), 14.0f, 1e-3f);
}

TEST_F(RigidBody, DepenetrationSpeedIsCapped)
{
    // A box sunk 0.4 m into the ground climbs out no faster than its limit.
    AddGround();
    const BodyId capped = AddBoxBody({0, 0.1f, 0}, {1, 1, 1});
    const BodyId free = AddBoxBody({5, 0.1f, 0}, {1, 1, 1});
    world.SetMaxDepenetrationVelocity(capped, 0.5f);
    world.SetGravity({});
    world.Step(kStep);
    world.Step(kStep);
    const float cappedRise = world.BodyPose(capped).position.y - 0.1f;
    const float freeRise = world.BodyPose(free).position.y - 0.1f;
    EXPECT_LE(cappedRise, 0.5f * 2 * kStep + 1e-3f);
    EXPECT_GT(freeRise, cappedRise * 1.5f);
}

TEST_F(RigidBody, DragFollowsTheStepLaw)
{
    world.SetGravity({});
    const BodyId body = AddBoxBody({}, {1, 1, 1});
    world.SetDrag(body, 2.0f);
    world.SetLinearVelocity(body, {10, 0, 0});
    world.Step(kStep);
    EXPECT_NEAR(world.LinearVelocity(body).x, 10.0f / (1.0f + kStep * 2.0f), 1e-3f);
}

TEST_F(RigidBody, GravitySwitchKinematicFlagAndSleep)
{
    AddGround();
    const BodyId floating = AddBoxBody({0, 5, 0}, {1, 1, 1});
    world.SetUseGravity(floating, false);
    const BodyId resting = AddBoxBody({5, 0.5f, 0}, {1, 1, 1});
    Simulate(3.0f);
    EXPECT_NEAR(world.BodyPose(floating).position.y, 5.0f, 1e-5f);
    EXPECT_TRUE(world.IsSleeping(resting));
    world.WakeUp(resting);
    EXPECT_FALSE(world.IsSleeping(resting));

    world.SetKinematic(floating, true);
    world.SetUseGravity(floating, true);
    Simulate(0.5f);
    EXPECT_NEAR(world.BodyPose(floating).position.y, 5.0f, 1e-5f); // kinematic bodies do not fall
    world.SetKinematic(floating, false);
    Simulate(0.5f);
    EXPECT_LT(world.BodyPose(floating).position.y, 4.0f);
}

// A parked car's controller keeps adding forces that come out as zero; they must not keep it awake.
struct WakeCase
{
    const char* name;
    std::function<void(PhysicsWorld&, BodyId)> push;
    bool wakes;
};

TEST_F(RigidBody, OnlyARealPushWakesASleepingBody)
{
    const Vector3 zero{};
    const Vector3 corner{0.5f, 0.5f, 0.5f};
    const Vector3 tiny{1e-7f, 0.0f, 0.0f};
    const WakeCase cases[] = {
        {"zero force", [&](PhysicsWorld& w, BodyId b) { w.AddForce(b, zero); }, false},
        {"zero acceleration",
         [&](PhysicsWorld& w, BodyId b) { w.AddForce(b, zero, ForceMode::Acceleration); }, false},
        {"zero impulse", [&](PhysicsWorld& w, BodyId b) { w.AddForce(b, zero, ForceMode::Impulse); }, false},
        {"zero velocity change",
         [&](PhysicsWorld& w, BodyId b) { w.AddForce(b, zero, ForceMode::VelocityChange); }, false},
        {"zero torque", [&](PhysicsWorld& w, BodyId b) { w.AddTorque(b, zero); }, false},
        {"zero torque impulse", [&](PhysicsWorld& w, BodyId b) { w.AddTorque(b, zero, ForceMode::Impulse); },
         false},
        {"zero force at a corner", [&](PhysicsWorld& w, BodyId b) { w.AddForceAtPosition(b, zero, corner); },
         false},
        {"rounding-noise force", [&](PhysicsWorld& w, BodyId b) { w.AddForce(b, tiny); }, false},
        {"real force",
         [&](PhysicsWorld& w, BodyId b) {
             w.AddForce(b, {0, 0, 5});
         },
         true},
        {"real impulse",
         [&](PhysicsWorld& w, BodyId b) {
             w.AddForce(b, {0, 0, 1}, ForceMode::Impulse);
         },
         true},
        {"real torque",
         [&](PhysicsWorld& w, BodyId b) {
             w.AddTorque(b, {0, 2, 0});
         },
         true},
        {"real force at a corner",
         [&](PhysicsWorld& w, BodyId b) {
             w.AddForceAtPosition(b, {0, 0, 5}, corner);
         },
         true},
    };
    AddGround();
    for (const WakeCase& c : cases)
    {
        const BodyId box = AddBody({0, 0.5f, 0}, 2.0f);
        const ColliderId shape = AddBox(box, {1, 1, 1});
        Simulate(0.2f);
        world.Sleep(box);
        ASSERT_TRUE(world.IsSleeping(box)) << c.name;
        c.push(world, box);
        EXPECT_EQ(!world.IsSleeping(box), c.wakes) << c.name << " (at once)";
        for (int i = 0; i < 5; ++i)
        {
            c.push(world, box);
            world.Step(kStep);
        }
        EXPECT_EQ(!world.IsSleeping(box), c.wakes) << c.name << " (after steps)";
        world.DestroyCollider(shape);
        world.DestroyBody(box);
    }
}

TEST_F(RigidBody, MassChangeKeepsMomentumOfImpulses)
{
    world.SetGravity({});
    const BodyId body = AddBoxBody({}, {1, 1, 1}, 1.0f);
    world.SetMass(body, 4.0f);
    EXPECT_FLOAT_EQ(world.Mass(body), 4.0f);
    world.AddForce(body, {8, 0, 0}, ForceMode::Impulse);
    EXPECT_NEAR(world.LinearVelocity(body).x, 2.0f, 1e-5f);
}

} // namespace
} // namespace host::test
