// LightController: blinker phase, reverse and brake lamps, and handing the states to the lamps.
#include "vehicle2/LightController.h"

#include "vehicle2/ContinuousTransmission.h"
#include "vehicle2/FamilyMath.h"
#include "vehicle2/GearboxTransmission.h"
#include "vehicle2/VehicleLight.h"
#include "vehicle2/VehicleParent.h"

#include "host/core/GameObject.h"
#include "host/core/World.h"

// Works out the blinker phase, the reverse lamps and the brake lamps each frame, joins them with
// the head light switches into a bit mask, and passes the states on when the mask differs from the
// last one. Awake sorts the transmission into one of two kinds once; with neither, the reverse
// state stays as it was set. A lamp added to a list later gets its state at the next change.
void LightController::Awake()
{
    vp = GetGameObject().GetComponent<VehicleParent>();
    Transmission* t = transmission.Get();
    gearTrans = dynamic_cast<GearboxTransmission*>(t);
    conTrans = dynamic_cast<ContinuousTransmission*>(t);
}

void LightController::SetLights(const std::vector<VehicleLight*>& lights, bool condition, bool halfCondition)
{
    for (VehicleLight* l : lights)
        if (l != nullptr)
        {
            l->on = condition;
            l->halfOn = halfCondition;
        }
}

void LightController::SetLights(const std::vector<VehicleLight*>& lights, bool condition)
{
    // Leaves halfOn untouched; the blinkers and reverse lamps are switched this way.
    for (VehicleLight* l : lights)
        if (l != nullptr)
            l->on = condition;
}

bool LightController::BrakeLampsLit() const
{
    const float fwd = vp->localVelocity.z;
    // One axis both drives and brakes, so only input against the motion counts as braking. At 5
    // m/s an input of -0.5 lights the lamps; at 0.5 m/s it counts as pulling away backwards.
    if (vp->accelAxisIsBrake)
        return vp->accelInput != 0.0f && family::Sign(vp->accelInput) != family::Sign(fwd) && family::Abs(fwd) > 1.0f;
    // The brake pedal also reverses here, so it lights the lamps only when rolling forwards above
    // 1 m/s or in a burnout. Rolling backwards faster than 1 m/s, the accelerator is what brakes.
    if (vp->brakeIsReverse)
        return (vp->burnout > 0.0f && vp->brakeInput > 0.0f) || (vp->brakeInput > 0.0f && fwd > 1.0f) ||
               (vp->accelInput > 0.0f && fwd < -1.0f);
    return vp->brakeInput > 0.0f;
}

void LightController::Update()
{
    if (vp == nullptr)
        return;
    if (rightBlinkersOn || leftBlinkersOn)
    {
        // The exact test works because Max ends the countdown at exactly 0. The timer also rests
        // at 0 while both blinkers are off, so a blinker lights in the first frame after it is
        // switched on.
        if (blinkerSwitchTime == 0.0f)
        {
            blinkerIntervalOn = !blinkerIntervalOn;
            blinkerSwitchTime = blinkerInterval;
        }
        else
            blinkerSwitchTime = host::Mathf::Max(0.0f, blinkerSwitchTime - GetWorld().GetTime().deltaTime);
    }
    else
    {
        blinkerIntervalOn = false;
        blinkerSwitchTime = 0.0f;
    }
    if (gearTrans != nullptr)
        reverseLightsOn = gearTrans->curGearRatio < 0.0f;
    else if (conTrans != nullptr)
        reverseLightsOn = conTrans->reversing;
    brakelightsOn = BrakeLampsLit();
    // The lamps are told only when a state changed: the same states again would change nothing.
    const auto states = static_cast<std::uint8_t>(
        (headlightsOn ? 1u : 0u) | (highBeams ? 2u : 0u) | (brakelightsOn ? 4u : 0u) |
        (rightBlinkersOn && blinkerIntervalOn ? 8u : 0u) | (leftBlinkersOn && blinkerIntervalOn ? 16u : 0u) |
        (reverseLightsOn ? 32u : 0u));
    // The mask has six bits and is at most 63, so the initial 0xFF never matches and the first
    // pass reaches the lamps.
    if (states == m_told)
        return;
    m_told = states;
    SetLights(headlights, highBeams, headlightsOn);
    // Tail lamps: glow (half on) with the head lamps, fully on while braking.
    SetLights(brakeLights, brakelightsOn, headlightsOn || highBeams);
    SetLights(RightBlinkers, rightBlinkersOn && blinkerIntervalOn);
    SetLights(LeftBlinkers, leftBlinkersOn && blinkerIntervalOn);
    SetLights(ReverseLights, reverseLightsOn);
}
