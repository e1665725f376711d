#pragma once
// DriveForce: one link of a drivetrain of the second family (engine, transmission, wheel mount,
// wheel). A link hands rpm, torque and the engine's torque curve down the chain and reports the rpm it
// really turns at back up as feedbackRPM. Plain data on a component; set and read inside the fixed
// step. Units: rpm, torque as a share of the engine's (no unit).

#include "host/core/Component.h"
#include "host/physics/AnimationCurve.h"

class DriveForce : public host::ComponentOf<DriveForce>
{
public:
    // What the chain reads and writes every step comes first, beside the component's own header.
    float rpm = 0.0f;           // target rotation speed (rpm)
    float torque = 0.0f;        // drive strength
    float feedbackRPM = 0.0f;   // rotation speed reported back (rpm)
    bool active = true;         // a transmission skips inactive outputs
    host::AnimationCurve curve; // the engine's torque curve, passed down the chain

    void SetDrive(const DriveForce& from)
    {
        rpm = from.rpm;
        torque = from.torque;
        CopyCurve(from);
    }
    void SetDrive(const DriveForce& from, float torqueFactor)
    {
        rpm = from.rpm;
        torque = from.torque * torqueFactor;
        CopyCurve(from);
    }

private:
    // The curve is the same few keys all down the chain: it is taken over only when it changed (the
    // first hand-off, or a new engine curve), so a running step copies nothing. The check reads the
    // key count and the last key's time of the keys the curves share.
    void CopyCurve(const DriveForce& from)
    {
        if (curve.Length() != from.curve.Length() || curve.EndTime() != from.curve.EndTime())
            curve = from.curve;
    }
};
