#pragma once
// VehicleRandomInput: drives a car with random steering, throttle and brake (for tests and demo
// runs), changing its plans at randomised intervals and sooner after a head-on or side collision.
// Sits on the car's root next to the VehicleController; uses the game's random source.
// Main thread only (frame work and collision callbacks).

#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/physics/CollisionListener.h"

namespace Kestrel
{

class VehicleController;

class VehicleRandomInput : public host::ComponentOf<VehicleRandomInput>, public host::CollisionListener
{
public:
    float steerInterval = 2.0f;             // (s)
    float steerIntervalTolerance = 1.0f;    // (s)
    float steerChangeRate = 1.0f;           // (1/s)
    float steerStraightRandom = 0.4f;       // probability of driving straight
    float throttleInterval = 5.0f;          // (s)
    float throttleIntervalTolerance = 2.0f; // (s)
    float throttleChangeRate = 3.0f;        // (1/s)
    float throttleForwardRandom = 0.8f;     // probability of driving forwards

    void OnEnable() override;
    void Update() override;
    void OnCollisionEnter(const host::Collision& collision) override;

private:
    float m_targetSteer = 0.0f;
    float m_nextSteerTime = 0.0f;
    float m_targetThrottle = 0.0f;
    float m_targetBrake = 0.0f;
    float m_nextThrottleTime = 0.0f;
    host::Handle<VehicleController> m_vehicle;
};

} // namespace Kestrel
