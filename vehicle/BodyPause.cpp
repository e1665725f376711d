// BodyPause: freezing and releasing a body on the physics step.
#include "vehicle/BodyPause.h"

#include "host/core/GameObject.h"
#include "host/physics/Rigidbody.h"
#include "host/physics/WheelCollider.h"
#include "host/ui/Input.h"
#include "host/ui/InputRig.h"
#include "vehicle/VehicleController.h"

#include <vector>

namespace Kestrel
{

void BodyPause::OnEnable()
{
    m_body = host::Handle<host::Rigidbody>(GetGameObject().GetComponent<host::Rigidbody>());
    m_vehicle = host::Handle<VehicleController>(GetGameObject().GetComponent<VehicleController>());
}

// Only the wish is flipped here; FixedUpdate compares it with m_pausedState. Two presses between
// physics steps therefore cancel out and leave the body untouched.
void BodyPause::Update()
{
    if (const host::InputRig* input = host::Input(); input != nullptr && input->GetKeyDown(key))
        pause = !pause;
}

void BodyPause::SetWheelCollidersEnabled(bool enabled) const
{
    std::vector<host::WheelCollider*> wheels; // a key press, never a driving step
    GetGameObject().GetComponentsInChildren(wheels, true);
    for (host::WheelCollider* wheel : wheels)
        wheel->SetEnabled(enabled);
}

void BodyPause::FixedUpdate()
{
    host::Rigidbody* body = m_body.Get();
    if (body == nullptr)
        return;
    // Acts on the change alone: on later paused steps the stored velocities must not be
    // overwritten by those of the kinematic body.
    if (pause && !m_pausedState)
    {
        // Both velocities are read before the body turns kinematic, while they still describe the
        // free motion.
        m_velocity = body->Velocity();
        m_angularVelocity = body->AngularVelocity();
        m_pausedState = true;
        body->SetKinematic(true);
        if (VehicleController* vehicle = m_vehicle.Get())
        {
            // The controller goes off before its wheels and comes back after them, so it is not
            // left enabled over disabled colliders.
            vehicle->SetEnabled(false);
            SetWheelCollidersEnabled(false);
        }
    }
    else if (!pause && m_pausedState)
    {
        // The body must be dynamic again before the stored velocities are added below.
        body->SetKinematic(false);
        if (VehicleController* vehicle = m_vehicle.Get())
        {
            SetWheelCollidersEnabled(true);
            vehicle->SetEnabled(true);
        }
        body->AddForce(m_velocity, host::ForceMode::VelocityChange);
        body->AddTorque(m_angularVelocity, host::ForceMode::VelocityChange);
        m_pausedState = false;
    }
}

} // namespace Kestrel
