// BodyImpulse: the kick on a key press.
#include "vehicle/BodyImpulse.h"

#include "host/core/GameObject.h"
#include "host/physics/Rigidbody.h"
#include "host/ui/Input.h"
#include "host/ui/InputRig.h"

namespace Kestrel
{

void BodyImpulse::OnEnable()
{
    // The handle is resolved again in each Update rather than kept as a raw pointer, so an object
    // without a body, or a missing input rig, turns the key press into a no-op.
    m_body = host::Handle<host::Rigidbody>(GetGameObject().GetComponent<host::Rigidbody>());
}

void BodyImpulse::Update()
{
    host::Rigidbody* body = m_body.Get();
    const host::InputRig* input = host::Input();
    if (body != nullptr && input != nullptr && input->GetKeyDown(key))
        body->AddForce(direction.Normalized() * velocity, host::ForceMode::VelocityChange);
}

} // namespace Kestrel
