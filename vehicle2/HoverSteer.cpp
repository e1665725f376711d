// HoverSteer: the speed-limited steering push of the steered hover units.
#include "vehicle2/HoverSteer.h"

#include "vehicle2/FamilyMath.h"
#include "vehicle2/HoverWheel.h"
#include "vehicle2/VehicleParent.h"

#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/World.h"

// Limits the driver's steering by forward speed and hands it to the steered hover units every
// physics step; each frame it can also turn a steering-wheel model by the same steerAmount. Awake
// resolves the vehicle and the units once, so handles added later are not steered.
void HoverSteer::Awake()
{
    tr = &GetTransform();
    vp = GetGameObject().Root()->GetComponent<VehicleParent>();
    m_steered.clear();
    for (const host::Handle<HoverWheel>& w : steeredWheels)
        if (HoverWheel* p = w.Get())
            m_steered.push_back(p);
}

void HoverSteer::FixedUpdate()
{
    if (vp == nullptr)
        return;
    const float s = family::SafeDivide(vp->localVelocity.z, steerCurveStretch, 0.0f, m_warnedStretch,
                                       "hover steering: steerCurveStretch is 0; steering is not limited by speed");
    // With the default curve and stretch, 15 m/s evaluates to 0.55, so full steering gives a
    // steerAmount of 0.55.
    steerAmount = steerCurve.Evaluate(family::Abs(s)) * vp->steerInput;
    for (HoverWheel* w : m_steered)
        w->steerRate = steerRate * steerAmount;
}

void HoverSteer::Update()
{
    if (!rotate)
        return;
    // A timeScale of 0 makes the blend factor 0, so the model holds still while time is stopped.
    steerRot = family::Lerp(steerRot, steerAmount * maxDegreesRotation + rotationOffset,
                            steerRate * 0.1f * GetWorld().GetTime().timeScale);
    const host::Vector3 e = tr->LocalEulerAngles();
    tr->SetLocalEulerAngles(host::Vector3(e.x, e.y, steerRot));
}
