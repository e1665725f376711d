#pragma once
// Test fixture for the physics server: a world with a fixed step, a ground box and helpers that
// make boxes and spheres and run it for a while.

#include "host/core/Log.h"
#include "host/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

namespace host::test
{

inline constexpr float kStep = 0.02f;

class PhysicsTestWorld : public ::testing::Test
{
protected:
    PhysicsTestWorld() { SetLogEchoLevel(LogLevel::Error); }

    // A static box whose top face lies at y = 0, 200 m across.
    ColliderId AddGround(int layer = 0)
    {
        ColliderDef def;
        def.shape.type = ColliderShape::Box;
        def.shape.size = {200.0f, 2.0f, 200.0f};
        def.position = {0.0f, -1.0f, 0.0f};
        def.layer = layer;
        return world.CreateCollider(def);
    }

    BodyId AddBody(Vector3 position, float mass = 1.0f, bool kinematic = false)
    {
        BodyDef def;
        def.position = position;
        def.mass = mass;
        def.isKinematic = kinematic;
        return world.CreateBody(def);
    }

    ColliderId AddBox(BodyId body, Vector3 size, Vector3 localPosition = {}, int layer = 0,
                      bool trigger = false)
    {
        ColliderDef def;
        def.body = body;
        def.shape.type = ColliderShape::Box;
        def.shape.size = size;
        def.position = localPosition;
        def.layer = layer;
        def.isTrigger = trigger;
        return world.CreateCollider(def);
    }

    ColliderId AddSphere(BodyId body, float radius, Vector3 position = {}, int layer = 0,
                         bool trigger = false)
    {
        ColliderDef def;
        def.body = body;
        def.shape.type = ColliderShape::Sphere;
        def.shape.radius = radius;
        def.position = position;
        def.layer = layer;
        def.isTrigger = trigger;
        return world.CreateCollider(def);
    }

    // A dynamic body carrying one box collider.
    BodyId AddBoxBody(Vector3 position, Vector3 size, float mass = 1.0f)
    {
        const BodyId body = AddBody(position, mass);
        AddBox(body, size);
        return body;
    }

    void Simulate(float seconds)
    {
        const int steps = static_cast<int>(seconds / kStep + 0.5f);
        for (int i = 0; i < steps; ++i)
            world.Step(kStep);
    }

    PhysicsWorld world;
};

} // namespace host::test
