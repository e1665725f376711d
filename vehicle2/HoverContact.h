#pragma once
// HoverContact: the ground under one hover unit in the latest physics step (plain record). The
// relative velocity is in the unit's own axes; distances in metres.

#include "host/core/math/Vector3.h"

namespace host
{
class Collider;
}

struct HoverContact
{
    bool grounded = false;
    host::Collider* col = nullptr;
    host::Vector3 point;
    host::Vector3 normal = host::Vector3::Up();
    host::Vector3 relativeVelocity;
    float distance = 0.0f;
};
