// VehicleController: the per-wheel steps around the tire model: spring tuning, suspension state,
// contact frame and holding force, ground material, force application, wheel sleep and the
// extended tire data.

#include "vehicle/VehicleController.h"

#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/physics/Collider.h"
#include "host/physics/PhysicsScene.h"
#include "host/physics/Rigidbody.h"
#include "host/physics/WheelCollider.h"

namespace Kestrel
{

namespace Mathf = host::Mathf;
using host::Vector2;
using host::Vector3;

void VehicleController::UpdateWheelSpring(host::WheelCollider& collider) const
{
    if (!collider.Enabled() || m_physics == nullptr)
        return;
    const float travel = collider.SuspensionDistance();
    if (travel <= 0.0f)
        return; // no travel to fit the load into
    host::SuspensionSpring spring = collider.GetSuspensionSpring();
    const float load = -collider.SprungMass() * m_physics->Gravity().y;
    // Stiffen the spring just enough that the static load fits in the travel, and rest where that
    // load settles.
    const float target = Mathf::Clamp01((load / spring.spring) / travel);
    const float rate = Mathf::Max(spring.spring, load / travel);
    if (spring.spring != rate || spring.targetPosition != target)
    {
        spring.spring = rate;
        spring.targetPosition = target;
        collider.SetSuspensionSpring(spring);
    }
}

void VehicleController::UpdateSuspension(WheelData& wd, float dt)
{
    const host::WheelCollider& collider = *wd.collider;
    host::WheelHit hit;
    wd.grounded = collider.GetGroundHit(hit);
    const PoseFrame& wheel = wd.frame;
    wd.origin = wheel.TransformPoint(collider.Center());

    if (wd.grounded)
    {
        wd.hit.point = hit.point;
        wd.hit.normal = hit.normal;
        wd.hit.forwardDir = hit.forwardDir;
        wd.hit.sidewaysDir = hit.sidewaysDir;
        wd.hit.force = hit.force;
        wd.hit.collider = host::Handle<host::Collider>(hit.collider);
    }
    // The forces act where the contact will be during the step, not where it was.
    wd.hit.point += m_rigidbody.Get()->Velocity() * dt;

    if (wd.grounded)
    {
        const Vector3 p = wheel.InverseTransformPoint(wd.hit.point);
        wd.suspensionCompression = 1.0f - (-p.y - collider.Radius()) / collider.SuspensionDistance();
        wd.hit.force = Mathf::Max(wd.hit.force, 0.0f);
        wd.downforce = wd.hit.force;
    }
    else
    {
        wd.suspensionCompression = 0.0f;
        wd.downforce = 0.0f;
    }
}

void VehicleController::UpdateLocalFrame(WheelData& wd, float dt)
{
    const PoseFrame& wheel = wd.frame;
    if (!wd.grounded)
    {
        // Airborne: a virtual contact at full extension, so the spin still follows the road speed.
        const Vector3 up = wheel.Up();
        wd.hit.point = wd.origin - up * (wd.collider->SuspensionDistance() + wd.collider->Radius());
        wd.hit.normal = up;
        wd.hit.forwardDir = wheel.Forward();
        wd.hit.sidewaysDir = wheel.Right();
        wd.hit.force = 0.0f;
        wd.hit.collider.Reset();
    }

    const host::Rigidbody* body = m_rigidbody.Get();
    Vector3 v = body->GetPointVelocity(wd.hit.point);
    if (const host::Collider* ground = wd.hit.collider.Get())
    {
        host::Rigidbody* groundBody = ground->AttachedRigidbody();
        if (groundBody != nullptr)
            v -= groundBody->GetPointVelocity(wd.hit.point);
        if (groundBody != m_referenceBody.Get())
        {
            m_referenceCandidate = host::Handle<host::Rigidbody>(groundBody);
            ++m_referenceCandidateCount;
        }
    }

    wd.velocity = v - Vector3::Project(v, wd.hit.normal);
    wd.localVelocity.y = Vector3::Dot(wd.hit.forwardDir, wd.velocity);
    wd.localVelocity.x = Vector3::Dot(wd.hit.sidewaysDir, wd.velocity);

    if (!wd.grounded)
    {
        wd.localRigForce = Vector2::Zero();
        return;
    }

    const float gravityY = m_physics->Gravity().y;
    // The slope term: the in-plane force that, together with the suspension force, makes a purely
    // vertical resultant, so a car parked on an incline stays put; fully on below 0.5 m/s. The host
    // applies the suspension force along the wheel's own up axis, which tilts off the ground normal
    // as the car pitches on its springs; its in-plane part is taken out here too. (With the force
    // along the normal this is exactly the in-plane part of up * force / (up . normal).)
    Vector2 slope;
    const float s = Mathf::InverseLerp(1.0f, 0.25f, wd.velocity.SqrMagnitude());
    if (s != 0.0f)
    {
        const Vector3 normal = wd.hit.normal;
        const Vector3 axis = wheel.Up();
        const float d = Vector3::Dot(Vector3::Up(), normal);
        Vector3 fp;
        if (d > 0.000001f)
        {
            const Vector3 vertical = Vector3::Up() * (wd.hit.force * Vector3::Dot(axis, normal) / d);
            const Vector3 suspension = axis * wd.hit.force;
            const Vector3 f = vertical - suspension;
            fp = f - Vector3::Project(f, normal);
        }
        else
        {
            fp = Vector3::Up() * 100000.0f;
        }
        slope = Vector2(Vector3::Dot(wd.hit.sidewaysDir, fp), Vector3::Dot(wd.hit.forwardDir, fp)) * s;
    }
    // The damping term: the force that takes away half of the contact's velocity in one step.
    const float mass = Mathf::Clamp(wd.hit.force / -gravityY, 0.0f, wd.collider->SprungMass());
    const Vector2 hold = wd.localVelocity * (-0.5f * mass) / dt;
    wd.localRigForce = slope + hold;
}

void VehicleController::UpdateGroundMaterial(WheelData& wd)
{
    if (!wd.grounded)
        return;
    const host::Collider* ground = wd.hit.collider.Get();
    const host::PhysicsMaterial* material = ground != nullptr ? ground->SharedMaterial().get() : nullptr;
    UpdateGroundMaterialCached(material, wd.lastSurfaceMaterial, wd.groundMaterial);
}

void VehicleController::ApplyTireForces(WheelData& wd)
{
    if (!wd.grounded)
        return;
    if (!disallowRuntimeChanges)
        wd.forceDistance = GetWheelForceDistance(wd);

    const Vector3 forwardForce = wd.hit.forwardDir * (wd.tireForce.y + wd.dragForce.y);
    const Vector3 sidewaysForce = wd.hit.sidewaysDir * (wd.tireForce.x + wd.dragForce.x);
    const Vector3 sidewaysPoint = GetSidewaysForceAppPoint(wd, wd.hit.point);

    host::Rigidbody* body = m_rigidbody.Get();
    body->AddForceAtPosition(forwardForce, wd.hit.point);
    body->AddForceAtPosition(sidewaysForce, sidewaysPoint);

    if (const host::Collider* ground = wd.hit.collider.Get())
    {
        host::Rigidbody* groundBody = ground->AttachedRigidbody();
        if (groundBody != nullptr && !groundBody->IsKinematic())
        {
            groundBody->AddForceAtPosition(-forwardForce, wd.hit.point);
            groundBody->AddForceAtPosition(-sidewaysForce, sidewaysPoint);
        }
    }
}

host::Vector3 VehicleController::GetSidewaysForceAppPoint(const WheelData& wd, host::Vector3 contact) const
{
    const PoseFrame& wheel = wd.frame;
    Vector3 point = contact + wheel.Up() * (antiRoll * wd.forceDistance);
    // A steered wheel turned against its sideways slip is cornering: move its lateral force point
    // along the wheelbase to make the car turn in more (bias above 0.5) or less.
    if (wd.wheel.steer && wd.steerAngle != 0.0f && Mathf::Sign(wd.steerAngle) != Mathf::Sign(wd.tireSlip.x))
        point += wheel.Forward() *
                 ((m_vehicleFrame.frontPosition - m_vehicleFrame.rearPosition) * (handlingBias - 0.5f));
    return point;
}

void VehicleController::UpdateWheelSleep(WheelData& wd)
{
    const bool slow = wd.localVelocity.Magnitude() < sleepVelocity;
    const bool calm = GameTime() - m_lastStrongImpactTime > 0.2f;
    const bool held = (wd.isBraking && wd.rawTireForce.y >= Mathf::Abs(wd.localRigForce.y) &&
                       wd.rawTireForce.x >= Mathf::Abs(wd.localRigForce.x)) ||
                      (m_usesHandbrake && handbrakeInput > 0.1f);
    const float torque = slow && calm && held ? 0.0f : 0.00001f;
    if (wd.collider->MotorTorque() != torque) // every write reconfigures the host wheel
        wd.collider->SetMotorTorque(torque);
}

void VehicleController::ComputeExtendedTireData(WheelData& wd, float referenceDownforce) const
{
    wd.combinedTireSlip = ComputeCombinedSlip(wd.localVelocity, wd.tireSlip);
    wd.downforceRatio = wd.hit.force / referenceDownforce;
}

} // namespace Kestrel
