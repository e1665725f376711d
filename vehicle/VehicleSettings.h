#pragma once
// VehicleSettings: the authored tuning of one player car (the VehicleController's public settings,
// less its scene references). A car file's "controller" section fills one; VehicleController derives
// from it so game code reads controller.maxDriveForce directly. Value type.
// Units: metres, seconds, m/s, newtons, kilograms, degrees.

#include "vehicle/VehicleEnums.h"

namespace Kestrel
{

struct VehicleSettings
{
    CenterOfMassMode centerOfMassMode = CenterOfMassMode::Parametric;
    float centerOfMassPosition = 0.5f;     // Parametric: 0 on the rear axle line .. 1 on the front one
    float centerOfMassHeightOffset = 0.0f; // Parametric: above the wheels' base height (m)

    float maxSpeedForward = 27.78f;  // (m/s)
    float maxSpeedReverse = 12.0f;   // (m/s)
    float tireFriction = 1.0f;       // overall friction coefficient of the tires
    float rollingResistance = 0.05f; // brake share applied with no input
    float antiRoll = 0.2f;           // 0 lateral force at the contact .. 1 at the centre-of-mass height
    float maxSteerAngle = 35.0f;     // (degrees)
    float aeroDrag = 0.0f;           // quadratic drag coefficient (N per (m/s)^2)
    float aeroDownforce = 1.0f;      // quadratic downforce coefficient (N per (m/s)^2)
    float driveBalance = 0.5f;       // 0 rear .. 1 front
    float brakeBalance = 0.5f;
    float tireFrictionBalance = 0.5f;
    float aeroBalance = 0.5f;  // aerodynamic force point: 0 rear axle line .. 1 front
    float handlingBias = 0.5f; // shift of the steered wheels' lateral force point; 0.5 neutral

    float maxDriveForce = 2000.0f;       // (N)
    float forceCurveShape = 0.5f;        // bias of the drive-force-versus-speed curve
    float maxDriveSlip = 4.0f;           // (m/s)
    float driveForceToMaxSlip = 1000.0f; // (N)
    float maxBrakeForce = 3000.0f;       // (N)
    float brakeForceToMaxSlip = 1000.0f; // (N)
    BrakeMode brakeMode = BrakeMode::Slip;
    float maxBrakeSlip = 2.0f; // (m/s)
    float maxBrakeRatio = 0.5f;
    BrakeMode handbrakeMode = BrakeMode::Slip;
    float maxHandbrakeSlip = 10.0f; // (m/s)
    float maxHandbrakeRatio = 1.0f;

    bool tractionControl = false;
    float tractionControlRatio = 1.0f;
    bool brakeAssist = false;
    float brakeAssistRatio = 1.0f;
    bool steeringLimit = false;
    float steeringLimitRatio = 0.5f;
    bool steeringAssist = true;
    float steeringAssistRatio = 0.5f;

    UpdateRate wheelUpdateRate = UpdateRate::PerFrame;
    PositionMode wheelPositionMode = PositionMode::Accurate;
    float sleepVelocity = 0.2f; // (m/s)
    float defaultGroundGrip = 1.0f;
    float defaultGroundDrag = 0.0f;
    bool disallowRuntimeChanges = false;
    bool disableSteerAngleCorrection = false;
    bool showCollisionGizmos = false;
    bool processContacts = false;
    float impactThreeshold = 0.6f;     // approach speed along the normal that makes an impact (m/s)
    float impactInterval = 0.2f;       // minimum spacing of impact notifications (s)
    float impactIntervalRandom = 0.4f; // relative random spread of that spacing
    float impactMinSpeed = 2.0f;       // relative speed that makes a newly begun collision an impact (m/s)
    bool computeExtendedTireData = false;

    // Clamps what must not be negative (slips, forces, speeds, drag) and the force-to-slip ratios to
    // at least 1. Run whenever authored values change (a car file is loaded).
    void ValidateSettings();
};

} // namespace Kestrel
