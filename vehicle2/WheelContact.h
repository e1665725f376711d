#pragma once
// WheelContact: what a wheel's ground cast found this step. Plain record; units metres and m/s;
// relativeVelocity is in the wheel's own frame (x rolling, y up, z along the axle).

#include "host/core/Handle.h"
#include "host/core/math/Vector3.h"
#include "host/physics/Collider.h"

struct WheelContact
{
    bool grounded = false;
    // The ground collider. A handle: the contact is read again before the next cast (the suspension's
    // force, the tire marks' frame), when the ground may have been destroyed; it then reads null.
    host::Handle<host::Collider> col;
    host::Vector3 point;
    host::Vector3 normal = host::Vector3::Up();
    host::Vector3 relativeVelocity;
    float distance = 0.0f; // ground distance beyond the wheel radius (m)
    float surfaceFriction = 0.0f;
    int surfaceType = 0;
};
