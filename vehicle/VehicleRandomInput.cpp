/*
 * Drives a car with random inputs in place of a player. Steering and throttle or brake targets are
 * drawn on two separate timers, and every Update eases the controller's steering and throttle
 * towards them. Collisions bring a timer forward, so a blocked car picks a new target sooner.
 * Without a controller on the same object, Update does nothing.
 */
#include "vehicle/VehicleRandomInput.h"

#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/core/math/Random.h"
#include "host/physics/Rigidbody.h"
#include "vehicle/VehicleController.h"

namespace Kestrel
{

namespace Mathf = host::Mathf;

void VehicleRandomInput::OnEnable()
{
    m_vehicle = host::Handle<VehicleController>(GetGameObject().GetComponent<VehicleController>());
}

void VehicleRandomInput::Update()
{
    VehicleController* vehicle = m_vehicle.Get();
    if (vehicle == nullptr)
        return;
    host::Random& random = host::GlobalRandom();
    const float time = GetWorld().GetTime().time;
    const float dt = GetWorld().GetTime().deltaTime;

    if (time > m_nextSteerTime)
    {
        // One draw decides whether to go straight; otherwise a second picks any steering position.
        m_targetSteer = random.Value() < steerStraightRandom ? 0.0f : random.Range(-1.0f, 1.0f);
        m_nextSteerTime =
            time + steerInterval + random.Range(-steerIntervalTolerance, steerIntervalTolerance);
    }

    if (time > m_nextThrottleTime)
    {
        const host::Rigidbody* body = vehicle->cachedRigidbody();
        const float speed = body != nullptr ? body->Velocity().Magnitude() : 0.0f;
        // A forward chance of 0.5 drops to 0.2 for a stuck car. A car already told to reverse
        // keeps the full chance.
        float forward = throttleForwardRandom;
        // Standing still and not braking: more likely to back out of wherever the car is stuck.
        if (speed < 0.1f && m_targetBrake < 0.001f && m_targetThrottle >= 0.0f)
            forward *= 0.4f;
        if (random.Value() < forward)
        {
            m_targetThrottle = random.Value();
            m_targetBrake = 0.0f;
        }
        else if (speed < 0.5f)
        {
            m_targetBrake = 0.0f;
            m_targetThrottle = -random.Value();
        }
        else
        {
            m_targetThrottle = 0.0f;
            m_targetBrake = random.Value();
        }
        m_nextThrottleTime =
            time + throttleInterval + random.Range(-throttleIntervalTolerance, throttleIntervalTolerance);
    }

    vehicle->steerInput = Mathf::MoveTowards(vehicle->steerInput, m_targetSteer, steerChangeRate * dt);
    vehicle->throttleInput =
        Mathf::MoveTowards(vehicle->throttleInput, m_targetThrottle, throttleChangeRate * dt);
    // Braking takes effect at once, unlike the eased steering and throttle.
    vehicle->brakeInput = m_targetBrake;
    vehicle->handbrakeInput = 0.0f;
}

void VehicleRandomInput::OnCollisionEnter(const host::Collision& collision)
{
    if (!Enabled() || collision.contacts.empty())
        return;
    // Near 1 or -1 the contact lies along the car's length, near 0 at its side. Above 0.8 the
    // throttle is redrawn sooner, below 0.4 the steering; values between change neither. With a 2
    // second interval, each hit saves 1 second.
    const float d = host::Vector3::Dot(GetTransform().Forward(), collision.contacts[0].normal);
    if (Mathf::Abs(d) > 0.8f)
        m_nextThrottleTime -= throttleInterval * 0.5f;
    if (Mathf::Abs(d) < 0.4f)
        m_nextSteerTime -= steerInterval * 0.5f;
}

} // namespace Kestrel
