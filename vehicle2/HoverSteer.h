#pragma once
// HoverSteer: the steering of a hover vehicle of the second family: the driver's steering, limited
// by forward speed through steerCurve, becomes the steering push of the steered hover units; it can
// turn a steering-wheel model. Main thread only; no allocation.

#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/physics/AnimationCurve.h"

#include <vector>

namespace host
{
class Transform;
}

class HoverWheel;
class VehicleParent;

class HoverSteer : public host::ComponentOf<HoverSteer>
{
public:
    host::Transform* tr = nullptr;
    VehicleParent* vp = nullptr;
    float steerRate = 1.0f;
    float steerAmount = 0.0f;
    host::AnimationCurve steerCurve = host::AnimationCurve::Linear(0.0f, 1.0f, 30.0f, 0.1f);
    float steerCurveStretch = 1.0f;
    std::vector<host::Handle<HoverWheel>> steeredWheels;
    bool rotate = false;
    float maxDegreesRotation = 0.0f;
    float rotationOffset = 0.0f;
    float steerRot = 0.0f;

    void Awake() override;
    void FixedUpdate() override;
    void Update() override;

private:
    std::vector<HoverWheel*> m_steered;
    bool m_warnedStretch = false;
};
