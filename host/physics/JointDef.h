#pragma once
// JointDef: a joint between a body and a connected body (or the world). Anchors are points in each
// body's own space relative to its origin (m); without a connected body the connected anchor is a
// world point. With autoConfigureConnectedAnchor the connected anchor is computed when the joint is
// made so that it coincides with the anchor. A joint breaks once the force it carries exceeds
// breakForce or the torque exceeds breakTorque (see PhysicsWorld.h for how that is measured).
// Validated on entry like BodyDef.

#include "host/core/math/Mathf.h"
#include "host/core/math/Vector3.h"
#include "host/physics/PhysicsIds.h"

#include <cstdint>

namespace host
{

enum class JointType : std::int32_t
{
    Fixed = 0,     // holds relative position and rotation
    Hinge = 1,     // turns about axis only
    Spherical = 2, // holds the anchors together, turns freely
};

struct JointLimits
{
    float min = 0.0f;        // (degrees)
    float max = 0.0f;        // (degrees)
    float bounciness = 0.0f; // 0..1
};

struct JointSpring
{
    float spring = 0.0f;         // (N*m/rad)
    float damper = 0.0f;         // (N*m*s/rad)
    float targetPosition = 0.0f; // hinge angle it pulls to (degrees)
};

struct JointDef
{
    JointType type = JointType::Fixed;
    BodyId body;                    // required
    BodyId connectedBody;           // null: the world
    Vector3 anchor;                 // in the body's space (m)
    Vector3 connectedAnchor;        // in the connected body's space, or world (m)
    Vector3 axis{1.0f, 0.0f, 0.0f}; // Hinge: axis in the body's space; need not be unit, not zero
    bool autoConfigureConnectedAnchor = true;
    bool enableCollision = false; // whether the two bodies still collide with each other
    bool useLimits = false;       // Hinge
    JointLimits limits;
    bool useSpring = false; // Hinge
    JointSpring spring;
    float breakForce = Mathf::Infinity;  // (N)
    float breakTorque = Mathf::Infinity; // (N*m)
    std::uintptr_t userData = 0;
};

} // namespace host
