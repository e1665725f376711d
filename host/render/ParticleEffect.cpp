/*
 * Simulates particles on the CPU in one unordered vector. Each LateUpdate trims the vector to the
 * capacity, ages and moves the particles, then emits what the rate owes. Both Emit overloads end
 * in Push, the one place where the capacity is enforced on new particles. Play and Stop control
 * rate emission alone, so particles emitted by code also live in a stopped effect.
 */
#include "host/render/ParticleEffect.h"

#include "host/core/GameObject.h"
#include "host/core/World.h"
#include "host/render/QualitySettings.h"

#include <algorithm>

namespace host
{
namespace
{
constexpr float kGravity = 9.81f; // (m/s^2)
}

ParticleEffect::ParticleEffect(const ParticleEffect& other)
    : ComponentOf<ParticleEffect>(other), looping(other.looping), playOnAwake(other.playOnAwake),
      emissionRate(other.emissionRate), drag(other.drag), gravityModifier(other.gravityModifier),
      maxParticles(other.maxParticles), duration(other.duration), startLifetime(other.startLifetime),
      startSpeed(other.startSpeed), startSize(other.startSize), randomSeed(other.randomSeed),
      startColor(other.startColor)
{
    // Live particles and play state belong to the original; the copy starts empty and stopped.
}

void ParticleEffect::Awake()
{
    // The same nonzero randomSeed repeats the same rotations and particle seeds.
    m_random.SetSeed(randomSeed != 0 ? randomSeed : Random::kDefaultSeed);
    m_particles.reserve(static_cast<std::size_t>(std::max(0, Capacity())));
    if (playOnAwake)
        Play();
}

void ParticleEffect::OnEnable()
{
    detail::LiveRegistry<ParticleEffect>::Add(*this, m_slot);
}

void ParticleEffect::OnDisable()
{
    detail::LiveRegistry<ParticleEffect>::Remove(m_slot);
}

void ParticleEffect::LateUpdate()
{
    Simulate(GetWorld().GetTime().deltaTime);
}

void ParticleEffect::Play()
{
    // Calling Play on a playing effect changes nothing: its play time and fractional debt carry
    // on.
    if (m_playing)
        return;
    m_playing = true;
    m_playTime = 0.0f;
    m_emitDebt = 0.0f;
}

void ParticleEffect::Stop(bool clear)
{
    m_playing = false;
    m_emitDebt = 0.0f;
    if (clear)
        m_particles.clear();
}

int ParticleEffect::Capacity() const
{
    // With maxParticles 1000 and a budget of 512 the result is 512; a negative maxParticles gives
    // 0, which keeps the casts to std::size_t valid.
    return std::max(0, std::min(maxParticles, QualitySettings::Current().particleBudget));
}

std::int64_t ParticleEffect::CurrentFrame() const
{
    return GetWorld().GetTime().frameCount;
}

bool ParticleEffect::Push(const Particle& particle)
{
    if (static_cast<int>(m_particles.size()) >= Capacity())
    {
        ++m_dropped;
        return false;
    }
    m_particles.push_back(particle);
    return true;
}

int ParticleEffect::Emit(const EmitParams& params, int count)
{
    Particle p;
    p.position = params.position;
    p.velocity = params.velocity;
    p.rotation = params.rotation;
    p.angularVelocity = params.angularVelocity;
    p.remainingLifetime = params.startLifetime;
    p.startLifetime = params.startLifetime;
    p.size = params.startSize;
    p.color = params.startColor;
    p.randomSeed = params.randomSeed;
    p.bornFrame = CurrentFrame();
    int emitted = 0;
    // The loop runs on when the effect is full, so each refused particle is counted in m_dropped.
    for (int i = 0; i < count; ++i)
        emitted += Push(p) ? 1 : 0;
    return emitted;
}

int ParticleEffect::Emit(int count)
{
    const Transform& t = GetTransform();
    EmitParams params;
    params.position = t.Position();
    params.velocity = t.Forward() * startSpeed;
    params.startLifetime = startLifetime;
    params.startSize = startSize;
    params.startColor = startColor;
    int emitted = 0;
    for (int i = 0; i < count; ++i)
    {
        // Both random values are drawn before Push can refuse the particle, so a full effect still
        // advances the sequence. Emitting one at a time gives each particle its own rotation and
        // seed.
        params.rotation = m_random.Range(0.0f, 360.0f);
        params.randomSeed = m_random.NextUInt();
        emitted += Emit(params, 1);
    }
    return emitted;
}

void ParticleEffect::Simulate(float dt)
{
    const std::int64_t frame = CurrentFrame();
    const Vector3 gravity{0.0f, -kGravity * gravityModifier, 0.0f};
    // Dividing rather than subtracting keeps the factor positive for any drag of zero or more, so
    // drag cannot reverse a particle: dt 0.02 and drag 5 give 1 / 1.1 = 0.909.
    const float damping = 1.0f / (1.0f + dt * drag);
    // A lower quality level takes effect at once: the newest particles over the budget go.
    const auto capacity = static_cast<std::size_t>(Capacity());
    if (m_particles.size() > capacity)
        m_particles.resize(capacity);

    if (dt > 0.0f)
    {
        for (std::size_t i = 0; i < m_particles.size();)
        {
            Particle& p = m_particles[i];
            // Particles emitted earlier in this frame, before LateUpdate, keep their full lifetime
            // and start position until the next frame.
            if (p.bornFrame == frame)
            {
                ++i;
                continue;
            }
            p.remainingLifetime -= dt;
            if (p.remainingLifetime <= 0.0f)
            {
                p = m_particles.back(); // order does not matter for drawing additive smoke
                m_particles.pop_back();
                // The index stays put because the slot now holds the former last particle, which
                // has not been aged yet.
                continue;
            }
            p.velocity = (p.velocity + gravity * dt) * damping;
            p.position += p.velocity * dt;
            p.rotation += p.angularVelocity * dt;
            ++i;
        }
    }

    if (!m_playing || dt <= 0.0f)
        return;
    m_playTime += dt;
    m_emitDebt += Mathf::Max(0.0f, emissionRate) * dt;
    // At 10 particles a second and dt 0.016 the debt grows by 0.16 a frame; the seventh frame
    // reaches 1.12, emits one and carries 0.12 over.
    const int due = Mathf::FloorToInt(m_emitDebt);
    if (due > 0)
    {
        m_emitDebt -= static_cast<float>(due);
        Emit(due);
    }
    // Checked after emitting, so the frame that reaches duration still emits for its whole dt.
    if (!looping && m_playTime >= duration)
        m_playing = false;
}

} // namespace host
