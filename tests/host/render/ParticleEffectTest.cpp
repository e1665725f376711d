/*
 * Drives particle effects through a real World, frame by frame, and checks emission, ageing,
 * motion, drag, capacity and the play and stop cycle. Most tests take an effect from
 * StoppedEffect, hand it particles built by Puff through Emit, advance the world and read the live
 * particles back. The last two let the effect emit by its own rate instead. The quality level is
 * state shared by the whole process, so the test that changes it holds a QualityGuard.
 */
#include "host/render/ParticleEffect.h"
#include "host/core/World.h"
#include "host/render/QualitySettings.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

// Puts the process-wide quality level back after a test changes it.
class QualityGuard
{
public:
    // Reads the level at construction, so a guard must be built before the first SetQualityLevel
    // of its test.
    QualityGuard() : m_level(host::QualitySettings::GetQualityLevel()) {}
    // Runs on an early return from a failed ASSERT too, so later tests still start from the old
    // level.
    ~QualityGuard() { (void)host::QualitySettings::SetQualityLevel(m_level); }

private:
    int m_level;
};

// The effect belongs to an object of the given world, so the reference is good only while that
// world lives.
host::ParticleEffect& StoppedEffect(host::World& world, const char* name = "smoke")
{
    host::GameObject& object = world.CreateObject(name);
    // Adding the component while the object is inactive leaves time to clear playOnAwake;
    // activating the object is what would otherwise start the effect.
    object.SetActive(false);
    auto& effect = object.AddComponent<host::ParticleEffect>();
    effect.playOnAwake = false; // emitted only by code, as tire smoke is
    object.SetActive(true);
    return effect;
}

host::EmitParams Puff(float lifetime)
{
    host::EmitParams p;
    p.startLifetime = lifetime;
    p.velocity = {0, 0, 2};
    return p;
}

TEST(ParticleEffect, EmitAddsExactlyTheParticlesAsked)
{
    host::World world;
    auto& effect = StoppedEffect(world);
    EXPECT_FALSE(effect.IsPlaying());
    // Emit returns how many particles it really added, here all of them: 2 + 1 = 3.
    EXPECT_EQ(effect.Emit(Puff(3.0f), 2), 2);
    EXPECT_EQ(effect.Emit(Puff(3.0f)), 1);
    EXPECT_EQ(effect.ParticleCount(), 3);
    // One second is well inside the 3 s lifetimes, so a changed count could only come from
    // emission.
    world.RunFor(1.0f);
    EXPECT_EQ(effect.ParticleCount(), 3) << "a stopped effect emits nothing by itself";
}

TEST(ParticleEffect, ParticlesDieWhenTheirLifetimeRunsOutOnGameTime)
{
    host::World world;
    auto& effect = StoppedEffect(world);
    (void)effect.Emit(Puff(1.0f));
    (void)effect.Emit(Puff(2.0f));
    // 0.9 s is short of both lifetimes. The next 0.2 s brings the age to 1.1 s, past the first
    // particle's 1 s, and leaves the second 0.9 s.
    world.RunFor(0.9f);
    EXPECT_EQ(effect.ParticleCount(), 2);
    world.RunFor(0.2f);
    ASSERT_EQ(effect.ParticleCount(), 1);
    EXPECT_FLOAT_EQ(effect.Particles()[0].startLifetime, 2.0f);

    // Ageing follows scaled time: ten seconds at scale 0 take nothing from the 0.9 s left, and the
    // one second at scale 1 then uses it up.
    world.SetTimeScale(0.0f);
    world.RunFor(10.0f);
    EXPECT_EQ(effect.ParticleCount(), 1) << "a paused game holds its smoke";
    world.SetTimeScale(1.0f);
    world.RunFor(1.0f);
    EXPECT_EQ(effect.ParticleCount(), 0);
}

TEST(ParticleEffect, ParticlesMoveWithTheirVelocityAndGravity)
{
    host::World world;
    auto& effect = StoppedEffect(world);
    effect.gravityModifier = 1.0f;
    host::EmitParams p = Puff(5.0f);
    p.position = {1, 10, 0};
    p.angularVelocity = 90.0f;
    (void)effect.Emit(p);
    world.RunFor(1.0f, 1.0f / 64); // a frame length a float holds exactly
    const host::Particle& particle = effect.Particles()[0];
    EXPECT_NEAR(particle.position.z, 2.0f, 1e-3f);
    EXPECT_NEAR(particle.position.x, 1.0f, 1e-6f);
    EXPECT_NEAR(particle.velocity.y, -9.81f, 1e-3f);
    // The bound holds whichever is stepped first: 64 frames drop the particle 9.81 * 63 / 128 =
    // 4.83 if position moves before velocity, and 9.81 * 65 / 128 = 4.98 if after.
    EXPECT_LT(particle.position.y, 10.0f - 4.8f); // about g/2 after one second
    EXPECT_NEAR(particle.rotation, 90.0f, 1e-2f);
    EXPECT_NEAR(particle.Age(), 1.0f, 1e-4f);
}

