#pragma once
// RaycastHit: what a PhysicsScene cast reports. The component pointers are valid until the end of the
// frame; keep a Handle to hold on to one longer.

#include "host/core/math/Vector3.h"

namespace host
{

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct RaycastHit
{
    Vector3 point;         // world (m)
    Vector3 normal;        // unit surface normal facing the caster
    float distance = 0.0f; // from the cast's origin along its direction (m)
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;   // the collider's body, or nullptr for a static collider
    GameObject* gameObject = nullptr; // the collider's own object
    Transform* transform = nullptr;   // the body's transform when there is a body, else the collider's
};

} // namespace host
