// FollowHeading: heading error turned into steer input.
#include "game/FollowHeading.h"

#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/math/Mathf.h"
#include "vehicle/VehicleController.h"

float FollowHeading::SteerShare(float yaw, float target, float maxSteerAngle)
{
    if (!(maxSteerAngle > 0.0f))
        return 0.0f; // a car that cannot steer gets no share rather than an infinite one
    // DeltaAngle takes the short way round: 350 to 10 degrees is +20, not -340.
    return host::Mathf::Clamp(host::Mathf::DeltaAngle(yaw, target) / maxSteerAngle, -1.0f, 1.0f);
}

void FollowHeading::FixedUpdate()
{
    Kestrel::VehicleController* controller = m_controller.Get();
    if (controller == nullptr)
    {
        controller = GetGameObject().GetComponent<Kestrel::VehicleController>();
        if (controller == nullptr)
            return;
        m_controller = host::Handle<Kestrel::VehicleController>(controller);
    }
    controller->steerInput += SteerShare(GetTransform().EulerAngles().y, heading, controller->maxSteerAngle);
}
