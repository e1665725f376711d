#pragma once
// MobileInput and MobileInputGet: on-screen driving of a vehicle of the second family. MobileInput
// (one per scene) is the control panel the on-screen buttons write through its clamping setters;
// MobileInputGet (on the vehicle) copies its values into the vehicle each fixed step, steering from
// the panel (Buttons) or from the device tilt (Accelerometer; a desktop has none, so it reads 0).
// Screen orientation is the platform's: the desktop window keeps its own. Main thread only.

#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/math/Vector3.h"

namespace host
{
class GameObject;
}

class VehicleParent;

enum class MobileControlMode
{
    Accelerometer = 0,
    Buttons = 1,
};

class MobileInput : public host::ComponentOf<MobileInput>
{
public:
    int screenRot = 3;
    MobileControlMode ControlMode = MobileControlMode::Buttons;
    host::Handle<host::GameObject> Left, Right;
    float accel = 0.0f, brake = 0.0f, steer = 0.0f, ebrake = 0.0f;
    bool boost = false;

    void SetAccel(float f);
    void SetBrake(float f);
    void SetSteer(float f);
    void SetEbrake(float f);
    void SetBoost(bool b) { boost = b; }
    void ChangeControls();

    void Start() override { ChangeControls(); }
};

class MobileInputGet : public host::ComponentOf<MobileInputGet>
{
public:
    VehicleParent* vp = nullptr;
    MobileInput* setter = nullptr;
    float steerFactor = 1.0f, flipFactor = 1.0f, deltaFactor = 10.0f;
    host::Vector3 accelerationPrev, accelerationDelta;
    // The device's acceleration (g units); a desktop reports none.
    host::Vector3 deviceAcceleration;

    void Start() override;
    void FixedUpdate() override;
};
