#pragma once
// Particle: one live particle of a ParticleEffect, in world space. Value type, any thread.

#include "host/core/math/Color.h"
#include "host/core/math/Vector3.h"

#include <cstdint>

namespace host
{

struct Particle
{
    Vector3 position;               // (m)
    Vector3 velocity;               // (m/s)
    float rotation = 0.0f;          // (degrees)
    float angularVelocity = 0.0f;   // (degrees/s)
    float remainingLifetime = 0.0f; // game time left (s)
    float startLifetime = 0.0f;     // (s)
    float size = 1.0f;              // (m)
    Color color = Color::White();
    std::uint32_t randomSeed = 0;
    std::int64_t bornFrame = 0; // frame of emission: a particle starts ageing in the frame after

    float Age() const { return startLifetime - remainingLifetime; } // (s)
};

} // namespace host
