// Wheel: tearing the wheel off, putting it back and mending its tire.
#include "vehicle2/Wheel.h"

#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/physics/Rigidbody.h"

namespace
{
// Never takes the body to zero mass or below: the last tenth of its mass always stays.
void ChangeMass(host::Rigidbody* body, float delta)
{
    if (body != nullptr)
        body->SetMass(host::Mathf::Max(body->Mass() + delta, body->Mass() * 0.1f));
}
} // namespace

void Wheel::Detach()
{
    if (!connected || !(canDetach || detachForce < host::Mathf::Infinity))
        return;
    connected = false;
    grounded = false;
    host::Rigidbody* body = GetGameObject().Root()->GetComponent<host::Rigidbody>();
    m_detachedMass = body != nullptr ? host::Mathf::Min(mass, body->Mass() * 0.9f) : 0.0f;
    ChangeMass(body, -m_detachedMass);
    if (rim != nullptr)
        rim->GetGameObject().SetActive(false);
}

void Wheel::Reattach()
{
    if (connected)
        return;
    connected = true;
    if (host::Rigidbody* body = GetGameObject().Root()->GetComponent<host::Rigidbody>())
        body->SetMass(body->Mass() + m_detachedMass);
    m_detachedMass = 0.0f;
    if (rim != nullptr)
        rim->GetGameObject().SetActive(true);
}

void Wheel::FixTire()
{
    popped = false;
    airLeakTime = -1.0f;
    tirePressure = initialTirePressure;
}
