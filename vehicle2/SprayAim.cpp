// SprayAim: a random turn about the aim each frame.
#include "vehicle2/SprayAim.h"

#include "host/core/Transform.h"

void SprayAim::Start()
{
    m_aim = m_given = GetTransform().LocalRotation();
}

void SprayAim::Update()
{
    host::Transform& t = GetTransform();
    if (!(t.LocalRotation() == m_given))
        m_aim = t.LocalRotation(); // re-aimed from outside since the last frame
    host::Random& r = m_random;
    m_given = m_aim * host::Quaternion::Euler(r.Range(-spreadDegrees, spreadDegrees),
                                              r.Range(-spreadDegrees, spreadDegrees), 0.0f);
    t.SetLocalRotation(m_given);
}
