// Suspension: activation, the spring frame, camber and steering, spring and damper forces, the
// compress capsule and the drive hand-off to the wheel.
#include "vehicle2/Suspension.h"

#include "vehicle2/DriveForce.h"
#include "vehicle2/FamilyMath.h"
#include "vehicle2/GlobalControl.h"
#include "vehicle2/PoseUnder.h"
#include "vehicle2/SuspensionProperties.h"
#include "vehicle2/VehicleParent.h"
#include "vehicle2/Wheel.h"

#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/physics/CapsuleCollider.h"
#include "host/physics/Rigidbody.h"

using family::Abs;
using host::Vector3;
using host::Mathf::Sin;

// Runs one wheel mount from its wheel's contact to forces on the body. Awake caches the
// components, the wheel and the side sign, and Start builds the capsule from them. FixedUpdate
// then keeps a strict order: it reads the mount's pose, derives compression and penetration from
// the contact, applies forces from those values, refreshes the capsule and passes drive to the
// wheel. Update turns travel and steering input into the angles a frame needs. The cached wheel
// pointer is shared by all these steps, and most of them skip their work when it is null.
void Suspension::Awake()
{
    tr = &GetTransform();
    rb = GetGameObject().GetComponentInParent<host::Rigidbody>();
    vp = GetGameObject().GetComponentInParent<VehicleParent>();
    targetDrive = GetGameObject().GetComponent<DriveForce>();
    properties = GetGameObject().GetComponent<SuspensionPropertyToggle>();
    // Resolved once, so the handle must be set before activation; a wheel assigned later is not
    // picked up here.
    m_wheel = wheel.Get();
    const host::GameObject* root = GetGameObject().Root();
    // The mount's z runs along the axle, so pointing against the root's right marks the left side.
    flippedSide = Vector3::Dot(tr->Forward(), root->GetTransform().Right()) < 0.0f;
    flippedSideFactor = flippedSide ? -1.0f : 1.0f;
    initialRotation = tr->LocalRotation();
}

void Suspension::Start()
{
    // Must come first: the capsule's tilt below uses camberAngle.
    GetCamber();
    if (generateHardCollider && m_wheel != nullptr)
    {
        host::GameObject& c = GetWorld().CreateObject("Compress Collider", &GetGameObject());
        c.SetLayer(GlobalControl::ignoreWheelCastLayer);
        compressTr = &c.GetTransform();
        compressTr->SetLocalPositionAndRotation(
            Vector3::Zero(), host::Quaternion::Euler(camberAngle, 0.0f, -casterAngle * flippedSideFactor));
        compressCol = &c.AddComponent<host::CapsuleCollider>();
        compressCol->SetDirection(host::CapsuleDirection::Y);
        // The 0.001 floors here and on the height keep the capsule from collapsing when a size or
        // the factor is 0.
        compressCol->SetRadius(host::Mathf::Max(0.001f, hardColliderRadiusFactor * m_wheel->rimWidth));
        compressCol->SetHeight(2.0f * host::Mathf::Max(m_wheel->actualRadius, 0.001f));
        compressCol->SetSharedMaterial(GlobalControl::Frictionless());
        // Recorded so that the first UpkeepCapsule does not rebuild the capsule just because the
        // factor looks new.
        hardColliderRadiusFactorPrev = hardColliderRadiusFactor;
    }
    // Keeps the range from running backwards: a minimum of -30 with a maximum of -40 becomes -30
    // to -30.
    steerRangeMax = host::Mathf::Max(steerRangeMin, steerRangeMax);
    if (properties != nullptr)
        UpdateProperties();
}

// Copies the listed toggles onto the mount's flags. A property missing from the list keeps its
// value, and if one is listed twice the later entry wins.
void Suspension::UpdateProperties()
{
    if (properties == nullptr)
        return;
    using P = SuspensionToggledProperty::Properties;
    for (const SuspensionToggledProperty& p : properties->properties)
    {
        switch (p.property)
        {
        case P::steerEnable:
            steerEnabled = p.toggled;
            break;
        case P::steerInvert:
            steerInverted = p.toggled;
            break;
        case P::driveEnable:
            driveEnabled = p.toggled;
            break;
        case P::driveInvert:
            driveInverted = p.toggled;
            break;
        case P::ebrakeEnable:
            ebrakeEnabled = p.toggled;
            break;
        case P::skidSteerBrake:
            skidSteerBrake = p.toggled;
            break;
        }
    }
}

