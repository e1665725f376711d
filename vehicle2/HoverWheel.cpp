// HoverWheel: ground probe, float, drive push and the tilted model of one hover unit.
#include "vehicle2/HoverWheel.h"

#include "vehicle2/CastScratch.h"

#include "vehicle2/FamilyMath.h"
#include "vehicle2/GlobalControl.h"
#include "vehicle2/VehicleParent.h"

#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/physics/BoxCollider.h"
#include "host/physics/PhysicsScene.h"
#include "host/physics/Rigidbody.h"
#include "host/render/Mesh.h"
#include "host/render/MeshFilter.h"

#include <span>

using family::Abs;
using family::MaxAbs;
using family::Clamp01;
using host::Mathf::Clamp;
using host::Vector3;

// Simulates one hover unit. Each physics step refreshes the up direction, probes for ground, turns
// the hit distance into compression and then pushes the root's body, each stage using the result
// of the one before. HoverMotor supplies the target speed, target force and float switch,
// HoverSteer the steerRate, and these stay in place until written again. The frame step tilts the
// model from the same values, while Detach and Reattach move mass between the vehicle's body and a
// loose copy of the unit.
void HoverWheel::Awake()
{
    tr = &GetTransform();
    host::GameObject* root = GetGameObject().Root();
    rb = root->GetComponent<host::Rigidbody>();
    vp = root->GetComponent<VehicleParent>();
    m_physics = GetWorld().GetSystem<host::PhysicsScene>();
    // The z axis points right on one side of the vehicle and left on the other, which turns the x
    // axis round as well. This sign undoes that: a drive push multiplied by it goes the same way
    // along the vehicle on both sides.
    flippedSideFactor = Vector3::Dot(tr->Forward(), root->GetTransform().Right()) >= 0.0f ? -1.0f : 1.0f;
    // With the default infinite detachForce the unit can't come off: Detach returns at once. This
    // is decided here only, so a detachForce changed later has no effect on it.
    canDetach = detachForce < host::Mathf::Infinity;
    upDir = tr->Up();
}

void HoverWheel::GetWheelContact()
{
    int best = -1;
    const std::span<host::RaycastHit> hits = family::CastScratch();
    const float length = hoverDistance;
    if (connected && length > 0.0f && m_physics != nullptr)
    {
        const int count = m_physics->RaycastNonAlloc(tr->Position(), -upDir, hits, length,
                                                     GlobalControl::wheelCastMaskStatic);
        const host::GameObject* root = GetGameObject().Root();
        for (int i = 0; i < count; ++i)
        {
            const host::RaycastHit& h = hits[static_cast<std::size_t>(i)];
            const host::GameObject* o = h.transform != nullptr ? &h.transform->GetGameObject() : h.gameObject;
            if (o == nullptr || o == root || o->IsChildOf(*root))
                continue; // the vehicle's own colliders are never ground
            // Keeps the nearest hit, so the order in which the cast returns them does not matter.
            if (best < 0 || h.distance < hits[static_cast<std::size_t>(best)].distance)
                best = i;
        }
    }
    if (best < 0)
    {
        grounded = false;
        contactPoint = HoverContact{};
        // The full distance makes compression 1 in FixedUpdate, and the fresh record has no
        // relative velocity, so TiltWheel sees no slip while the unit is off the ground.
        contactPoint.distance = hoverDistance;
        contactPoint.normal = upDir;
        return;
    }
    const host::RaycastHit& hit = hits[static_cast<std::size_t>(best)];
    const Vector3 pv = rb != nullptr ? rb->GetPointVelocity(tr->Position()) : Vector3::Zero();
    grounded = true;
    contactPoint.grounded = true;
    contactPoint.distance = hit.distance;
    // Carried forward by one step of the unit's motion: at 20 m/s and a step of 0.02 s the point
    // moves 0.4 m.
    contactPoint.point = hit.point + pv * GetWorld().GetTime().fixedDeltaTime;
    contactPoint.normal = hit.normal;
    contactPoint.relativeVelocity = tr->InverseTransformDirection(pv);
    contactPoint.col = host::Handle<host::Collider>(hit.collider);
}

