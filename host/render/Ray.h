#pragma once
// Ray: a half line from an origin along a unit direction (world space, m). Value type, any thread.

#include "host/core/math/Vector3.h"

namespace host
{

struct Ray
{
    Vector3 origin;
    Vector3 direction{0.0f, 0.0f, 1.0f}; // unit length

    constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace host
