#pragma once
// FramePhaseTimer: splits the wall time of a world's frames into the components' fixed updates, the
// physics world's step and the frame work after it (Update and LateUpdate: what a frame does for
// the eye), by two world systems that note the clock at the borders of those phases. Register it in
// two halves: Before(world) before the physics scene is made (its fixed-step hook then runs after
// the components' FixedUpdates and before the physics step), After(world) once it is made (its hooks
// run after the physics step and after the late updates). A frame of several fixed steps adds
// each step's share. Not owning the world; remove both halves before the world goes. Benchmarks only.

#include "host/core/World.h"
#include "host/core/WorldSystem.h"

#include <chrono>

namespace bench
{

class FramePhaseTimer
{
public:
    void Before(host::World& world) { world.AddSystem(&m_before); }
    void After(host::World& world) { world.AddSystem(&m_after); }
    void Remove(host::World& world)
    {
        world.RemoveSystem(&m_before);
        world.RemoveSystem(&m_after);
    }
    void Reset() { fixedUpdates = worldStep = frameWork = 0.0; }

    // Accumulated seconds since the last Reset.
    double fixedUpdates = 0.0; // the components' FixedUpdates (vehicle code, wheel casts, drivers)
    double worldStep = 0.0;    // the physics step with its collision callbacks
    double frameWork = 0.0;    // Update and LateUpdate

private:
    using Clock = std::chrono::steady_clock;
    void Mark(double* into)
    {
        const Clock::time_point now = Clock::now();
        if (into != nullptr)
            *into += std::chrono::duration<double>(now - m_last).count();
        m_last = now;
    }
    struct BeforePhysics : host::WorldSystem
    {
        FramePhaseTimer* t;
        explicit BeforePhysics(FramePhaseTimer* owner) : t(owner) {}
        void FrameBegin(host::World&) override { t->Mark(nullptr); }
        void FixedStep(host::World&, float) override { t->Mark(&t->fixedUpdates); }
    };
    struct AfterPhysics : host::WorldSystem
    {
        FramePhaseTimer* t;
        explicit AfterPhysics(FramePhaseTimer* owner) : t(owner) {}
        void FixedStep(host::World&, float) override { t->Mark(&t->worldStep); }
        void FrameEnd(host::World&) override { t->Mark(&t->frameWork); }
    };
    BeforePhysics m_before{this};
    AfterPhysics m_after{this};
    Clock::time_point m_last = Clock::now();
};

} // namespace bench
