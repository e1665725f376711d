#pragma once
// HoverWheel: one hover unit of a floating vehicle of the second family (VehicleParent.hover set).
// Its object's z axis points sideways (to either side), its x axis is the drive axis. Each physics
// step it probes the ground below, floats the root's body on a spring-like force and pushes it along
// and across its own axes with the motor's targets and the steering push; each frame it tilts its
// model (visual only). A detached unit neither floats, drives nor tilts. Forces are applied at the
// unit's position on the root's body. Main thread only; one all-hits ray per step into a fixed
// buffer, no allocation.

#include "vehicle2/HoverContact.h"

#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/math/Mathf.h"
#include "host/physics/AnimationCurve.h"
#include "host/physics/RaycastHit.h"

#include <array>

namespace host
{
class PhysicsScene;
class Rigidbody;
class Transform;
} // namespace host

class VehicleParent;

class HoverWheel : public host::ComponentOf<HoverWheel>
{
public:
    host::Transform* tr = nullptr;
    host::Rigidbody* rb = nullptr;
    VehicleParent* vp = nullptr;
    HoverContact contactPoint;
    bool grounded = false;
    float hoverDistance = 0.0f; // (m)
    host::Vector3 upDir;
    bool doFloat = false;
    float floatForce = 1.0f;
    host::AnimationCurve floatForceCurve = host::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float floatExponent = 1.0f;
    float floatDampening = 0.0f;
    float compression = 0.0f;
    float targetSpeed = 0.0f;
    float targetForce = 0.0f;
    float flippedSideFactor = 1.0f;
    float brakeForce = 1.0f;
    float ebrakeForce = 2.0f;
    float steerRate = 0.0f;
    float steerFactor = 0.0f;
    float sideFriction = 0.0f;
    host::Transform* visualWheel = nullptr;
    float visualTiltRate = 10.0f;
    float visualTiltAmount = 0.5f;
    float detachForce = host::Mathf::Infinity;
    float mass = 0.05f; // (kg) taken off the body while detached, and the loose unit's
    bool connected = true;
    bool canDetach = false;

    void Awake() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDestroy() override; // the loose unit goes with it

    void GetWheelContact();
    // The float force (world) and the drive force (world, already scaled by the ground distance).
    host::Vector3 FloatForce() const;
    host::Vector3 FloatDriveForce() const;
    void TiltWheel(float frameTime);
    void Detach();
    void Reattach();

private:
    void BrakeAndThrottle(float& b, float& e) const;
    host::PhysicsScene* m_physics = nullptr;
    bool m_warnedDistance = false;
    float m_detachedMass = 0.0f;
    // The loose unit: a copy of the model with its own body, made at the first Detach and kept.
    void MakeDetachedUnit();
    host::Handle<host::GameObject> m_detachedUnit;
    host::Rigidbody* m_detachedBody = nullptr;
};