void Suspension::GetSpringVectors(const host::Quaternion& rotation)
{
    // The angles change only with a preset or a bend: the local spring axis is kept until they do.
    if (!m_springKnown || casterAngle != m_springCaster || sideAngle != m_springSide ||
        flippedSideFactor != m_springFlip)
    {
        m_springKnown = true;
        m_springCaster = casterAngle;
        m_springSide = sideAngle;
        m_springFlip = flippedSideFactor;
        const float caster = Sin(casterAngle * family::kRadPerDeg);
        const float side = Sin(sideAngle * family::kRadPerDeg);
        // Zero angles give (0, -1, 0), straight down. A caster of 30 on an unflipped mount gives
        // (-0.5, -0.5, 0), which leans 45 degrees once normalized, so the authored angle is not
        // the final lean.
        m_springLocal = Vector3(-caster * flippedSideFactor,
                                host::Mathf::Max(Abs(caster * flippedSideFactor), Abs(side)) - 1.0f, -side);
    }
    springDirection = (rotation * m_springLocal).Normalized();
}

// With a solid axle, camber follows the line between the two rims; otherwise it comes from the
// curve. Without a wheel the last angle stays.
void Suspension::GetCamber()
{
    Wheel* w = m_wheel;
    const Suspension* other = oppositeWheel.Get();
    if (solidAxleCamber && other != nullptr && w != nullptr && w->connected && w->rim != nullptr &&
        other->m_wheel != nullptr && other->m_wheel->rim != nullptr)
    {
        const Vector3 d = tr->InverseTransformDirection(
            (other->m_wheel->rim->Position() - w->rim->Position()).Normalized());
        // The opposite rim lies towards -z. When level it gives -90 + 90 = 0 degrees; with d.y at
        // 0.1 it gives about 5.7.
        camberAngle = host::Mathf::Atan2(d.z, d.y) * family::kDegPerRad + 90.0f;
        return;
    }
    if (w == nullptr)
        return;
    // A detached wheel has no travel to read, so the curve is sampled at the target instead.
    camberAngle = camberCurve.Evaluate(w->connected ? w->travelDist : targetCompression);
}

void Suspension::FixedUpdate()
{
    // The mount's world pose is worked out once for the step, from the local poses up to the root:
    // the vehicle's body moves every step, so a world read would check every parent's kept pose,
    // find it stale and work it out the same way.
    const host::Quaternion rotation = family::WorldRotationByWalk(*tr);
    mountRotation = rotation;
    maxCompressPoint = family::WorldPositionByWalk(*tr);
    upDir = rotation * Vector3::Up();
    forwardDir = rotation * Vector3::Forward();
    targetCompression = 1.0f;
    // Camber is only read by the wheel's frame update, and Update sets it from the same travel first:
    // working it out here as well would only repeat that.
    GetSpringVectors(rotation);
    Wheel* w = m_wheel;
    if (w != nullptr && w->connected)
    {
        // No travel at all means always fully compressed (and no spring force below).
        compression = suspensionDistance > 0.0f
                          ? host::Mathf::Min(targetCompression,
                                             family::Clamp01(w->contactPoint.distance / suspensionDistance))
                          : 0.0f;
        // Compression stops at 0, so the depth beyond full compression is kept here: a contact
        // distance of -0.02 gives -0.02, and a positive one gives 0.
        penetration = host::Mathf::Min(0.0f, w->contactPoint.distance);
    }
    else
    {
        compression = detachedCompression;
        penetration = 0.0f;
    }
    if (targetCompression > 0.0f)
        ApplySuspensionForce();
    UpkeepCapsule();

    if (w == nullptr || targetDrive == nullptr)
        return;
    if (w->connected && w->targetDrive != nullptr)
    {
        // Both fields are written before SetDrive receives this drive, so it sees the current
        // step's values.
        targetDrive->active = driveEnabled;
        targetDrive->feedbackRPM = w->targetDrive->feedbackRPM;
        w->targetDrive->SetDrive(*targetDrive);
    }
    else if (!w->connected)
        targetDrive->feedbackRPM = targetDrive->rpm;
}

