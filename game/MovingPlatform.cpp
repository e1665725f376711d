// MovingPlatform: eased back-and-forth motion of a kinematic prop.
#include "game/MovingPlatform.h"

#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/core/math/Mathf.h"
#include "host/physics/Rigidbody.h"

#include <cmath>

host::Vector3 MovingPlatform::PositionAt(float t) const
{
    if (period <= 0.0f)
        return start;
    // 0 at the start, 1 at the far end, half a period later: a cosine, so the speed is 0 at both ends.
    const float phase = 2.0f * host::Mathf::PI * t / period;
    const float share = 0.5f - 0.5f * std::cos(phase);
    return start + travel * share;
}

void MovingPlatform::OnEnable()
{
    m_startTime = GetWorld().GetTime().time;
}

void MovingPlatform::FixedUpdate()
{
    const host::Vector3 next = PositionAt(GetWorld().GetTime().time - m_startTime);
    // Through the kinematic body, so what stands on the platform is carried with it.
    if (host::Rigidbody* body = GetGameObject().GetComponent<host::Rigidbody>())
        body->MovePosition(next);
    else
        GetTransform().SetPosition(next);
}
