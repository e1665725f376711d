#pragma once
// DriveForce: one link of a drivetrain of the second family (engine, transmission, wheel mount,
// wheel). A link hands rpm, torque and the engine's torque curve down the chain and reports the rpm it
// really turns at back up as feedbackRPM. Plain data on a component; set and read inside the fixed
// step. Units: rpm, torque as a share of the engine's (no unit).

#include "host/core/Component.h"
#include "host/physics/AnimationCurve.h"

#include <cstdint>

class DriveForce : public host::ComponentOf<DriveForce>
{
public:
    // What the chain reads and writes every step comes first, beside the component's own header.
    float rpm = 0.0f;           // target rotation speed (rpm)
    float torque = 0.0f;        // drive strength
    float feedbackRPM = 0.0f;   // rotation speed reported back (rpm)
    bool active = true;         // a transmission skips inactive outputs

private:
    // Which setting of a curve this link holds (0: none yet). It shares the object's first cache
    // line with the fields above, so a hand-off that changes no curve reads nothing behind them.
    std::uint32_t m_curveTag = 0;

public:
    host::AnimationCurve curve; // the engine's torque curve, passed down the chain

    // Gives this link a new curve; the links it drives take it over at their next hand-off.
    void SetCurve(const host::AnimationCurve& c)
    {
        curve = c;
        m_curveTag = NextCurveTag();
    }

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
    // first hand-off, or a new engine curve), so a running step copies nothing. The check compares
    // the tags of the two links' settings, which sit in their first lines beside rpm and torque.
    void CopyCurve(const DriveForce& from)
    {
        if (m_curveTag != from.m_curveTag)
        {
            curve = from.curve;
            m_curveTag = from.m_curveTag;
        }
    }
    static std::uint32_t NextCurveTag()
    {
        static std::uint32_t last = 0; // main thread only, like the links themselves
        return ++last;
    }
};
