// Wheel: activation, the order of one fixed step, size and pressure tracking, leaks and popping, and
// the frame-time turn of the wheel model.
#include "vehicle2/Wheel.h"

#include "vehicle2/DriveForce.h"
#include "vehicle2/FamilyMath.h"
#include "vehicle2/GlobalControl.h"
#include "vehicle2/Suspension.h"
#include "vehicle2/VehicleParent.h"

#include "host/audio/AudioSource.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/physics/PhysicsScene.h"
#include "host/physics/Rigidbody.h"
#include "host/physics/SphereCollider.h"

using family::Abs;
using host::Vector3;

namespace
{
// A leaking tire loses half its pressure per second and, once flat, pops after this much wear.
constexpr float kLeakRate = 0.5f; // (1/s)
constexpr float kPopWear = 1000.0f;
constexpr float kRimColliderSlack = 0.005f; // (m)
} // namespace

void Wheel::Awake()
{
    tr = &GetTransform();
    m_time = &GetWorld().GetTime();
    rb = GetGameObject().GetComponentInParent<host::Rigidbody>();
    vp = GetGameObject().GetComponentInParent<VehicleParent>();
    if (host::GameObject* parent = GetGameObject().Parent())
        suspensionParent = parent->GetComponent<Suspension>();
    targetDrive = GetGameObject().GetComponent<DriveForce>();
    initialTirePressure = tirePressure;
    const auto& kids = GetGameObject().Children();
    rim = kids.empty() ? nullptr : &kids.front()->GetTransform();
    if (rim != nullptr && !rim->GetGameObject().Children().empty())
        tire = &rim->GetGameObject().Children().front()->GetTransform();
    actualRadius = popped ? rimRadius : family::Lerp(rimRadius, tireRadius, tirePressure);
    m_physics = GetWorld().GetSystem<host::PhysicsScene>();
    currentRPM = 0.0f;
}

void Wheel::Start()
{
    if (suspensionParent != nullptr)
        travelDist = suspensionParent->targetCompression;
    const host::GameObject* parent = GetGameObject().Parent();
    m_mountUnscaled = parent != nullptr && parent->GetTransform().LossyScale() == Vector3::One();
    if (generateHardCollider)
    {
        // Under the mount rather than the wheel: a sphere does not care how the wheel is steered or
        // cambered, so steering moves nothing.
        host::GameObject* mount = GetGameObject().Parent();
        host::GameObject& c =
            GetWorld().CreateObject("Rim Collider", mount != nullptr ? mount : &GetGameObject());
        c.SetLayer(GlobalControl::ignoreWheelCastLayer);
        sphereColTr = &c.GetTransform();
        sphereColTr->SetLocalPositionAndRotation(Vector3::Zero(), host::Quaternion::Identity());
        m_colliderUnderMount = mount != nullptr;
        m_colliderLocal = Vector3::Zero();
        sphereCol = &c.AddComponent<host::SphereCollider>();
        sphereCol->SetCarriesMass(false); // follows the rim: a contact shape, not part of the body's mass
        sphereCol->SetRadius(host::Mathf::Max(0.001f, host::Mathf::Min(rimWidth * 0.5f, rimRadius * 0.5f)));
        sphereCol->SetSharedMaterial(GlobalControl::Frictionless());
    }
    tireWidthPrev = tireWidth;
    tireRadiusPrev = tireRadius;
    rimWidthPrev = rimWidth;
    rimRadiusPrev = rimRadius;
    tirePressurePrev = tirePressure;
    poppedPrev = popped;
    // What the step hands on as the wheel's size and popping: written again only when they change.
    setTireWidth = tireWidth;
    setTireRadius = tireRadius;
    setRimRadius = rimRadius;
    setRimWidth = rimWidth;
    setTirePressure = tirePressure;
    setPopped = popped;
    m_peakForwardGrip = 0.0f;
    for (const host::Keyframe& k : forwardFrictionCurve.Keys())
        m_peakForwardGrip = host::Mathf::Max(m_peakForwardGrip, k.value);
}

float Wheel::SafeCircumference()
{
    // A tire of radius 0 (or a popped one on a rim of radius 0) cannot roll: its rpm reads 0.
    if (circumference > 0.0f)
        return circumference;
    if (!m_warnedRadius)
        family::WarnOnce(m_warnedRadius,
                         GetGameObject().Name() + ": wheel radius is 0; its rotation reads 0");
    return 0.0f;
}

