#pragma once
// PhysicsWorldSettings: how a PhysicsWorld is made. Capacities are fixed for the world's life so that
// a running step never allocates; creating beyond a capacity fails with a log line.

#include "host/core/math/Vector3.h"

#include <cstdint>

namespace host
{

struct PhysicsWorldSettings
{
    Vector3 gravity{0.0f, -9.81f, 0.0f}; // (m/s^2)
    std::uint32_t maxBodies = 1024;
    std::uint32_t maxColliders = 8192;
    std::uint32_t maxWheels = 256;
    std::uint32_t maxJoints = 256;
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
