#pragma once
// HoverContact: the ground under one hover unit in the latest physics step (plain record). The
// relative velocity is in the unit's own axes; distances in metres.

#include "host/core/Handle.h"
#include "host/core/math/Vector3.h"
#include "host/physics/Collider.h"

struct HoverContact
{
    bool grounded = false;
    // The ground collider; a handle, so a ground destroyed since the cast reads as null.
    host::Handle<host::Collider> col;
    host::Vector3 point;
    host::Vector3 normal = host::Vector3::Up();
    host::Vector3 relativeVelocity;
    float distance = 0.0f;
};
