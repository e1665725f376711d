// SteeringControl: the speed-limited steering command and the steering-wheel model.
#include "vehicle2/SteeringControl.h"

#include "vehicle2/FamilyMath.h"
#include "vehicle2/Suspension.h"
#include "vehicle2/VehicleParent.h"

#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/World.h"

// The wheel handles are resolved into m_steered once, so later edits to steeredWheels have no
// effect until this runs again. The model starts at rotationOffset, its straight-ahead angle.
void SteeringControl::Awake()
{
    tr = &GetTransform();
    m_time = &GetWorld().GetTime();
    vp = GetGameObject().Root()->GetComponent<VehicleParent>();
    steerRot = rotationOffset;
    m_steered.Clear();
    for (const host::Handle<Suspension>& s : steeredWheels)
        if (Suspension* p = s.Get())
            m_steered.PushBack(p);
}

float SteeringControl::SteerLimit(float forwardSpeed)
{
    if (!limitSteer)
        return 1.0f;
    // With the default curve and a stretch of 1, a speed of 30 leaves a tenth of the steering; a
    // stretch of 2 moves that point to 60.
    float s = family::SafeDivide(forwardSpeed, steerCurveStretch, 0.0f, m_warnedStretch,
                                 "steering: steerCurveStretch is 0; steering is not limited by speed");
    if (applyInReverse)
        s = family::Abs(s);
    return steerCurve.Evaluate(s);
}

void SteeringControl::FixedUpdate()
{
    if (vp == nullptr)
        return;
    steerAmount = SteerLimit(vp->localVelocity.z) * vp->steerInput;
    const float rate = steerRate * m_time->timeScale;
    for (std::size_t i = 0; i < m_steered.Size(); ++i)
    {
        Suspension* s = m_steered[i];
        // Closes a fixed share of the gap each step: at rate 0.1 and a target of 1, the angle goes
        // 0, 0.1, 0.19. A mount with steering disabled gets target 0 and so eases back to centre
        // instead of snapping.
        s->steerAngle = family::Lerp(s->steerAngle,
                                     steerAmount * s->steerFactor * (s->steerEnabled ? 1.0f : 0.0f) *
                                         (s->steerInverted ? -1.0f : 1.0f),
                                     rate);
    }
}

void SteeringControl::Update()
{
    if (!rotate)
        return;
    // With steerAmount 0.5, maxDegreesRotation 90 and rotationOffset 10, the model settles at 55
    // degrees.
    steerRot = family::Lerp(steerRot, steerAmount * maxDegreesRotation + rotationOffset,
                            steerRate * m_time->timeScale);
    const host::Vector3 e = tr->LocalEulerAngles();
    tr->SetLocalEulerAngles(host::Vector3(e.x, e.y, steerRot));
}
