#pragma once
// VehicleBalance: keeps a one- or two-wheeled vehicle of the second family upright, on its root:
// it leans the vehicle into turns (roll input and steering by speed) and slides, pitches it for
// wheelies and stoppies from the pitch input (no stoppie above endoSpeedThreshold) and holds its yaw
// to the steering while balancing on one wheel. Torques are accelerations. Main thread only; no
// allocation.

#include "host/core/Component.h"
#include "host/core/math/Vector3.h"
#include "host/physics/AnimationCurve.h"

namespace host
{
class Rigidbody;
class Transform;
} // namespace host

class VehicleParent;

class VehicleBalance : public host::ComponentOf<VehicleBalance>
{
public:
    host::Transform* tr = nullptr;
    host::Rigidbody* rb = nullptr;
    VehicleParent* vp = nullptr;
    float actualPitchInput = 0.0f;
    host::Vector3 targetLean;       // in the ground frame's axes
    host::Vector3 targetLeanActual; // world, unit length
    host::Vector3 leanFactor;       // x pitch lean, y steering yaw, z roll lean; zero: off
    float leanSmoothness = 0.0f;
    host::AnimationCurve leanRollCurve = host::AnimationCurve::Linear(0.0f, 0.0f, 10.0f, 1.0f);
    host::AnimationCurve leanPitchCurve = host::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    host::AnimationCurve leanYawCurve = host::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float endoSpeedThreshold = 0.0f; // (m/s)
    float pitchExponent = 0.0f;
    float slideLeanFactor = 1.0f;

    void Awake() override;
    void FixedUpdate() override;

    // The pitch input after the one-wheel and stoppie rules.
    float PitchInput() const;
    // The target lean of this step in the ground frame's axes.
    host::Vector3 TargetLean() const;
    void ApplyLean();

private:
    bool m_warnedExponent = false;
};
