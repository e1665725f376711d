// VehicleController: placing the visual wheel and brake caliper of one wheel, in the fast mode
// (from the suspension compression) or the accurate mode (from a ray of its own).

#include "vehicle/VehicleController.h"

#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/physics/Collider.h"
#include "host/physics/PhysicsScene.h"
#include "host/physics/WheelCollider.h"

#include <cmath>

namespace Kestrel
{

namespace Mathf = host::Mathf;
using host::Quaternion;
using host::Vector3;

// Advances the wheel's spin angle, finds how far the wheel hangs below its mount, and poses
// caliper and wheel there. It needs the contact, compression and spin speed already computed for
// the wheel, so FixedUpdate calls it after the tire forces. Wheel and caliper are each optional,
// and both are hidden while the collider is off.
void VehicleController::UpdateTransform(WheelData& wd, float dt)
{
    host::GameObject* wheelObject = wd.wheel.wheelTransform.Get();
    host::GameObject* caliperObject = wd.wheel.caliperTransform.Get();
    if (wheelObject == nullptr && caliperObject == nullptr)
    {
        wd.rayHit.point = wd.hit.point;
        wd.rayHit.normal = wd.hit.normal;
        return;
    }

    const host::WheelCollider& collider = *wd.collider;
    if (!collider.Enabled() || !wd.transform->ActiveInHierarchy())
    {
        if (wheelObject != nullptr)
            wheelObject->SetActive(false);
        if (caliperObject != nullptr)
            caliperObject->SetActive(false);
        return;
    }

    const float spin = wd.angularVelocity * dt;
    // Wrapping keeps the angle small, so precision does not fade on long drives: 5 rad plus 2
    // becomes about 0.72. The sign survives, so reverse works too.
    wd.angularPosition =
        std::fmod(wd.angularPosition + (invertVisualWheelSpinDirection ? -spin : spin), 2.0f * Mathf::PI);

    const PoseFrame& wheel = wd.frame;
    const float radius = collider.Radius();
    const float travel = collider.SuspensionDistance();
    float t;
    // Travel 0.2, compression 0.25 and radius 0.3 give 0.15 + 0.015 = 0.165. An airborne wheel has
    // compression 0 and hangs at full travel.
    const auto fastTravel = [&]
    {
        wd.rayHit.point = wd.hit.point;
        wd.rayHit.normal = wd.hit.normal;
        return travel * (1.0f - wd.suspensionCompression) + 0.05f * radius;
    };
    if (VisualPositionMode() == PositionMode::Fast || m_physics == nullptr)
    {
        t = fastTravel();
    }
    else
    {
        host::RaycastHit hit;
        // The length reaches the tire's lowest point at full extension, so a miss means the wheel
        // hangs free.
        const bool found =
            m_physics->Raycast(wd.origin, -wheel.Up(), hit, travel + radius, host::kDefaultRaycastLayers,
                               host::QueryTriggerInteraction::Ignore);
        if (!found)
        {
            t = travel + 0.05f * radius;
        }
        else
        {
            wd.rayHit.point = hit.point;
            wd.rayHit.normal = hit.normal;
            wd.rayHit.distance = hit.distance;
            wd.rayHit.collider = host::Handle<host::Collider>(hit.collider);
            // If the physics ignores collisions between these layers, the real wheel passes
            // through the surface, so the suspension's own contact replaces the ray's.
            const int hitLayer = hit.collider != nullptr ? hit.collider->GetGameObject().Layer() : 0;
            if (m_physics->GetIgnoreLayerCollision(hitLayer, wd.transform->Layer()))
                t = fastTravel();
            else
                t = hit.distance - 0.95f * radius; // the visual wheel sits 5 % of its radius low
        }
    }

    const Vector3 center = wheel.position - wheel.Up() * t;
    const Quaternion steer = Quaternion::AngleAxis(wd.steerAngle, Vector3::Up());
    const float spinDegrees = wd.angularPosition * Mathf::Rad2Deg;

    if (caliperObject != nullptr)
    {
        // The caliper steers but does not spin. It is placed first because a wheel parented to it
        // inherits position and steering, and then needs only its local spin.
        caliperObject->SetActive(true);
        caliperObject->GetTransform().SetPositionAndRotation(center, wheel.rotation * steer);
    }
    if (wheelObject != nullptr)
    {
        wheelObject->SetActive(true);
        if (wd.isWheelChildOfCaliper)
            wheelObject->GetTransform().SetLocalRotation(
                Quaternion::AngleAxis(spinDegrees, Vector3::Right()));
        else
            wheelObject->GetTransform().SetPositionAndRotation(
                center, wheel.rotation * Quaternion::Euler(spinDegrees, wd.steerAngle, 0.0f));
    }
}

} // namespace Kestrel
