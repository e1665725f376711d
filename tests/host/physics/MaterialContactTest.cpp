// Physics materials on contacts: static against dynamic friction, combine rules and bounciness.

#include "PhysicsTestWorld.h"

namespace host::test
{
namespace
{

class Materials : public PhysicsTestWorld
{
protected:
    // A 30-degree ramp (static) and a box resting on it; returns the box body.
    BodyId BoxOnRamp(PhysicsMaterialRef rampMaterial, PhysicsMaterialRef boxMaterial)
    {
        const Quaternion tilt = Quaternion::Euler(0, 0, 30);
        ColliderDef ramp;
        ramp.shape.size = {20, 1, 4};
        ramp.rotation = tilt;
        ramp.material = std::move(rampMaterial);
        EXPECT_TRUE(world.CreateCollider(ramp));
        BodyDef def;
        def.position = tilt * Vector3{0, 1.0f, 0};
        def.rotation = tilt;
        const BodyId body = world.CreateBody(def);
        ColliderDef box;
        box.body = body;
        box.shape.size = {1, 1, 1};
        box.material = std::move(boxMaterial);
        EXPECT_TRUE(world.CreateCollider(box));
        return body;
    }
    static PhysicsMaterialRef Material(float dynamicFriction, float staticFriction,
                                       PhysicsMaterialCombine combine = PhysicsMaterialCombine::Average)
    {
        auto m = std::make_shared<PhysicsMaterial>();
        m->dynamicFriction = dynamicFriction;
        m->staticFriction = staticFriction;
        m->frictionCombine = combine;
        return m;
    }
};

TEST_F(Materials, StaticFrictionHoldsWhatDynamicFrictionCouldNot)
{
    // tan(30 deg) = 0.577: a static coefficient of 0.8 holds, a sliding one of 0.2 would not.
    const BodyId held = BoxOnRamp(Material(0.2f, 0.8f), Material(0.2f, 0.8f));
    Simulate(2.0f);
    EXPECT_LT(world.LinearVelocity(held).Magnitude(), 0.05f);
}

TEST_F(Materials, LowFrictionSlides)
{
    const BodyId sliding = BoxOnRamp(Material(0.1f, 0.1f), Material(0.1f, 0.1f));
    Simulate(1.0f);
    // Down the slope with a = g (sin 30 - 0.1 cos 30) = 4.06 m/s^2.
    EXPECT_NEAR(world.LinearVelocity(sliding).Magnitude(), 4.06f, 0.5f);
}

TEST_F(Materials, MinimumCombineLetsAnIcyRampWin)
{
    const BodyId body =
        BoxOnRamp(Material(0.0f, 0.0f, PhysicsMaterialCombine::Minimum), Material(1.0f, 1.0f));
    Simulate(1.0f);
    EXPECT_NEAR(world.LinearVelocity(body).Magnitude(), 9.81f * 0.5f, 0.3f); // frictionless slide
}

TEST_F(Materials, BouncinessReturnsTheApproachSpeed)
{
    auto bouncy = std::make_shared<PhysicsMaterial>();
    bouncy->bounciness = 1.0f;
    bouncy->bounceCombine = PhysicsMaterialCombine::Maximum;
    ColliderDef ground;
    ground.shape.size = {20, 2, 20};
    ground.position = {0, -1, 0};
    ASSERT_TRUE(world.CreateCollider(ground));
    const BodyId ball = AddBody({0, 3, 0});
    ColliderDef sphere;
    sphere.body = ball;
    sphere.shape.type = ColliderShape::Sphere;
    sphere.shape.radius = 0.5f;
    sphere.material = bouncy;
    ASSERT_TRUE(world.CreateCollider(sphere));
    float highestAfterBounce = 0.0f;
    bool bounced = false;
    for (int i = 0; i < 150; ++i)
    {
        world.Step(kStep);
        const float vy = world.LinearVelocity(ball).y;
        bounced = bounced || vy > 1.0f;
        if (bounced)
            highestAfterBounce = std::max(highestAfterBounce, world.BodyPose(ball).position.y);
    }
    EXPECT_TRUE(bounced);
    EXPECT_GT(highestAfterBounce, 2.5f); // most of the 3 m drop comes back
}

} // namespace
} // namespace host::test
