// GasMotor: throttle shaping, target rpm and torque, the hand-off to the output links and the engine
// sound's target pitch.
#include "vehicle2/GasMotor.h"

#include "vehicle2/DriveForce.h"
#include "vehicle2/FamilyMath.h"
#include "vehicle2/GearboxTransmission.h"
#include "vehicle2/VehicleParent.h"
#include "vehicle2/Wheel.h"

#include "host/core/GameObject.h"
#include "host/core/World.h"

using family::Abs;
using family::Lerp;

// Turns the pedals into an rpm and torque on targetDrive, passes them to the output drives and
// takes back their mean feedback rpm, which the next fixed step uses to look up torque. Awake has
// to resolve targetDrive and m_outputs before GetMaxRPM hands them the curve. The frame step only
// reads this state, with the shifting flag, to work out the sound's pitch.
void GasMotor::Awake()
{
    Motor::Awake();
    targetDrive = GetGameObject().GetComponent<DriveForce>();
    m_outputs.Clear();
    for (const host::Handle<DriveForce>& d : outputDrives)
        if (DriveForce* f = d.Get())
            m_outputs.PushBack(f);
    GetMaxRPM();
}

void GasMotor::Start()
{
    // Transmissions make their output drive in their own activation; tell them the curve now.
    GetMaxRPM();
}

void GasMotor::GetMaxRPM()
{
    const auto& keys = torqueCurve.Keys();
    // The time of the last key is the top speed; an empty curve gives 0, which also silences the
    // pitch in Update.
    maxRPM = keys.empty() ? 0.0f : keys.back().time;
    if (targetDrive != nullptr)
        targetDrive->SetCurve(torqueCurve);
    for (std::size_t i = 0; i < m_outputs.Size(); ++i)
    {
        DriveForce* d = m_outputs[i];
        // The curve goes in before the reset because a gearbox reads its top speed from its
        // drive's curve.
        d->SetCurve(torqueCurve);
        if (Transmission* t = d->GetGameObject().GetComponent<Transmission>())
            t->ResetMaxRPM();
    }
}

float GasMotor::ShiftPitchFactor() const
{
    const GearboxTransmission* g = transmission.Get();
    if (!shifting || g == nullptr)
        return 1.0f;
    if (g->shiftDelay <= 0.0f)
        return 1.0f;
    // shiftTime counts down from shiftDelay, so the sine climbs from 0 to 1 at half time and falls
    // back. The other form, with a delay of 10, holds 1 until the time left drops below about 3.2,
    // then falls: 0.4 at 2 and 0.1 at 1.
    if (pitchIncreaseBetweenShift)
        return host::Mathf::Sin(g->shiftTime / g->shiftDelay * family::kPi);
    return host::Mathf::Min(g->shiftDelay, g->shiftTime * g->shiftTime) / g->shiftDelay;
}

void GasMotor::FixedUpdate()
{
    MotorFixedStep();
    if (vp == nullptr || targetDrive == nullptr)
        return;
    const float scale = m_time->timeScale;
    const float a =
        vp->brakeIsReverse && vp->reversing && vp->accelInput <= 0.0f ? vp->brakeInput : vp->accelInput;
    // Burnout blends towards the larger of throttle and burnout: input 0.2 with burnout 0.5 gives
    // 0.35.
    actualAccel = Lerp(a, host::Mathf::Max(vp->accelInput, vp->burnout), vp->burnout);
    const float x = canReverse ? actualAccel : family::Clamp01(actualAccel);
    actualInput = inputCurve.Evaluate(Abs(x)) * family::Sign(x);

    DriveForce& drive = *targetDrive;
    // Zeros are handed on before returning, or the outputs would keep the last running drive.
    if (!ignition)
    {
        drive.rpm = 0.0f;
        drive.torque = 0.0f;
        shifting = false;
        for (std::size_t i = 0; i < m_outputs.Size(); ++i)
            m_outputs[i]->SetDrive(drive);
        return;
    }
    const float k = boosting ? boostPowerCurve.Evaluate(Abs(vp->localVelocity.z)) + 1.0f : 1.0f;
    // At inertia 0.5, full input and an 8000 rpm top, the target goes 0, 4000, 6000 over steps at
    // time scale 1 without boost.
    drive.rpm = Lerp(drive.rpm, actualInput * maxRPM * 1000.0f * k, (1.0f - inertia) * scale);
    // Turning faster than asked gives no torque at all: the engine never brakes the wheels.
    if (drive.feedbackRPM > drive.rpm)
        drive.torque = 0.0f;
    else
        drive.torque = torqueCurve.Evaluate(drive.feedbackRPM * 0.001f) *
                       Lerp(drive.torque, power * Abs(family::Sgn3(actualInput)), (1.0f - inertia) * scale) *
                       k * health;

    if (const std::size_t count = m_outputs.Size(); count > 0)
    {
        const float n = static_cast<float>(count);
        // Two outputs with power 3 get 0.125 of the torque each; a single output gets all of it.
        const float factor = host::Mathf::Pow(1.0f / n, driveDividePower);
        float sum = 0.0f;
        for (std::size_t i = 0; i < count; ++i)
        {
            DriveForce* d = m_outputs[i];
            d->SetDrive(drive, factor);
            sum += d->feedbackRPM;
        }
        drive.feedbackRPM = sum / n;
    }
    const GearboxTransmission* g = transmission.Get();
    shifting = g != nullptr && g->shiftTime > 0.0f;
}

void GasMotor::Update()
{
    if (snd != nullptr && ignition && vp != nullptr && targetDrive != nullptr)
    {
        const float dt = m_time->deltaTime;
        // The fade in the air is gradual, but throttle or ground contact restores full pitch at
        // once.
        if (vp->groundedWheels == 0 && actualAccel == 0.0f)
            airPitch = Lerp(airPitch, 0.0f, dt * 0.5f);
        else
            airPitch = 1.0f;
        const float f1 = actualAccel == 0.0f && vp->groundedWheels > 0 ? 0.5f : 1.0f;
        pitchFactor = f1 * ShiftPitchFactor() * airPitch;
        targetPitch = maxRPM > 0.0f ? Abs(targetDrive->feedbackRPM * 0.001f / maxRPM) * pitchFactor : 0.0f;
    }
    MotorFrameStep();
}
