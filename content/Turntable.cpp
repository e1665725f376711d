/*
 * Adds one small turn about world up per update; multiplying it on the left keeps that axis fixed
 * however the object is tilted.
 */
#include "content/Turntable.h"

#include "host/core/GameObject.h"
#include "host/core/World.h"

namespace content
{

void Turntable::Update()
{
    host::Transform& t = GetTransform();
    const host::Time& time = GetWorld().GetTime();
    const float step = degreesPerSecond * (realTime ? time.unscaledDeltaTime : time.deltaTime);
    t.SetRotation(host::Quaternion::AngleAxis(step, host::Vector3::Up()) * t.Rotation());
}

} // namespace content