Vector3 HoverWheel::FloatForce() const
{
    const Vector3 pv = rb->GetPointVelocity(tr->Position());
    const host::Transform* frame = vp != nullptr && vp->norm != nullptr ? vp->norm : tr;
    const float v = frame->InverseTransformDirection(pv).z; // along the ground normal
    // Compression runs from 0 at the ground to 1 at hoverDistance, so lift grows as the unit
    // sinks. With the default curve, an exponent of 2 and a compression of 0.25, lift is 0.75
    // squared, about 0.56.
    const float lift = host::Mathf::Pow(floatForceCurve.Evaluate(1.0f - compression), host::Mathf::Max(1.0f, floatExponent));
    // The speed is clamped before damping, so damping changes the force by at most floatForce *
    // floatDampening, however hard the vehicle drops.
    return upDir * floatForce * (lift - floatDampening * Clamp(v, -1.0f, 1.0f));
}

// Shared by FloatDriveForce and TiltWheel, so the model leans by the same pedal values that push
// the body. Clamp01 keeps a negative accelInput from turning into a negative brake.
void HoverWheel::BrakeAndThrottle(float& b, float& e) const
{
    // Moving backwards, the throttle brakes.
    b = vp->localVelocity.z > 0.0f ? vp->brakeInput : Clamp01(vp->accelInput);
    e = vp->ebrakeInput;
}

Vector3 HoverWheel::FloatDriveForce() const
{
    float b = 0.0f, e = 0.0f;
    BrakeAndThrottle(b, e);
    const Vector3 rv = contactPoint.relativeVelocity;
    const float q = flippedSideFactor;
    // The side factor appears twice in the brake term and cancels out, so braking opposes rv.x on
    // either side, while the drive term keeps its sign. Beyond 1 m/s targetSpeed gives direction
    // only: 20 pushes no harder than 1, and 0.5 halves the push.
    const Vector3 local(q * (Clamp(targetSpeed, -1.0f, 1.0f) * targetForce - q * (b * brakeForce + e * ebrakeForce) * rv.x), 0.0f,
                        -q * steerFactor * steerRate - sideFriction * rv.z);
    // The push fades with height: at 0.3 of hoverDistance 0.7 of it is left.
    return tr->TransformDirection(local) * (1.0f - compression);
}

void HoverWheel::FixedUpdate()
{
    // FloatForce reads rb and BrakeAndThrottle reads vp without a test, so both have to be present
    // before the forces are worked out.
    if (vp == nullptr || rb == nullptr)
        return;
    // Has to come before the probe, which casts along -upDir; FloatForce pushes along the same
    // vector.
    upDir = tr->Up();
    GetWheelContact();
    compression = family::SafeDivide(contactPoint.distance, hoverDistance, 1.0f, m_warnedDistance,
                                     "hover unit: hoverDistance is 0; the unit never touches ground and does not float");
    compression = Clamp01(compression);
    if (grounded && doFloat && connected)
    {
        // Acceleration mode leaves mass out of the result, so taking a detached unit's mass off
        // the body does not change how strongly the others lift it.
        rb->AddForceAtPosition(FloatForce(), tr->Position(), host::ForceMode::Acceleration);
        rb->AddForceAtPosition(FloatDriveForce(), tr->Position(), host::ForceMode::Acceleration);
    }
}

void HoverWheel::TiltWheel(float frameTime)
{
    float b = 0.0f, e = 0.0f;
    BrakeAndThrottle(b, e);
    const Vector3 rv = contactPoint.relativeVelocity;
    const float q = flippedSideFactor;
    // The same terms as in FloatDriveForce, but slip counts fully from 10 m/s on and the sum is
    // held within -1 and 1, so a strong force can't overturn the model.
    const float st = Clamp(-q * steerRate * steerFactor - Clamp(0.1f * rv.z, -1.0f, 1.0f) * sideFriction, -1.0f, 1.0f);
    const float ft = Clamp(q * (Clamp(targetSpeed, -1.0f, 1.0f) * targetForce -
                                (b * brakeForce + e * ebrakeForce) * Clamp(0.1f * rv.x, -1.0f, 1.0f) * q),
                           -1.0f, 1.0f);
    const float m = MaxAbs(st, ft);
    // Straight down when nothing pushes. With ft 1, st 0 and a tilt amount of 0.5 it is (-0.5,
    // -0.5, 0) before normalizing, a lean of 45 degrees.
    const Vector3 d = Vector3(-ft * visualTiltAmount, Abs(m) * visualTiltAmount - 1.0f, -st * visualTiltAmount).Normalized();
    if (d == Vector3::Zero())
        return;
    const host::Quaternion target = host::Quaternion::LookRotation(d, Vector3::Forward());
    // At a rate of 10 a frame of 0.02 s covers a fifth of the remaining turn; from 0.1 s on, the
    // clamp takes the model straight to the target.
    visualWheel->SetLocalRotation(host::Quaternion::Lerp(visualWheel->LocalRotation(), target, Clamp01(visualTiltRate * frameTime)));
}

