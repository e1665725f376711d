#pragma once
// EmitParams: everything about one particle given by the code that emits it (tire smoke, dust,
// boost flames). World space; value type, any thread.

#include "host/core/math/Color.h"
#include "host/core/math/Vector3.h"

#include <cstdint>

namespace host
{

struct EmitParams
{
    Vector3 position;             // (m)
    Vector3 velocity;             // (m/s)
    float rotation = 0.0f;        // about the view axis (degrees)
    float angularVelocity = 0.0f; // (degrees/s)
    float startLifetime = 5.0f;   // (s)
    float startSize = 1.0f;       // (m)
    Color startColor = Color::White();
    std::uint32_t randomSeed = 0; // per-particle variation a shader may use
};

} // namespace host
