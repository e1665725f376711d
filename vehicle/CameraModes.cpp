// CameraAttachTo and CameraSmoothFollow: the two views of the player-car camera rig.
#include "vehicle/CameraAttachTo.h"
#include "vehicle/CameraSmoothFollow.h"

#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/math/Mathf.h"
#include "host/physics/Rigidbody.h"
#include "host/render/Camera.h"
#include "vehicle/VehicleCameraController.h"
#include "vehicle/VehicleController.h"
#include "vehicle/VehicleViewConfig.h"

#include <cmath>

namespace Kestrel
{

namespace
{
// Where the target is drawn: a body is drawn blended between physics steps, so a camera following
// its last step would jerk at the physics rate against a smoothly drawn car.
host::Pose DrawnPose(const host::GameObject& target)
{
    // Only a body on the target object itself counts here; a target without one is taken at its
    // plain transform pose.
    if (const host::Rigidbody* body = target.GetComponent<host::Rigidbody>())
        return body->InterpolatedPose();
    return {target.GetTransform().Position(), target.GetTransform().Rotation()};
}

float Yaw(host::Quaternion rotation)
{
    return rotation.EulerAngles().y;
}
} // namespace

void CameraAttachTo::SetViewConfig(const VehicleViewConfig& viewConfig)
{
    attachTarget = viewConfig.driverView;
}

void CameraAttachTo::UpdateView(host::GameObject& self, host::GameObject* target, host::Vector3, float)
{
    // With neither a driver's point nor a target the rig stays where it was.
    host::GameObject* point = attachTarget.Get() != nullptr ? attachTarget.Get() : target;
    if (point == nullptr)
        return;
    const host::Transform& at = point->GetTransform();
    // A point on a car rides with the car as drawn: its pose in the body's frame, put on the body's
    // blended pose.
    if (const host::Rigidbody* body = point->GetComponentInParent<host::Rigidbody>())
    {
        const host::Transform& bodyAt = body->GetTransform();
        // The point and the body are both read at the last physics step, so their difference is a
        // pure offset. With the body at z = 10 and the point at z = 11 the offset is 1; a body
        // drawn at 9.8 puts the camera at 10.8.
        const host::Quaternion toBody = host::Quaternion::Inverse(bodyAt.Rotation());
        const host::Vector3 localPosition = toBody * (at.Position() - bodyAt.Position());
        const host::Quaternion localRotation = toBody * at.Rotation();
        const host::Pose drawn = body->InterpolatedPose();
        self.GetTransform().SetPositionAndRotation(drawn.position + drawn.rotation * localPosition,
                                                   drawn.rotation * localRotation);
        return;
    }
    self.GetTransform().SetPositionAndRotation(at.Position(), at.Rotation());
}

void CameraSmoothFollow::SetViewConfig(const VehicleViewConfig& viewConfig)
{
    distance = viewConfig.viewDistance;
    height = viewConfig.viewHeight;
    rotationDamping = viewConfig.viewDamping;
}

void CameraSmoothFollow::Initialize(host::GameObject& self)
{
    m_camera = host::Handle<host::Camera>(self.GetComponentInChildren<host::Camera>());
}

// Must run when the target changes: UpdateView relies on the vehicle and last position stored
// here, and a stale position would look like a huge velocity in the first frame.
void CameraSmoothFollow::Reset(host::GameObject& self, host::GameObject* target, host::Vector3 targetOffset)
{
    if (target == nullptr)
        return;
    m_vehicle = host::Handle<VehicleController>(target->GetComponent<VehicleController>());
    const host::Pose pose = DrawnPose(*target);
    m_smoothLastPos = pose.position + targetOffset;
    // A forward velocity of 2 m/s gives the smoothing a heading to start from, the way the car
    // faces.
    m_smoothVelocity = (pose.rotation * host::Vector3::Forward()) * 2.0f;
    m_smoothTargetAngle = Yaw(pose.rotation);
    // The rig's present angle and height are the starting values, so the view eases in from where
    // the camera stands.
    m_selfRotationAngle = self.GetTransform().EulerAngles().y;
    m_selfHeight = self.GetTransform().Position().y;
}

void CameraSmoothFollow::UpdateView(host::GameObject& self, host::GameObject* target, host::Vector3 targetOffset,
                                    float deltaTime)
{
    if (target == nullptr)
        return;
    const host::Pose pose = DrawnPose(*target);
    const host::Vector3 p = pose.position + targetOffset;
    // A frame of no length has no travel velocity: the heading is kept as it was.
    if (deltaTime > 0.0f)
    {
        host::Vector3 v = (p - m_smoothLastPos) / deltaTime;
        if (lookBehind)
            v = -v;
        v.y = 0.0f;
        // Below 1 m/s of level travel the direction is mostly noise, so the last heading is kept
        // and the camera does not swing around a standing car.
        if (v.Magnitude() > 1.0f)
        {
            m_smoothVelocity = host::Vector3::Lerp(m_smoothVelocity, v, velocityDamping * deltaTime);
            // The x component comes first because yaw is measured from +z: a velocity of (1, 0, 0)
            // gives 90 degrees, matching the sine and cosine used for the camera position below.
            m_smoothTargetAngle = std::atan2(m_smoothVelocity.x, m_smoothVelocity.z) * host::Mathf::Rad2Deg;
        }
    }
    m_smoothLastPos = p;
    // Facing replaces the travel heading altogether here, so lookBehind has no effect in this
    // case.
    if (!followVelocity)
        m_smoothTargetAngle = Yaw(pose.rotation);

    // Easing the wrapped difference turns from 350 to 10 degrees through 20, not back through 340.
    // The clamp stops a long frame from overshooting: a rate of 3 over 0.5 s would otherwise turn
    // 1.5 times the gap.
    m_selfRotationAngle = m_selfRotationAngle +
                          host::Mathf::DeltaAngle(m_selfRotationAngle, m_smoothTargetAngle) *
                              host::Mathf::Clamp01(rotationDamping * deltaTime);
    m_selfHeight = host::Mathf::Lerp(m_selfHeight, p.y + height, heightDamping * deltaTime);

    const float a = m_selfRotationAngle * host::Mathf::Deg2Rad;
    // At angle 0 this steps back along z by the full distance. The height is set separately, so
    // distance is measured on the level.
    host::Vector3 c = p - host::Vector3{std::sin(a), 0.0f, std::cos(a)} * distance;
    c.y = m_selfHeight;
    const host::Vector3 lookAt = p + host::Vector3{0.0f, height * viewHeightRatio, 0.0f};

    VehicleController* vehicle = m_vehicle.Get();
    if (vehicle != nullptr && controller != nullptr && controller->cameraCollisions)
    {
        if (const host::Camera* camera = m_camera.Get())
        {
            const host::Vector3 d = c - lookAt;
            const host::Vector3 n = d.Normalized();
            // Half the near plane's extent plus a 0.1 m margin, so the swept sphere covers what
            // the lens would cut into: a near plane of 0.3 m at 60 degrees gives about 0.27 m.
            const float radius =
                camera->nearClipPlane * std::tan(camera->fieldOfView * 0.5f * host::Mathf::Deg2Rad) + 0.1f;
            // The cast's result is used as a distance from lookAt along n, which keeps the camera
            // on its line of sight.
            c = lookAt + n * vehicle->SphereRaycastOthers(lookAt, n, radius,
                                                          d.Magnitude() - camera->nearClipPlane,
                                                          controller->collisionMask);
        }
        else
        {
            c = vehicle->RaycastOthers(lookAt, c, controller->collisionMask);
        }
    }
    // The position is set first because the direction to lookAt depends on it.
    self.GetTransform().SetPosition(c);
    self.GetTransform().LookAt(lookAt);
}

} // namespace Kestrel
