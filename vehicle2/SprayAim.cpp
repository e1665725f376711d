// SprayAim: a random turn about the aim each emitting frame, and sleep while the effect shows nothing.
#include "vehicle2/SprayAim.h"

#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/render/ParticleEffect.h"

void SprayAim::Start()
{
    m_aim = m_given = GetTransform().LocalRotation();
    m_effect = GetGameObject().GetComponent<host::ParticleEffect>();
}

void SprayAim::Update()
{
    if (m_effect != nullptr && (!m_effect->IsPlaying() || m_effect->emissionRate <= 0.0f))
    {
        // Nothing is emitted this frame, so there is no spray to fan out; with no live particle
        // left either, the effect and the aim sleep until someone wakes them.
        if (m_effect->ParticleCount() == 0)
        {
            m_effect->SetEnabled(false);
            SetEnabled(false);
        }
        return;
    }
    host::Transform& t = GetTransform();
    if (!(t.LocalRotation() == m_given))
        m_aim = t.LocalRotation(); // re-aimed from outside since the last frame
    host::Random& r = m_random;
    m_given = m_aim * host::Quaternion::Euler(r.Range(-spreadDegrees, spreadDegrees),
                                              r.Range(-spreadDegrees, spreadDegrees), 0.0f);
    t.SetLocalRotation(m_given);
}

void WakeEffect(host::ParticleEffect& effect)
{
    if (effect.Enabled())
        return;
    effect.SetEnabled(true);
    if (SprayAim* aim = effect.GetGameObject().GetComponent<SprayAim>())
        aim->SetEnabled(true);
}
