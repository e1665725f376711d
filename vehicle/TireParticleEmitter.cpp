// TireParticleEmitter: emission by code, on the game clock.
#include "vehicle/TireParticleEmitter.h"

#include "host/core/GameObject.h"
#include "host/core/World.h"
#include "host/core/math/Mathf.h"
#include "host/core/math/Random.h"
#include "host/render/ParticleEffect.h"

namespace Kestrel
{

namespace Mathf = host::Mathf;

// Stops the effect from playing by itself, since particles come from EmitParticle. Without an
// effect the handle stays empty and emission returns -1.
void TireParticleEmitter::OnEnable()
{
    auto* effect = GetGameObject().GetComponent<host::ParticleEffect>();
    m_particles = host::Handle<host::ParticleEffect>(effect);
    if (effect != nullptr)
    {
        effect->playOnAwake = false;
        effect->Stop();
    }
}

// The result is the caller's emission clock, to be passed back as lastParticleTime; -1 makes the
// next call start afresh.
float TireParticleEmitter::EmitParticle(host::Vector3 position, host::Vector3 wheelVelocity,
                                        host::Vector3 tireVelocity, float pressureRatio, float intensityRatio,
                                        float lastParticleTime)
{
    host::ParticleEffect* effect = m_particles.Get();
    if (!IsActiveAndEnabled() || effect == nullptr || emissionRate <= 0.0f)
        return -1.0f;
    const float now = GetWorld().GetTime().time;
    // A fresh start is set one interval back, so that about one particle is due at once.
    const float t0 = lastParticleTime < 0.0f ? now - 1.0f / emissionRate : lastParticleTime;
    const int n = static_cast<int>((now - t0) * emissionRate);
    // Handing back the unchanged start time lets fractions of a particle build up over several
    // short frames.
    if (n < 1)
        return t0;

    float lifetime;
    if (mode == Mode::PressureAndSkid)
        lifetime = maxLifetime * pressureRatio * intensityRatio;
    else
        lifetime = maxLifetime * pressureRatio *
                   Mathf::InverseLerp(minVelocity, maxVelocity,
                                      tireVelocity.Magnitude() + wheelVelocity.Magnitude());
    // No load, slip or speed gives no lifetime, and the clock restarts.
    if (lifetime <= 0.0f)
        return -1.0f;

    host::Random& random = host::GlobalRandom();
    m_params.position = position;
    m_params.velocity = wheelVelocity * 0.9f + tireVelocity * tireVelocityRatio;
    m_params.angularVelocity = 0.0f;
    // No more than the effect can hold: the rest would only be counted as dropped.
    const int count = n < effect->Capacity() ? n : effect->Capacity();
    for (int i = 0; i < count; ++i)
    {
        // Size follows the scattered lifetime: half of maxLifetime gives a size of 0.4 to 0.7.
        m_params.startLifetime = lifetime * random.Range(0.6f, 1.4f);
        m_params.startSize = (m_params.startLifetime / maxLifetime) * random.Range(0.8f, 1.4f);
        m_params.rotation = random.Range(0.0f, 360.0f);
        m_params.startColor = randomColor ? host::Color::Lerp(Color1, Color2, random.Value()) : Color1;
        m_params.randomSeed = static_cast<std::uint32_t>(random.Range(0, 20000));
        effect->Emit(m_params, 1);
    }
    // The clock restarts from now, even if the capacity cut the count. At rate 10, a shuffle of
    // 0.5 moves it by up to 0.05 s either way, which breaks up a regular rhythm.
    return now + random.Range(-emissionShuffle, emissionShuffle) / emissionRate;
}

} // namespace Kestrel
