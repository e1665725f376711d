#pragma once
// PhysicsWorldSettings: how a PhysicsWorld is made. The tables of bodies, colliders, wheels and joints
// grow with the scene up to the limits below (memory is taken as objects are made, never inside a
// step); creating beyond a limit is refused with an error that names the limit and its setting. The
// per-step event buffers (contact pairs and points, trigger pairs) are fixed: a step never allocates
// for them, and what does not fit is left out of that step's events with a warning.

#include "host/core/math/Vector3.h"

#include <cstdint>

namespace host
{

struct PhysicsWorldSettings
{
    Vector3 gravity{0.0f, -9.81f, 0.0f}; // (m/s^2)
    std::uint32_t maxBodies = 65536;     // a crowd of a thousand cars needs a thousand
    std::uint32_t maxColliders = 262144; // wheel probes not counted (they come with maxWheels)
    std::uint32_t maxWheels = 65536;
    std::uint32_t maxJoints = 65536;
    std::uint32_t maxContactPairs = 2048;  // touching collider pairs per step
    std::uint32_t maxContactPoints = 8192; // points over all pairs per step
    std::uint32_t maxTriggerPairs = 2048;
    int solverIterations = 10;
    float sleepLinearVelocity = 0.1f;  // below this (m/s) ...
    float sleepAngularVelocity = 0.1f; // ... and this (rad/s) for a while, a body falls asleep
    bool queriesHitTriggers = true;    // what QueryTriggerInteraction::UseGlobal means
    float bounceThreshold = 2.0f;      // approach speeds below this (m/s) do not bounce
    float staticFrictionSpeed = 0.1f;  // sliding speed (m/s) below which static friction applies
};

} // namespace host
