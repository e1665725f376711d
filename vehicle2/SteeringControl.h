#pragma once
// SteeringControl: turns the driver's steering input into the steer inputs of the steered wheel
// mounts, limited by forward speed through steerCurve, smoothed at steerRate per step; it can turn a
// steering-wheel model. On any object of a vehicle of the second family. Main thread only.

#include "vehicle2/InlineList.h"

#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/physics/AnimationCurve.h"

#include <vector>

namespace host
{
class Transform;
struct Time;
}

class Suspension;
class VehicleParent;

class SteeringControl : public host::ComponentOf<SteeringControl>
{
public:
    // What the fixed step reads fills the object's first two cache lines, the steered mounts' list
    // included; the steering-wheel model's fields follow.
    float steerRate = 0.1f;
    float steerAmount = 0.0f;
    float steerCurveStretch = 1.0f;
    bool limitSteer = true;
    bool applyInReverse = true;
    VehicleParent* vp = nullptr;
    host::AnimationCurve steerCurve = host::AnimationCurve::Linear(0.0f, 1.0f, 30.0f, 0.1f);

private:
    const host::Time* m_time = nullptr;            // the world's clock, found at activation
    family::InlineList<Suspension, 2> m_steered; // resolved from steeredWheels at activation
    bool m_warnedStretch = false;

public:
    host::Transform* tr = nullptr;
    std::vector<host::Handle<Suspension>> steeredWheels;
    bool rotate = false;
    float maxDegreesRotation = 0.0f;
    float rotationOffset = 0.0f;
    float steerRot = 0.0f;

    void Awake() override;
    void FixedUpdate() override;
    void Update() override;

    // The steering limit at this forward speed (1 without limitSteer).
    float SteerLimit(float forwardSpeed);
};
