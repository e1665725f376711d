// Joints: fixed and hinge hold as they should, connected anchors, springs, breaking.

#include "PhysicsTestWorld.h"

#include "host/core/math/Mathf.h"

namespace host::test
{
namespace
{

using Joints = PhysicsTestWorld;

TEST_F(Joints, FixedJointToTheWorldHoldsABodyUp)
{
    const BodyId body = AddBoxBody({0, 5, 0}, {1, 1, 1});
    // No connected body is set, which ties the joint to the world. The anchor is in the body's
    // space: 0.5 above a centre at height 5 gives the world point 5.5 checked below.
    JointDef def;
    def.body = body;
    def.anchor = {0, 0.5f, 0};
    const JointId joint = world.CreateJoint(def);
    ASSERT_TRUE(world.IsValid(joint));
    EXPECT_LT(Vector3::Distance(world.JointSettings(joint).connectedAnchor, {0, 5.5f, 0}),
              1e-5f); // auto anchor
    Simulate(2.0f);
    // Without the joint the body would have fallen almost 20 m in these 2 s.
    EXPECT_LT(Vector3::Distance(world.BodyPose(body).position, {0, 5, 0}), 0.01f);
    EXPECT_LT(Quaternion::Angle(world.BodyPose(body).rotation, Quaternion::Identity()), 0.5f);
}

TEST_F(Joints, TowBarKeepsTheTrailerAtTheConnectedAnchor)
{
    // The towed vehicle's joint: anchor on the trailer, connected anchor on the car; placing the
    // trailer at car.TransformPoint(connectedAnchor - anchor) puts the anchors together.
    world.SetGravity({});
    const BodyId car = AddBoxBody({0, 1, 0}, {2, 1, 4}, 1000.0f);
    const Vector3 anchor{0, 0, 2.5f};
    const Vector3 connectedAnchor{0, 0, -2.5f};
    // The trailer starts at z = -2.5 - 2.5 = -5, so both anchors lie at z = -2.5 and the joint has
    // no gap to close at the start.
    const BodyId trailer = AddBoxBody(Vector3{0, 1, 0} + (connectedAnchor - anchor), {2, 1, 3}, 300.0f);
    JointDef def;
    def.type = JointType::Hinge;
    def.body = trailer;
    def.connectedBody = car;
    def.anchor = anchor;
    def.connectedAnchor = connectedAnchor;
    // Left on, this would have the connected anchor worked out from the poses instead of taken
    // from the line above.
    def.autoConfigureConnectedAnchor = false;
    def.axis = {0, 1, 0};
    ASSERT_TRUE(world.IsValid(world.CreateJoint(def)));
    // Only the car gets a speed; the trailer is set moving through the joint. The car gives up
    // momentum for that, so the last check compares the two speeds with each other and not with 5.
    world.SetLinearVelocity(car, {0, 0, 5});
    Simulate(2.0f);
    const Pose carPose = world.BodyPose(car);
    const Pose trailerPose = world.BodyPose(trailer);
    const Vector3 hitchOnCar = carPose.position + carPose.rotation * connectedAnchor;
    const Vector3 hitchOnTrailer = trailerPose.position + trailerPose.rotation * anchor;
    EXPECT_LT(Vector3::Distance(hitchOnCar, hitchOnTrailer), 0.01f);
    EXPECT_NEAR(world.LinearVelocity(trailer).z, world.LinearVelocity(car).z, 0.05f);
}

TEST_F(Joints, HingeTurnsOnlyAboutItsAxis)
{
    world.SetGravity({});
    const BodyId door = AddBoxBody({1, 0, 0}, {2, 2, 0.1f});
    JointDef def;
    def.type = JointType::Hinge;
    def.body = door;
    // Puts the hinge at the door's edge, which is the world origin: 1 - 1 = 0. The last check
    // relies on that.
    def.anchor = {-1, 0, 0};
    def.axis = {0, 1, 0};
    ASSERT_TRUE(world.CreateJoint(def));
    // The torque turns about all three axes, so the test sees both that y is free and that x and z
    // are held.
    world.AddTorque(door, {3, 2, 5}, ForceMode::VelocityChange);
    Simulate(1.0f);
    const Vector3 spin = world.AngularVelocity(door);
    EXPECT_GT(std::fabs(spin.y), 0.2f);
    EXPECT_LT(std::fabs(spin.x) + std::fabs(spin.z), 0.05f);
    const Pose pose = world.BodyPose(door);
    EXPECT_LT(Vector3::Distance(pose.position + pose.rotation * Vector3{-1, 0, 0}, {0, 0, 0}), 0.01f);
}

TEST_F(Joints, HingeLimitsAndSpring)
{
    world.SetGravity({});
    const BodyId limited = AddBoxBody({1, 0, 0}, {2, 2, 0.1f});
    JointDef def;
    def.type = JointType::Hinge;
    def.body = limited;
    def.anchor = {-1, 0, 0};
    def.axis = {0, 1, 0};
    def.useLimits = true;
    def.limits = {-20.0f, 20.0f, 0.0f};
    ASSERT_TRUE(world.CreateJoint(def));
    // 3 rad/s is about 172 degrees a second, enough to run far past 20 degrees in one second
    // without the limit. The angle check has no sign, so it holds for a stop at either end.
    world.SetAngularVelocity(limited, {0, 3, 0});
    Simulate(1.0f);
    EXPECT_LT(Quaternion::Angle(world.BodyPose(limited).rotation, Quaternion::Identity()), 21.5f);

    const BodyId sprung = AddBoxBody({11, 0, 0}, {2, 2, 0.1f});
    // The same def is used again, so the limits must be switched off or the door could not reach
    // 40 degrees. The second door hinges at x = 10, clear of the first.
    def.body = sprung;
    def.useLimits = false;
    def.useSpring = true;
    def.spring = {50.0f, 5.0f, 40.0f};
    ASSERT_TRUE(world.CreateJoint(def));
    Simulate(6.0f);
    // A positive target turns the body the positive way about the axis.
    EXPECT_LT(Quaternion::Angle(world.BodyPose(sprung).rotation, Quaternion::AngleAxis(40.0f, Vector3::Up())),
              2.0f);
}

TEST_F(Joints, BreaksUnderLoadAndReportsIt)
{
    const BodyId weak = AddBoxBody({0, 5, 0}, {1, 1, 1}, 10.0f);
    const BodyId strong = AddBoxBody({5, 5, 0}, {1, 1, 1}, 10.0f);
    JointDef def;
    def.body = weak;
    def.breakForce = 50.0f; // less than its weight of 98 N
    const JointId weakJoint = world.CreateJoint(def);
    // Changing def after CreateJoint doesn't affect the weak joint, which still reports 50 when it
    // breaks.
    def.body = strong;
    def.breakForce = 500.0f;
    const JointId strongJoint = world.CreateJoint(def);
    bool reported = false;
    for (int i = 0; i < 25; ++i)
    {
        world.Step(kStep);
        // Break events are read after each step, since the list is that of the latest step. The
        // checks inside run only when an event comes, so reported proves that one did.
        for (const JointBreakEvent& e : world.JointBreakEvents())
        {
            EXPECT_EQ(e.joint, weakJoint);
            EXPECT_FLOAT_EQ(e.breakForce, 50.0f);
            reported = true;
        }
    }
    EXPECT_TRUE(reported);
    EXPECT_TRUE(world.IsJointBroken(weakJoint));
    EXPECT_FALSE(world.IsJointBroken(strongJoint));
    // Half a metre of free fall takes about 0.32 s, which the 25 steps have to cover along with
    // the break.
    EXPECT_LT(world.BodyPose(weak).position.y, 4.5f);
    EXPECT_NEAR(world.BodyPose(strong).position.y, 5.0f, 0.01f);
}

TEST_F(Joints, CentreOfMassChangeKeepsTheJointWhereItWas)
{
    const BodyId body = AddBoxBody({0, 5, 0}, {1, 1, 1});
    JointDef def;
    def.type = JointType::Spherical;
    def.body = body;
    def.anchor = {0, 0.5f, 0};
    ASSERT_TRUE(world.CreateJoint(def));
    Simulate(0.5f);
    // The weight now hangs 0.3 to the side, so the body swings about the joint. The anchor is
    // therefore turned by the body's rotation before it is compared with its old place at height
    // 5.5.
    world.SetCenterOfMass(body, {0.3f, 0, 0});
    Simulate(3.0f);
    const Pose pose = world.BodyPose(body);
    EXPECT_LT(Vector3::Distance(pose.position + pose.rotation * Vector3{0, 0.5f, 0}, {0, 5.5f, 0}), 0.01f);
}

} // namespace
} // namespace host::test