TEST(ParticleEffect, DragSlowsParticlesEachFrame)
{
    host::World world;
    auto& effect = StoppedEffect(world);
    effect.drag = 2.0f;
    host::EmitParams p = Puff(5.0f);
    p.velocity = {0, 0, 8};
    (void)effect.Emit(p);
    world.RunFor(1.0f, 1.0f / 64);
    // 64 frames of v *= 1 / (1 + dt * 2): close to e^-2 of the speed, and never reversed.
    const float expected = 8.0f * std::pow(1.0f / (1.0f + 2.0f / 64.0f), 64.0f);
    // The stepped result is about 1.116, while the exact 8 * e^-2 is about 1.083. The tolerance
    // tells them apart, so this pins the per-frame division.
    EXPECT_NEAR(effect.Particles()[0].velocity.z, expected, 1e-3f);
    EXPECT_GT(effect.Particles()[0].velocity.z, 0.0f);
}

TEST(ParticleEffect, AParticleEmittedInAFrameStartsAgeingInTheNext)
{
    host::World world;
    auto& effect = StoppedEffect(world);
    // Emits from inside Update, in the middle of a frame, which calling Emit between frames cannot
    // show. It sets done once a particle was accepted, so there is just one.
    struct EmitOnUpdate : host::ComponentOf<EmitOnUpdate>
    {
        host::ParticleEffect* target = nullptr;
        bool done = false;
        void Update() override
        {
            if (!done && target != nullptr)
                done = target->Emit(Puff(1.0f)) == 1;
        }
    };
    world.CreateObject("wheel").AddComponent<EmitOnUpdate>().target = &effect;
    world.RunFrame(0.25f);
    ASSERT_EQ(effect.ParticleCount(), 1);
    // The frame that emitted the particle takes nothing off its lifetime; the next one takes its
    // 0.25 s.
    EXPECT_FLOAT_EQ(effect.Particles()[0].remainingLifetime, 1.0f);
    world.RunFrame(0.25f);
    EXPECT_FLOAT_EQ(effect.Particles()[0].remainingLifetime, 0.75f);
}

TEST(ParticleEffect, AFullEffectDropsAndCountsWhatDoesNotFit)
{
    QualityGuard guard;
    host::World world;
    auto& effect = StoppedEffect(world);
    effect.maxParticles = 5;
    // 8 asked with room for 5: five are added and three counted as dropped.
    EXPECT_EQ(effect.Emit(Puff(1.0f), 8), 5);
    EXPECT_EQ(effect.DroppedCount(), 3);

    // The quality budget cuts even a generous effect, at once.
    effect.maxParticles = 1000;
    // Without emptying the effect, the five live particles would take up part of the budget tested
    // next.
    effect.Clear();
    ASSERT_TRUE(host::QualitySettings::SetQualityLevel(0));
    const int budget = host::QualitySettings::Current().particleBudget;
    EXPECT_EQ(effect.Capacity(), budget);
    EXPECT_EQ(effect.Emit(Puff(1.0f), budget + 10), budget);
    ASSERT_TRUE(host::QualitySettings::SetQualityLevel(5));
    // The higher level makes room at once, which leaves budget + 10 live particles for the trim
    // below.
    EXPECT_EQ(effect.Emit(Puff(1.0f), 10), 10);
    ASSERT_TRUE(host::QualitySettings::SetQualityLevel(0));
    // 0.01 s is far less than the 1 s lifetimes, so the fall in the count comes from trimming and
    // not from age.
    world.RunFrame(0.01f);
    EXPECT_EQ(effect.ParticleCount(), budget) << "a lower level trims the live particles";
}

TEST(ParticleEffect, PlayingEmitsByRateAndStopEndsEmissionButNotTheParticles)
{
    host::World world;
    host::GameObject& object = world.CreateObject("flame");
    object.SetActive(false);
    auto& effect = object.AddComponent<host::ParticleEffect>();
    effect.emissionRate = 20.0f;
    // Outlasts the 2.5 s this test runs, so no particle dies of age and the counts show emission
    // alone.
    effect.startLifetime = 10.0f;
    object.SetActive(true);
    EXPECT_TRUE(effect.IsPlaying()) << "playOnAwake";

    world.RunFor(1.0f);
    EXPECT_NEAR(effect.ParticleCount(), 20, 1);
    effect.Stop();
    EXPECT_FALSE(effect.IsPlaying());
    const int count = effect.ParticleCount();
    world.RunFor(1.0f);
    EXPECT_EQ(effect.ParticleCount(), count);
    effect.Play();
    world.RunFor(0.5f);
    // Half a second at 20 per second adds 10; the margin of 1 allows for where the frames fall.
    EXPECT_NEAR(effect.ParticleCount(), count + 10, 1);
    // Passing true also removes the live particles, which the plain Stop above left alone.
    effect.Stop(true);
    EXPECT_EQ(effect.ParticleCount(), 0);
}

TEST(ParticleEffect, ANonLoopingEffectStopsAfterItsDuration)
{
    host::World world;
    auto& effect = StoppedEffect(world);
    effect.looping = false;
    effect.duration = 0.5f;
    effect.emissionRate = 10.0f;
    effect.Play();
    // 0.45 s is just inside the 0.5 s duration and 0.55 s just past it. At 10 per second that
    // makes about 5 particles, which outlive the emission.
    world.RunFor(0.45f);
    EXPECT_TRUE(effect.IsPlaying());
    world.RunFor(0.1f);
    EXPECT_FALSE(effect.IsPlaying());
    EXPECT_NEAR(effect.ParticleCount(), 5, 1);
}

} // namespace
