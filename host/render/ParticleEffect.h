#pragma once
// ParticleEffect: a CPU-simulated particle system on its object. While playing it emits emissionRate
// particles a second from its position along its forward axis; code also emits particles one by one
// with Emit (tire smoke and dust keep the effect stopped and emit only that way). Live particles move
// in world space and die when their lifetime runs out on game time, so they freeze while the game is
// paused. An effect holds at most Capacity() particles (its own maxParticles, cut to the quality
// level's budget); emissions beyond it are dropped and counted. Particles emitted in a frame start
// ageing in the next one. Simulation runs in LateUpdate, after every Update had its chance to emit.
// Main thread only.

#include "host/core/Component.h"
#include "host/core/math/Color.h"
#include "host/core/math/Random.h"
#include "host/render/EmitParams.h"
#include "host/render/Particle.h"
#include "host/render/detail/LiveRegistry.h"

#include <cstdint>
#include <span>
#include <vector>

namespace host
{

class ParticleEffect : public ComponentOf<ParticleEffect>
{
public:
    ParticleEffect() = default;
    ParticleEffect(const ParticleEffect& other);

    // What every frame's simulation reads sits in the effect's first two cache lines (from looping
    // to randomSeed); the start values after them are read only while emitting.
    bool looping = true;
    bool playOnAwake = true;

private:
    bool m_playing = false;

public:
    float emissionRate = 10.0f; // while playing (particles/s)
    float drag = 0.0f;            // slows live particles: v *= 1 / (1 + dt * drag) each frame (1/s)
    float gravityModifier = 0.0f; // share of the gravity (9.81 m/s^2 down) applied to particles
    int maxParticles = 1000;

private:
    std::vector<Particle> m_particles;
    float m_playTime = 0.0f;
    float m_emitDebt = 0.0f; // fractional particles owed by rate emission
    detail::LiveSlot m_slot;

public:
    float duration = 5.0f;      // length of one emission cycle; a non-looping effect stops after it (s)
    float startLifetime = 5.0f; // of rate-emitted particles (s)
    float startSpeed = 5.0f;    // of rate-emitted particles, along the object's forward axis (m/s)
    float startSize = 1.0f;     // (m)
    std::uint32_t randomSeed = 0; // seeds rate emission; 0 uses the host's default seed
    Color startColor = Color::White();

    void Play();
    // Stops emitting; live particles play out unless clear is set.
    void Stop(bool clear = false);
    bool IsPlaying() const { return m_playing; }
    void Clear() { m_particles.clear(); }

    // Emits count particles from params; returns how many fit in the budget.
    int Emit(const EmitParams& params, int count = 1);
    // Emits count particles the way rate emission does.
    int Emit(int count);

    int ParticleCount() const { return static_cast<int>(m_particles.size()); }
    std::span<const Particle> Particles() const { return m_particles; }
    int Capacity() const;
    // Emissions refused because the effect was full, since it was created.
    std::int64_t DroppedCount() const { return m_dropped; }

    // Ages the live particles by dt of game time (s), removes dead ones and emits by rate.
    // LateUpdate calls it; tests and tools may call it directly.
    void Simulate(float dt);

    void Awake() override;
    // Keep the base calls when overriding: they list this effect for drawing.
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    template <class Fn> static void ForEachLive(Fn&& fn)
    {
        detail::LiveRegistry<ParticleEffect>::ForEach(fn);
    }

private:
    std::int64_t CurrentFrame() const;
    bool Push(const Particle& particle);

    Random m_random;
    std::int64_t m_dropped = 0;
};

} // namespace host
