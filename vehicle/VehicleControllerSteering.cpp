// VehicleController: the steering angle with its limit and assist, per-wheel steering and the
// correction for tilted wheel colliders.

#include "vehicle/VehicleController.h"

#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/physics/WheelCollider.h"

#include <cmath>

namespace Kestrel
{

namespace Mathf = host::Mathf;
using host::Vector3;

void VehicleController::ComputeSteerAngle()
{
    TireModel::SteerSettings settings;
    settings.maxSteerAngle = maxSteerAngle;
    settings.steeringLimit = steeringLimit;
    settings.steeringLimitRatio = steeringLimitRatio;
    settings.steeringAssist = steeringAssist;
    settings.steeringAssistRatio = steeringAssistRatio;
    m_steerAngle = TireModel::ComputeSteerAngle(settings, steerInput, m_speed, m_speedAngle);
}

void VehicleController::UpdateSteering(WheelData& wd)
{
    if (wd.wheel.steer)
        wd.steerAngle = wd.positionRatio >= 0.5f ? m_steerAngle : -m_steerAngle;
    else
        wd.steerAngle = 0.0f;
    const float angle = disableSteerAngleCorrection ? wd.steerAngle : FixSteerAngle(wd, wd.steerAngle);
    // Every write reconfigures the host wheel; most steps the angle has not changed.
    if (wd.collider->SteerAngle() != angle)
        wd.collider->SetSteerAngle(angle);
}

float VehicleController::FixSteerAngle(const WheelData& wd, float angle) const
{
    const PoseFrame& wheel = wd.frame;
    const PoseFrame& root = m_rootFrame;
    // The wheel's forward turned by angle about its up axis: forward * cos + right * sin (the right
    // axis is up x forward in this left-handed space).
    const float radians = angle * Mathf::Deg2Rad;
    Vector3 d = wheel.Forward() * std::cos(radians) + wheel.Right() * std::sin(radians);
    d -= Vector3::Project(d, root.Up());
    return Vector3::Angle(root.Forward(), d) * Mathf::Sign(Vector3::Dot(root.Right(), d));
}

} // namespace Kestrel
