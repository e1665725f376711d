#pragma once
// Suspension: the mount of one wheel of the second family, on an object under the vehicle root with
// the Wheel as its child. Each fixed step it works out the spring direction from caster and side
// angles, the compression from the wheel's ground contact, and pushes the body with spring, damper
// and (without hard colliders) bottom-out accelerations; it hands the transmission's drive to its
// wheel and reports the wheel's rpm back. Each frame it sets camber and the steer angle. Creates the
// "Compress Collider" capsule on the ignore-wheel-cast layer when generateHardCollider is set.
//
// Local frame: y up, z along the axle, x along rolling; a mount on the left side ("flipped") has
// flippedSideFactor -1. Does not own the wheel or the body. Main thread only; allocation-free in the
// fixed step. Units: metres, degrees for authored angles, accelerations in m/s^2.

#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/math/Quaternion.h"
#include "host/core/math/Vector3.h"
#include "host/physics/AnimationCurve.h"

#include <vector>

namespace host
{
class CapsuleCollider;
class Rigidbody;
class Transform;
} // namespace host

class DriveForce;
class SuspensionPart;
class SuspensionPropertyToggle;
class VehicleParent;
class Wheel;

class Suspension : public host::ComponentOf<Suspension>
{
public:
    // What every fixed step reads and writes (the mount's own step, its wheel's and the steering's)
    // leads the object; what a frame, a preset or a hit reads follows.
    host::Transform* tr = nullptr;
    host::Rigidbody* rb = nullptr;
    VehicleParent* vp = nullptr;
    DriveForce* targetDrive = nullptr;
    host::Quaternion mountRotation = host::Quaternion::Identity(); // (world) read at the start of the step
    host::Vector3 maxCompressPoint, springDirection, upDir, forwardDir;
    float flippedSideFactor = 1.0f;
    float suspensionDistance = 0.0f; // (m)
    float compression = 1.0f;        // 0 fully compressed .. 1 fully extended
    float targetCompression = 1.0f;
    float penetration = 0.0f; // (m) <= 0
    float springForce = 0.0f;
    float springExponent = 0.0f;
    float springDampening = 0.0f;
    float extendSpeed = 20.0f;
    float brakeForce = 0.0f;
    float ebrakeForce = 0.0f;
    float steerFactor = 1.0f;
    float steerAngle = 0.0f; // -1..1
    float sideAngle = 0.0f, casterAngle = 0.0f, toeAngle = 0.0f; // (degrees)
    float pivotOffset = 0.0f;                                    // (m)
    bool steerEnabled = true, steerInverted = false, driveEnabled = true, driveInverted = false,
         ebrakeEnabled = true, skidSteerBrake = false;
    bool jammed = false;
    bool generateHardCollider = true;
    bool applyHardContactForce = true;
    bool applyForceAtGroundContact = true;
    bool leaningForce = false;
    float hardColliderRadiusFactor = 1.0f;
    float hardColliderRadiusFactorPrev = 0.0f;
    float setHardColliderRadiusFactor = 0.0f;
    host::CapsuleCollider* compressCol = nullptr;
    host::AnimationCurve springForceCurve = host::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

private:
    Wheel* m_wheel = nullptr;
    // The spring axis in the mount's space, and the angles it was worked out for.
    host::Vector3 m_springLocal;
    float m_springCaster = 0.0f, m_springSide = 0.0f, m_springFlip = 0.0f;
    bool m_springKnown = false;

public:
    float hardContactForce = 50.0f;
    float hardContactSensitivity = 2.0f;
    float detachedCompression = 0.5f;

    bool flippedSide = false;
    host::Quaternion initialRotation;
    host::Handle<Wheel> wheel;
    host::Transform* compressTr = nullptr;

    float steerRangeMin = 0.0f; // (degrees)
    float steerRangeMax = 0.0f; // (degrees)
    float steerDegrees = 0.0f;
    float ackermannFactor = 0.0f;
    host::AnimationCurve camberCurve = host::AnimationCurve::Linear(0.0f, -10.0f, 1.0f, 10.0f);
    float camberAngle = 0.0f;
    bool solidAxleCamber = false;
    host::Handle<Suspension> oppositeWheel;
    std::vector<host::Handle<SuspensionPart>> movingParts; // the visual linkage (registers itself)

    SuspensionPropertyToggle* properties = nullptr;
    float jamForce = host::Mathf::Infinity;
    host::Vector3 damagePivot; // (m) suspension axes: what a bending hit turns the mount about

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;

    void GetCamber();
    void UpdateProperties();
    void GetSpringVectors(const host::Quaternion& rotation); // rotation: the mount's, this step
    void ApplySuspensionForce();

private:
    void UpkeepCapsule();
};
