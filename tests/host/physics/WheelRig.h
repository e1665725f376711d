#pragma once
// A four-wheeled body on the physics server, shared by the wheel tests, the allocation test and the
// benchmarks: a 1000 kg box chassis with wheel colliders at its corners, springs tuned the way the
// player car tunes them (spring rate raised until the static load fits the travel, target position
// where that load settles), and a level ground mesh.

#include "host/core/math/Mathf.h"
#include "host/physics/PhysicsWorld.h"

#include <array>
#include <cmath>

namespace host::test
{

struct WheelRig
{
    static constexpr float kMass = 1000.0f;
    static constexpr float kRadius = 0.35f;
    static constexpr float kTravel = 0.3f;
    static constexpr float kHalfTrack = 0.8f;
    static constexpr float kHalfBase = 1.4f;

    BodyId body;
    ColliderId chassis;
    std::array<WheelId, 4> wheels{};

    // The spring rule of the player car's controller: with static load W = m |g|, target position
    // t = clamp01(W / k / L) and k = max(k, W / L).
    static SuspensionSpring TunedSpring(float sprungMass, float gravity, SuspensionSpring spring)
    {
        const float load = sprungMass * gravity;
        spring.targetPosition = Mathf::Clamp01(load / spring.spring / kTravel);
        spring.spring = Mathf::Max(spring.spring, load / kTravel);
        return spring;
    }

    static WheelRig Build(PhysicsWorld& world, Vector3 position, Vector3 centerOfMass = {},
                          WheelFrictionCurve forward = WheelFrictionCurve::DefaultForward(),
                          WheelFrictionCurve sideways = WheelFrictionCurve::DefaultSideways())
    {
        WheelRig rig;
        BodyDef body;
        body.position = position;
        body.mass = kMass;
        body.maxAngularVelocity = 14.0f;
        rig.body = world.CreateBody(body);
        ColliderDef box;
        box.body = rig.body;
        box.shape.size = {1.8f, 0.5f, 4.0f};
        box.position = {0.0f, 0.3f, 0.0f};
        rig.chassis = world.CreateCollider(box);
        world.SetCenterOfMass(rig.body, centerOfMass);
        int i = 0;
        for (float z : {kHalfBase, -kHalfBase})
        {
            for (float x : {-kHalfTrack, kHalfTrack})
            {
                WheelColliderDef wheel;
                wheel.body = rig.body;
                wheel.position = {x, 0.0f, z};
                wheel.radius = kRadius;
                wheel.suspensionDistance = kTravel;
                wheel.forwardFriction = forward;
                wheel.sidewaysFriction = sideways;
                rig.wheels[static_cast<std::size_t>(i++)] = world.CreateWheel(wheel);
            }
        }
        rig.TuneSprings(world);
        return rig;
    }

    void TuneSprings(PhysicsWorld& world) const
    {
        const float g = std::fabs(world.Gravity().y);
        for (WheelId id : wheels)
        {
            WheelColliderDef def = world.WheelSettings(id);
            def.suspensionSpring = TunedSpring(world.GetWheelState(id).sprungMass, g, def.suspensionSpring);
            (void)world.SetWheelSettings(id, def);
        }
    }

    void SetMotorTorque(PhysicsWorld& world, float torque) const
    {
        for (WheelId id : wheels)
            world.SetWheelMotorTorque(id, torque);
    }
    void SetBrakeTorque(PhysicsWorld& world, float torque) const
    {
        for (WheelId id : wheels)
            world.SetWheelBrakeTorque(id, torque);
    }
};

// A level-sized ground: sizeMetres square, cells per side, gentle waves of height amplitude (m).
inline ColliderId AddGroundMesh(PhysicsWorld& world, float sizeMetres = 200.0f, int cells = 158,
                                float amplitude = 0.0f)
{
    ColliderDef ground;
    ground.shape.type = ColliderShape::TriangleMesh;
    ground.shape.mesh = CollisionMesh::Grid(
        sizeMetres, sizeMetres, cells, cells,
        [amplitude](float x, float z) { return amplitude * std::sin(x * 0.15f) * std::cos(z * 0.11f); });
    return world.CreateCollider(ground);
}

} // namespace host::test
