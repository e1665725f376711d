#pragma once
// VehicleStandardInput: the player's controls for the car. Each physics step it reads the input
// rig's axes into the VehicleController's steer, throttle, brake and handbrake (one control drives
// forwards, brakes and reverses by speed), and serves three requests: put the car back (in the stunt
// scene at the stored checkpoint pose), start a boost and end it. The level triggers write m_pos /
// m_rot (checkpoints) and m_doReset (fail zones); the level's start marker is the first pose.
// Sits on the car's root next to the controller; does not own it or the camera. Main thread only:
// Update only raises flags, FixedUpdate consumes them.

#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/math/Quaternion.h"
#include "host/core/math/Vector3.h"

#include <cstdint>
#include <string>

class ChaseCamera;

namespace Kestrel
{

class VehicleController;

enum class ThrottleAndBrakeInput : std::int32_t
{
    SingleAxis = 0,
    SeparateAxes = 1,
};

class VehicleStandardInput : public host::ComponentOf<VehicleStandardInput>
{
public:
    host::Handle<VehicleController> target; // the controller on this object when not set
    host::Handle<ChaseCamera> Cam;          // the scene's chase camera; found when not set
    bool continuousForwardAndReverse = true;
    host::Quaternion m_rot{0.0f, 0.0f, 0.0f, 0.0f}; // reset orientation (world); all zero until set
    host::Vector3 m_pos;                            // reset position (world, m)
    ThrottleAndBrakeInput throttleAndBrakeInput = ThrottleAndBrakeInput::SingleAxis;
    std::string steerAxis = "Horizontal";
    std::string throttleAndBrakeAxis = "Vertical";
    std::string throttleAxis = "Fire2";
    std::string brakeAxis = "Fire3";
    std::string handbrakeAxis = "Jump";
    int resetVehicleKey = 0; // host key code; 0 = none
    int BoostVehicleKey = 0; // host key code; 0 = none
    bool m_doReset = false;
    bool m_doBoost = false;
    bool m_doBoostEnd = false;

    void OnEnable() override;
    void Update() override;
    void FixedUpdate() override;

private:
    VehicleController* Target() const;
    void SetCameraMinFov(float degrees) const;
};

} // namespace Kestrel