void Wheel::FixedUpdate()
{
    Suspension* s = suspensionParent;
    if (s == nullptr || vp == nullptr || rb == nullptr || targetDrive == nullptr)
        return;
    const float dt = m_time->fixedDeltaTime;
    // The wheel's world rotation is read once for the step: nothing in the step turns it. Under its
    // mount it is the mount's rotation of this step times its own, exactly what a world read gives
    // without checking the parents' poses; its position likewise is the mount's placing of its own.
    const bool underMount = GetGameObject().Parent() == &s->GetGameObject();
    m_stepRotation = underMount ? s->mountRotation * tr->LocalRotation() : tr->Rotation();
    upDir = m_stepRotation * Vector3::Up();
    actualRadius = popped ? rimRadius : family::Lerp(rimRadius, tireRadius, tirePressure);
    circumference = 2.0f * family::kPi * actualRadius;
    localVel = rb->GetPointVelocity(forceApplicationPoint);

    actualEbrake = s->ebrakeEnabled ? s->ebrakeForce : 0.0f;
    actualTargetRPM = targetDrive->rpm * (s->driveInverted ? -1.0f : 1.0f);
    actualTorque =
        s->driveEnabled ? family::Lerp(targetDrive->torque, Abs(vp->accelInput), vp->burnout) : 0.0f;

    GetWheelContact();
    airTime = grounded ? 0.0f : airTime + dt;
    forceApplicationPoint = applyForceAtGroundContact ? contactPoint.point
                            : underMount                ? s->tr->TransformPoint(tr->LocalPosition())
                                                        : tr->Position();
    if (connected)
    {
        GetRawRPM();
        ApplyDrive();
    }
    else
    {
        rawRPM = 0.0f;
        currentRPM = 0.0f;
    }
    if (s->compression < travelDist || grounded)
        travelDist = s->compression;
    else
        travelDist = family::Lerp(travelDist, s->compression, s->extendSpeed * dt);
    PositionWheel();
    if (!connected)
        return;
    if (generateHardCollider)
        TrackSize();
    GetSlip();
    ApplyFriction();
    ApplyBurnoutSpin();
    TrackPoppedAndLeak();
}

void Wheel::ApplyBurnoutSpin()
{
    const Suspension& s = *suspensionParent;
    if (vp->burnout <= 0.0f || targetDrive->rpm == 0.0f || actualEbrake * vp->ebrakeInput != 0.0f ||
        !grounded)
        return;
    // Steering during a burnout swings the tail round.
    const Vector3 a = s.forwardDir * (-s.flippedSideFactor) *
                      (vp->steerInput * vp->burnoutSpin * currentRPM *
                       host::Mathf::Min(0.1f, targetDrive->torque) * 0.001f) *
                      vp->burnout * (popped ? 0.5f : 1.0f) * contactPoint.surfaceFriction;
    rb->AddForceAtPosition(a, s.maxCompressPoint, host::ForceMode::Acceleration); // the mount, this step
}

void Wheel::TrackSize()
{
    updatedSize = rimWidth != rimWidthPrev || rimRadius != rimRadiusPrev || tireWidth != tireWidthPrev ||
                  tireRadius != tireRadiusPrev || tirePressure != tirePressurePrev;
    if (!updatedSize)
        return; // the kept and handed-on sizes already are these
    setTireWidth = tireWidth;
    setTireRadius = tireRadius;
    setRimRadius = rimRadius;
    setRimWidth = rimWidth;
    setTirePressure = tirePressure;
    if ((rimWidth != rimWidthPrev || rimRadius != rimRadiusPrev) && sphereCol != nullptr)
        sphereCol->SetRadius(host::Mathf::Max(0.001f, host::Mathf::Min(rimWidth * 0.5f, rimRadius * 0.5f)));
    tireWidthPrev = tireWidth;
    tireRadiusPrev = tireRadius;
    rimWidthPrev = rimWidth;
    rimRadiusPrev = rimRadius;
    tirePressurePrev = tirePressure;
}

void Wheel::TrackPoppedAndLeak()
{
    if (popped != poppedPrev)
    {
        setPopped = popped;
        if (tire != nullptr)
            tire->GetGameObject().SetActive(!popped);
        updatedPopped = true;
    }
    else
        updatedPopped = false;
    poppedPrev = popped;

    if (airLeakTime < 0.0f)
        return;
    const host::Time& time = *m_time;
    tirePressure = family::Clamp01(tirePressure - kLeakRate * time.fixedDeltaTime);
    if (!grounded)
        return;
    airLeakTime += host::Mathf::Max(Abs(currentRPM) * 0.001f, localVel.Magnitude() * 0.1f) * time.timeScale;
    if (airLeakTime > kPopWear && tirePressure == 0.0f)
    {
        popped = true;
        airLeakTime = -1.0f;
        if (impactSnd != nullptr && tirePopClip && impactSnd->IsActiveAndEnabled())
        {
            impactSnd->pitch = 1.0f;
            impactSnd->PlayOneShot(tirePopClip);
        }
    }
}

void Wheel::Deflate()
{
    airLeakTime = 0.0f;
    if (impactSnd != nullptr && tireAirClip && impactSnd->IsActiveAndEnabled())
    {
        impactSnd->pitch = 1.0f;
        impactSnd->PlayOneShot(tireAirClip);
    }
}

