// MobileInput and MobileInputGet: the on-screen control panel and its reader on the vehicle.
#include "vehicle2/MobileInput.h"

#include "vehicle2/VehicleParent.h"

#include "host/core/GameObject.h"
#include "host/core/World.h"
#include "host/core/math/Mathf.h"

using host::Mathf::Clamp;
using host::Mathf::Clamp01;

// Keeps the values of the on-screen controls, clamped by their setters, and copies them to the
// vehicle every physics step. The reader looks up the panel and the vehicle once in Start and then
// polls the panel's fields. Steering, yaw and pitch come from the device's acceleration or from
// the panel's steer value, depending on ControlMode.
void MobileInput::SetAccel(float f)
{
    accel = Clamp01(f);
}
void MobileInput::SetBrake(float f)
{
    brake = Clamp01(f);
}
void MobileInput::SetSteer(float f)
{
    steer = Clamp(f, -1.0f, 1.0f);
}
void MobileInput::SetEbrake(float f)
{
    ebrake = Clamp01(f);
}

void MobileInput::ChangeControls()
{
    const bool show = ControlMode != MobileControlMode::Accelerometer;
    for (host::GameObject* panel : {Left.Get(), Right.Get()})
        if (panel != nullptr)
            panel->SetActive(show);
}

void MobileInputGet::Start()
{
    vp = GetGameObject().GetComponent<VehicleParent>();
    setter = GetWorld().FindObjectOfType<MobileInput>();
}

void MobileInputGet::FixedUpdate()
{
    // Without a panel in the scene at Start the vehicle's inputs are left alone, free for another
    // source.
    if (setter == nullptr || vp == nullptr)
        return;
    const MobileInput& s = *setter;
    vp->SetAccel(s.accel);
    vp->SetBrake(s.brake);
    vp->SetEbrake(s.ebrake);
    vp->boostButton = s.boost;
    if (s.ControlMode == MobileControlMode::Accelerometer)
    {
        const host::Vector3 a = deviceAcceleration;
        // Taken before accelerationPrev is overwritten, or it would be zero. It makes steering
        // answer a quick tilt more strongly: a.x going from 0.1 to 0.3 with a deltaFactor of 2
        // gives 0.7 before steerFactor.
        accelerationDelta = a - accelerationPrev;
        accelerationPrev = a;
        vp->SetSteer(steerFactor * (a.x + deltaFactor * accelerationDelta.x));
        vp->SetYaw(a.x * flipFactor);
        vp->SetPitch(-a.z * flipFactor);
        return;
    }
    vp->SetSteer(steerFactor * s.steer);
    vp->SetYaw(flipFactor * s.steer);
    vp->SetPitch(-flipFactor * s.steer);
}
