#pragma once
// WheelContact: what a wheel's ground cast found this step. Plain record; units metres and m/s;
// relativeVelocity is in the wheel's own frame (x rolling, y up, z along the axle).

#include "host/core/math/Vector3.h"

namespace host
{
class Collider;
}

struct WheelContact
{
    bool grounded = false;
    host::Collider* col = nullptr; // the ground collider; valid during the step it was found in
    host::Vector3 point;
    host::Vector3 normal = host::Vector3::Up();
    host::Vector3 relativeVelocity;
    float distance = 0.0f; // ground distance beyond the wheel radius (m)
    float surfaceFriction = 0.0f;
    int surfaceType = 0;
};