void Suspension::UpkeepCapsule()
{
    Wheel* w = m_wheel;
    if (!generateHardCollider || compressCol == nullptr || w == nullptr)
        return;
    setHardColliderRadiusFactor = hardColliderRadiusFactor;
    // The capsule is resized only when the factor or the wheel's size or popped state has changed.
    if (hardColliderRadiusFactor == hardColliderRadiusFactorPrev && !w->updatedSize && !w->updatedPopped)
        return;
    hardColliderRadiusFactorPrev = hardColliderRadiusFactor;
    const float radius = host::Mathf::Max(w->actualRadius, 0.001f);
    // The capsule's long axis follows the larger dimension. With factor 1, a radius of 0.35 and
    // rim width of 0.2 stand it along y with radius 0.2 and height 0.7; a radius of 0.3 and width
    // of 0.4 lay it along z with radius 0.3 and height 0.8.
    if (w->rimWidth > w->actualRadius)
    {
        compressCol->SetDirection(host::CapsuleDirection::Z);
        compressCol->SetRadius(host::Mathf::Max(0.001f, hardColliderRadiusFactor * radius));
        compressCol->SetHeight(2.0f * w->rimWidth);
    }
    else
    {
        compressCol->SetDirection(host::CapsuleDirection::Y);
        compressCol->SetRadius(host::Mathf::Max(0.001f, hardColliderRadiusFactor * w->rimWidth));
        compressCol->SetHeight(2.0f * radius);
    }
}

// Needs this step's compression, penetration, upDir and maxCompressPoint, so FixedUpdate sets them
// first. Only a grounded, connected wheel pushes.
void Suspension::ApplySuspensionForce()
{
    Wheel* w = m_wheel;
    if (w == nullptr || !w->grounded || !w->connected || rb == nullptr || vp == nullptr ||
        vp->norm == nullptr)
        return;
    const host::Quaternion normRotation = vp->norm->Rotation();
    const Vector3 normZ = normRotation * Vector3::Forward();
    // Speed of the mount point along the norm's z axis, the direction the spring pushes; negative
    // means the suspension is closing.
    const float v = (host::Quaternion::Inverse(normRotation) * rb->GetPointVelocity(maxCompressPoint)).z;
    const Vector3 at = applyForceAtGroundContact ? w->contactPoint.point : w->tr->Position();
    // The contact is the one of the last step: its ground may have gone since (the handle reads null).
    const host::Collider* groundCol = w->contactPoint.col.Get();
    host::Rigidbody* ground = groundCol != nullptr ? groundCol->AttachedRigidbody() : nullptr;

    if (suspensionDistance > 0.0f && targetCompression > 0.0f)
    {
        Vector3 dir = normZ;
        // The fifth power lets the push swing quickly towards the mount's up as the body tilts: a
        // dot of 1 uses normZ alone, while 0.8 gives it a weight of only about 0.33.
        if (leaningForce)
            dir = Vector3::Lerp(upDir, normZ, Abs(host::Mathf::Pow(Vector3::Dot(normZ, vp->upDir), 5.0f)));
        // The usual exponent of 1 leaves the curve's value as it is (the power would give it back).
        const float exponent = host::Mathf::Max(1.0f, springExponent);
        const float curve = springForceCurve.Evaluate(1.0f - compression);
        const float spring = exponent == 1.0f ? curve : host::Mathf::Pow(curve, exponent);
        // With a linear curve, exponent 1, compression 0.25, springForce 40, dampening 0.1 and v
        // -0.5, this is 40 * (0.75 - 0 + 0.05) = 32 m/s^2. Near full extension a rising body can
        // make the bracket negative, which pulls it down.
        const Vector3 force =
            dir * springForce *
            (spring - (1.0f - targetCompression) - springDampening * host::Mathf::Clamp(v, -1.0f, 1.0f));
        rb->AddForceAtPosition(force, at, host::ForceMode::Acceleration);
        // The ground gets the opposite push only if it has a body of its own; static ground and
        // the vehicle itself are skipped.
        if (ground != nullptr && ground != rb)
            ground->AddForceAtPosition(-force, w->contactPoint.point, host::ForceMode::Acceleration);
    }
    // The exact comparison works because clamping, or a mount without travel, yields exactly 0.
    if (compression == 0.0f && !generateHardCollider && applyHardContactForce)
    {
        // Both terms are zero or negative, so the push never points into the ground, and a rising
        // body adds no speed term. With v -3, sensitivity 2, penetration -0.02 and force 50, it is
        // 2.02 * 50 = 101 m/s^2.
        const Vector3 push =
            -(normRotation *
              Vector3(0.0f, 0.0f, host::Mathf::Clamp(v, -hardContactSensitivity, 0.0f) + penetration)) *
            hardContactForce;
        rb->AddForceAtPosition(push, at, host::ForceMode::Acceleration);
    }
}

void Suspension::Update()
{
    GetCamber();
    // Maps -1..1 onto the range: for -30 to 30 degrees, a steerAngle of 0.5 becomes 0.75 of the
    // way, or 15 degrees.
    steerDegrees = family::Lerp(steerRangeMin, steerRangeMax, (steerAngle + 1.0f) * 0.5f);
}
