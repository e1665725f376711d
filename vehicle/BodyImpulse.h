#pragma once
// BodyImpulse: a development tool that kicks a body: the key (E) adds `velocity` m/s along
// `direction` (normalised) as an instant change of velocity. On the body's object; development
// scene only. Main thread only.

#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/math/Vector3.h"

namespace host
{
class Rigidbody;
}

namespace Kestrel
{

class BodyImpulse : public host::ComponentOf<BodyImpulse>
{
public:
    float velocity = 6.0f; // (m/s)
    host::Vector3 direction = host::Vector3::Up();
    int key = 101; // E

    void OnEnable() override;
    void Update() override;

private:
    host::Handle<host::Rigidbody> m_body;
};

} // namespace Kestrel
