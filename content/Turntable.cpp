#include "content/Turntable.h"

#include "host/core/GameObject.h"
#include "host/core/World.h"

namespace content
{

void Turntable::Update()
{
    host::Transform& t = GetTransform();
    const float step = degreesPerSecond * GetWorld().GetTime().deltaTime;
    t.SetRotation(host::Quaternion::AngleAxis(step, host::Vector3::Up()) * t.Rotation());
}

} // namespace content
