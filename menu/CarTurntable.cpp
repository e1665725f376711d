// CarTurntable: a slow turn on real time.
#include "menu/CarTurntable.h"

#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/core/math/Quaternion.h"
#include "host/core/math/Vector3.h"

void CarTurntable::Update()
{
    // At 60 frames a second the default 24 degrees/s gives steps of 0.4 degrees, a full turn in 15
    // seconds.
    const float step = degreesPerSecond * GetWorld().GetTime().unscaledDeltaTime;
    host::Transform& transform = GetTransform();
    // Multiplying from the left turns about the parent's up axis, so a tilted object still spins
    // upright.
    transform.SetLocalRotation(host::Quaternion::AngleAxis(step, host::Vector3::Up()) *
                               transform.LocalRotation());
}
