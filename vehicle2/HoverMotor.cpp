// HoverMotor: the hover units' targets from the throttle, boost and health; the engine note.
#include "vehicle2/HoverMotor.h"

#include "vehicle2/FamilyMath.h"
#include "vehicle2/HoverWheel.h"
#include "vehicle2/VehicleParent.h"

using family::Abs;

// Turns the driver's pedals into a target speed and force for each hover unit every physics step,
// and into a pitch for the engine sound every frame. Awake resolves the unit handles once, so a
// unit added to the list later is not driven. Update reuses the actualInput left by the physics
// step.
void HoverMotor::Awake()
{
    Motor::Awake();
    m_units.clear();
    for (const host::Handle<HoverWheel>& w : wheels)
        if (HoverWheel* p = w.Get())
            m_units.push_back(p);
}

float HoverMotor::TopSpeed() const
{
    const auto& keys = forceCurve.Keys();
    return keys.empty() ? 0.0f : keys.back().time;
}

void HoverMotor::FixedUpdate()
{
    MotorFixedStep();
    if (vp == nullptr)
        return;
    // With brakeIsReverse the pedals subtract: accelerator 0.2 and brake 1 give -0.8, a demand to
    // go backwards.
    const float a = vp->brakeIsReverse ? vp->accelInput - vp->brakeInput : vp->accelInput;
    actualInput = inputCurve.Evaluate(Abs(a)) * family::Sign(a);
    const float fwd = Abs(vp->localVelocity.z);
    const float k = boosting ? 1.0f + boostPowerCurve.Evaluate(fwd) : 1.0f;
    for (HoverWheel* w : m_units)
    {
        if (ignition)
        {
            w->targetSpeed = actualInput * TopSpeed() * k;
            // The force carries no direction; the unit takes that from the sign of targetSpeed.
            w->targetForce = Abs(actualInput) * forceCurve.Evaluate(fwd) * power * k * health;
        }
        else
        {
            w->targetSpeed = 0.0f;
            w->targetForce = 0.0f;
        }
        w->doFloat = ignition && health > 0.0f;
    }
}

void HoverMotor::Update()
{
    // On the default curve an actualInput of 1 gives 0 at rest and 1 at 50 m/s.
    if (snd != nullptr && ignition && vp != nullptr)
        targetPitch = host::Mathf::Max(Abs(actualInput), 0.5f * Abs(vp->steerInput)) *
                      (1.0f - forceCurve.Evaluate(Abs(vp->localVelocity.z)));
    MotorFrameStep();
}
