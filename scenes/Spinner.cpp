// Spinner: steady turn about local up.
#include "scenes/Spinner.h"

#include "host/core/GameObject.h"
#include "host/core/World.h"

#include <cmath>

namespace scenes
{

// Start saves the placed rotation and Update rebuilds the pose from it plus an accumulated,
// wrapped angle, so rounding never builds up in the quaternion.
void Spinner::Start()
{
    m_base = GetTransform().LocalRotation();
}

void Spinner::Update()
{
    m_angle = std::fmod(m_angle + degreesPerSecond * GetWorld().GetTime().deltaTime, 360.0f);
    GetTransform().SetLocalRotation(m_base * host::Quaternion::Euler(0.0f, m_angle, 0.0f));
}

} // namespace scenes