void HoverWheel::Update()
{
    if (visualWheel != nullptr && connected)
        TiltWheel(GetWorld().GetTime().deltaTime);
}

void HoverWheel::MakeDetachedUnit()
{
    host::World& world = GetWorld();
    host::GameObject& loose = world.CreateObject("Detached Wheel");
    loose.SetLayer(GlobalControl::kDetachedPartLayer);
    Vector3 size(0.5f, 0.5f, 0.5f); // without a model: a half-metre block
    if (visualWheel != nullptr)
    {
        host::GameObject& model = world.Instantiate(visualWheel->GetGameObject(), &loose);
        model.GetTransform().SetLocalPositionAndRotation(Vector3::Zero(), host::Quaternion::Identity());
        model.SetActive(true);
        // The loose unit collides as the box of its model's first mesh.
        if (const host::MeshFilter* f = model.GetComponentInChildren<host::MeshFilter>(); f != nullptr && f->mesh)
            size = Vector3::Scale(f->mesh->Bounds().Size(), f->GetTransform().LocalScale());
    }
    // The lower limit keeps a flat mesh from giving a box without thickness.
    loose.AddComponent<host::BoxCollider>().SetSize(Vector3::Max(size, Vector3(0.05f, 0.05f, 0.05f)));
    m_detachedBody = &loose.AddComponent<host::Rigidbody>();
    m_detachedUnit = loose.GetHandle();
}

void HoverWheel::Detach()
{
    if (!connected || !canDetach)
        return;
    connected = false;
    grounded = false;
    if (!m_detachedUnit.Get())
        MakeDetachedUnit();
    host::GameObject& loose = *m_detachedUnit.Get();
    const host::Transform& from = visualWheel != nullptr ? *visualWheel : *tr;
    loose.GetTransform().SetPositionAndRotation(from.Position(), from.Rotation());
    loose.SetActive(true);
    m_detachedBody->SetMass(host::Mathf::Max(mass, 0.01f));
    // Never takes the body to zero mass or below: at most nine tenths of it leave with the unit.
    m_detachedMass = rb != nullptr ? host::Mathf::Min(mass, rb->Mass() * 0.9f) : 0.0f;
    if (rb != nullptr)
    {
        // The amount taken is remembered because it can be less than mass: a unit of 2 kg on a
        // body of 1 kg takes 0.9 kg, and Reattach gives back just that.
        rb->SetMass(rb->Mass() - m_detachedMass);
        // The velocity at the unit's own position includes the vehicle's spin, so the loose unit
        // carries on with the motion it had.
        m_detachedBody->SetVelocity(rb->GetPointVelocity(from.Position()));
        m_detachedBody->SetAngularVelocity(rb->AngularVelocity());
    }
    if (visualWheel != nullptr)
        visualWheel->GetGameObject().SetActive(false);
}

void HoverWheel::Reattach()
{
    if (connected)
        return;
    connected = true;
    if (rb != nullptr)
        rb->SetMass(rb->Mass() + m_detachedMass);
    m_detachedMass = 0.0f;
    if (host::GameObject* loose = m_detachedUnit.Get())
        loose->SetActive(false);
    if (visualWheel != nullptr)
        visualWheel->GetGameObject().SetActive(true);
}

void HoverWheel::OnDestroy()
{
    // The loose unit was created without a parent, so it does not go away with the vehicle's
    // objects.
    if (host::GameObject* loose = m_detachedUnit.Get())
        GetWorld().Destroy(loose);
}