void Wheel::PositionWheel()
{
    const Suspension& s = *suspensionParent;
    if (rim == nullptr)
        return;
    // The lean follows the mount's angles and the pivot the steer yaw RotateWheel last set: both
    // are worked out again only when those change (a preset or a bend, a new frame's steering).
    if (!(s.sideAngle == m_leanSide && s.casterAngle == m_leanCaster))
    {
        m_leanSide = s.sideAngle;
        m_leanCaster = s.casterAngle;
        m_lean = host::Mathf::Max(Abs(host::Mathf::Sin(s.sideAngle * family::kRadPerDeg)),
                                  Abs(host::Mathf::Sin(s.casterAngle * family::kRadPerDeg)));
    }
    if (!(m_localYaw == m_pivotYaw))
    {
        m_pivotYaw = m_localYaw;
        const float yaw = m_localYaw * family::kRadPerDeg;
        m_pivotLocal = Vector3(host::Mathf::Sin(yaw), 0.0f, host::Mathf::Cos(yaw));
    }
    const float lean = m_lean;
    const Vector3 pivot = s.mountRotation * m_pivotLocal;
    const Vector3 p = s.maxCompressPoint + s.springDirection * s.suspensionDistance * travelDist +
                      s.upDir * (lean * lean) * actualRadius + pivot * s.pivotOffset -
                      s.forwardDir * s.pivotOffset;
    // The rim sphere follows the rim only once it is kRimColliderSlack away: each move is a move of a
    // shape in the body's broad-phase box.
    const host::GameObject* mount = &s.GetGameObject();
    if (GetGameObject().Parent() == mount && tr->LocalScale() == Vector3::One() && m_mountUnscaled)
    {
        // The wheel under the mount: the rim is placed from the mount's pose of this step instead of
        // walking up to the world for the inverse of every parent (same point, fewer reads). Only the
        // rim's look depends on it, so the frame update moves it (PlaceRim), beside its turn.
        const Vector3 inMount = host::Quaternion::Inverse(s.mountRotation) * (p - s.maxCompressPoint);
        m_rimInMount = inMount;
        m_rimPending = true;
        if (sphereColTr == nullptr || !connected)
            return;
        if (!m_colliderUnderMount)
        {
            if ((sphereColTr->Position() - p).SqrMagnitude() > kRimColliderSlack * kRimColliderSlack)
                sphereColTr->SetPosition(p);
        }
        else if ((m_colliderLocal - inMount).SqrMagnitude() > kRimColliderSlack * kRimColliderSlack)
        {
            sphereColTr->SetLocalPosition(inMount);
            m_colliderLocal = inMount;
        }
        return;
    }
    m_rimPending = false;
    rim->SetPosition(p);
    if (sphereColTr != nullptr && connected &&
        (sphereColTr->Position() - p).SqrMagnitude() > kRimColliderSlack * kRimColliderSlack)
        sphereColTr->SetPosition(p);
}

void Wheel::Update()
{
    PlaceRim();
    RotateWheel();
    UpdateLook();
}

void Wheel::PlaceRim()
{
    // Before the wheel turns for this frame: the step placed the rim with the wheel's turn it found.
    if (!m_rimPending || rim == nullptr)
        return;
    m_rimPending = false;
    if (rim->GetGameObject().Parent() == &GetGameObject())
        rim->SetLocalPosition(host::Quaternion::Inverse(tr->LocalRotation()) * (m_rimInMount - tr->LocalPosition()));
    else if (suspensionParent != nullptr) // moved elsewhere: still at its place under the mount
        rim->SetPosition(suspensionParent->tr->TransformPoint(m_rimInMount));
}

void Wheel::RotateWheel()
{
    const Suspension* s = suspensionParent;
    if (s == nullptr)
        return;
    const float a =
        family::Sign(s->steerAngle) == s->flippedSideFactor ? s->ackermannFactor : -s->ackermannFactor;
    m_localYaw = s->steerDegrees * (1.0f + a) - s->toeAngle * s->flippedSideFactor;
    const float pitch = s->camberAngle + s->casterAngle * s->steerAngle * s->flippedSideFactor;
    if (!(pitch == m_turnPitch && m_localYaw == m_turnYaw))
    {
        m_turnPitch = pitch;
        m_turnYaw = m_localYaw;
        m_turn = host::Quaternion::Euler(pitch, m_localYaw, 0.0f);
    }
    // Unchanged steering and camber write nothing, so the transform does not count as changed.
    if (!(m_turn == tr->LocalRotation()))
        tr->SetLocalRotation(m_turn);
    if (rim == nullptr)
        return;
    m_rimSpin = host::Mathf::Repeat(
        m_rimSpin + currentRPM * s->flippedSideFactor * m_time->deltaTime, 360.0f);
    const float wobble = host::Mathf::Clamp(damage, 0.0f, 10.0f);
    const float z = -m_rimSpin * family::kRadPerDeg;
    rim->SetLocalRotation(damage > 0.0f ? host::Quaternion::Euler(host::Mathf::Sin(z) * wobble,
                                                                  host::Mathf::Cos(z) * wobble, m_rimSpin)
                                        : host::Quaternion::Euler(0.0f, 0.0f, m_rimSpin));
}
