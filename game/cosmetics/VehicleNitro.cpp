// VehicleNitro: the push.
#include "game/cosmetics/VehicleNitro.h"

#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/physics/Rigidbody.h"
#include "host/ui/Input.h"
#include "host/ui/InputRig.h"

// Finds the body on enabling, then splits the push by mode: single presses are caught per frame in
// Update, while the held key acts per physics step in FixedUpdate.
void VehicleNitro::OnEnable()
{
    m_body = host::Handle<host::Rigidbody>(GetGameObject().GetComponent<host::Rigidbody>());
}

void VehicleNitro::Update()
{
    host::Rigidbody* body = m_body.Get();
    const host::InputRig* input = host::Input();
    if (mode != Mode::Impulse || body == nullptr || input == nullptr || !input->GetKeyDown(key))
        return;
    // Speed is tested before the push and in any direction, so a press at 49 m/s with value 10 can
    // end near 59.
    if (body->Velocity().Magnitude() < maxVelocity)
        body->AddForce(GetTransform().Forward() * value, host::ForceMode::VelocityChange);
}

void VehicleNitro::FixedUpdate()
{
    host::Rigidbody* body = m_body.Get();
    const host::InputRig* input = host::Input();
    if (mode != Mode::Acceleration || body == nullptr || input == nullptr || !input->GetKey(key))
        return;
    if (body->Velocity().Magnitude() < maxVelocity)
        body->AddForce(GetTransform().Forward() * value, host::ForceMode::Acceleration);
}
