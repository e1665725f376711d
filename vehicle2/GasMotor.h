#pragma once
// GasMotor: a combustion engine of the second family. Each fixed step it shapes the throttle (brake
// while reversing under brake-to-reverse, burnouts), sets its drive's target rpm from the torque
// curve's top speed and its torque from the curve at the feedback rpm (no torque above the target
// rpm: no engine braking force), and hands copies to its output links, each with (1/n)^driveDividePower
// of the torque; the feedback rpm is the outputs' mean. Each frame it works out the engine sound's
// target pitch (dips while shifting, fades in the air without throttle). Main thread only;
// allocation-free in the fixed step. Units: rpm; torque curve time axis in thousands of rpm.

#include "vehicle2/DerivedComponent.h"
#include "vehicle2/InlineList.h"
#include "vehicle2/Motor.h"

#include "host/core/Handle.h"

#include <vector>

class DriveForce;
class GearboxTransmission;

class GasMotor : public DerivedComponent<GasMotor, Motor>
{
public:
    // What the fixed step reads and writes first (right behind the engine base's sounds and looks).
    host::AnimationCurve torqueCurve = host::AnimationCurve::EaseInOut(0.0f, 0.0f, 8.0f, 1.0f);
    float inertia = 0.0f; // 0..1
    bool canReverse = false;
    bool shifting = false;
    DriveForce* targetDrive = nullptr;
    float maxRPM = 0.0f; // (thousands of rpm)
    float driveDividePower = 3.0f;
    float actualAccel = 0.0f;
    host::Handle<GearboxTransmission> transmission;

private:
    family::InlineList<DriveForce, 1> m_outputs; // resolved from outputDrives at activation

public:
    std::vector<host::Handle<DriveForce>> outputDrives;
    bool pitchIncreaseBetweenShift = false;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;

    void GetMaxRPM();
    // The pitch dip of a gearbox shift: 1 when not shifting.
    float ShiftPitchFactor() const;
};
