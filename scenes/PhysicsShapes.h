#pragma once
// PhysicsShapes: the colliders and bodies the scene builders give level geometry, triggers and
// cars, in one place so every builder sets them up the same way (sizes in metres, object-local).
// Main thread only.

#include "game/data/CarDefinition.h"

#include "host/core/GameObject.h"
#include "host/core/math/Vector3.h"
#include "host/physics/PhysicsMaterial.h"

namespace scenes
{

// A solid box collider (static unless a body above the object carries it).
void AddSolidBox(host::GameObject& object, host::Vector3 center, host::Vector3 size,
                 host::PhysicsMaterialRef material = nullptr);
// A box as a convex mesh collider whose surface points lie about every 0.4 m: the car body's
// collider that damage can dent (a dented box stays convex).
void AddSolidConvexBox(host::GameObject& object, host::Vector3 center, host::Vector3 size);
void AddSolidSphere(host::GameObject& object, host::Vector3 center, float radius);
// direction: 0 x, 1 y, 2 z.
void AddSolidCapsule(host::GameObject& object, host::Vector3 center, float radius, float height,
                     int direction);
// A trigger volume: reports what enters it and never pushes.
void AddTriggerBox(host::GameObject& object, host::Vector3 size);
// A body moved only by code (a moving platform).
void AddKinematicBody(host::GameObject& object);
// The dynamic body of a car: mass (kg), linear and angular damping.
void AddCarBody(host::GameObject& object, float mass, float drag, float angularDrag);
// A wheel collider on a wheel object (below the car's body) from the car file's wheel settings.
void AddWheelCollider(host::GameObject& object, const game::CarWheelDef& wheel);

} // namespace scenes
