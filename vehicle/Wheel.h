#pragma once
// Wheel: one authored wheel of a player car: its physics wheel, the optional visual wheel and brake
// caliper, and what it does (steer, drive, brake, handbrake). Plain record held by the
// VehicleController's wheels list.

#include "host/core/GameObject.h"
#include "host/core/Handle.h"
#include "host/physics/WheelCollider.h"

namespace Kestrel
{

struct Wheel
{
    host::Handle<host::WheelCollider> physicsWheel;  // required
    host::Handle<host::GameObject> wheelTransform;   // visual wheel (optional)
    host::Handle<host::GameObject> caliperTransform; // visual brake caliper (optional)
    bool steer = false;
    bool drive = false;
    bool brake = true;
    bool handbrake = false;
};

} // namespace Kestrel
