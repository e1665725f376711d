/*
 * Runs coroutine routines inside a World and checks when each kind of wait resumes and when a
 * coroutine frame is destroyed. A test starts routines on a component, moves the world on with
 * RunFrame or RunFor, and then reads what the routines wrote. The routines take references to the
 * test's locals, so their progress shows there between frames.
 */
#include "host/core/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

class Host : public host::ComponentOf<Host>
{
};

struct Steps
{
    std::vector<std::string> done;
};

// The entry is added only after the wait ends, so an empty list means the routine is still
// suspended.
host::Routine WaitGame(Steps& steps, float seconds)
{
    co_await host::Wait(seconds);
    steps.done.push_back("game");
}

host::Routine WaitReal(Steps& steps, float seconds)
{
    co_await host::WaitRealtime(seconds);
    steps.done.push_back("real");
}

TEST(Routine, GameTimeWaitHoldsWhilePausedRealTimeWaitDoesNot)
{
    host::World world;
    Host& host = world.CreateObject("panel").AddComponent<Host>();
    Steps steps;
    // Scale 0 is set before either routine starts, so no game time passes for them until the scale
    // is restored.
    world.SetTimeScale(0.0f);
    host.StartRoutine(WaitGame(steps, 1.2f));
    host.StartRoutine(WaitReal(steps, 3.0f));
    // 2.9 s is well past the 1.2 s game wait but short of the 3.0 s real wait, so neither may have
    // finished.
    world.RunFor(2.9f);
    EXPECT_TRUE(steps.done.empty());
    // The total is now 3.1 s, which passes only the real-time limit.
    world.RunFor(0.2f);
    EXPECT_EQ(steps.done, (std::vector<std::string>{"real"}));
    world.RunFor(10.0f);
    EXPECT_EQ(steps.done.size(), 1u) << "a game-time wait must not finish at time scale 0";
    world.SetTimeScale(1.0f);
    // Game time counts from here: 1.1 s is short of 1.2 s, and the next 0.15 s brings it to 1.25
    // s.
    world.RunFor(1.1f);
    EXPECT_EQ(steps.done.size(), 1u);
    world.RunFor(0.15f);
    EXPECT_EQ(steps.done, (std::vector<std::string>{"real", "game"}));
}

TEST(Routine, GameTimeWaitFinishesInTheFrameThatReachesIt)
{
    host::World world;
    Host& host = world.CreateObject("h").AddComponent<Host>();
    Steps steps;
    host.StartRoutine(WaitGame(steps, 0.5f));
    // 30 frames of 1/60 s reach exactly 0.5 s, which a float sum of deltas would miss.
    for (int i = 0; i < 29; ++i)
        world.RunFrame(1.0f / 60.0f);
    // 29 frames make about 0.483 s; the thirtieth reaches the limit.
    EXPECT_TRUE(steps.done.empty());
    world.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(steps.done.size(), 1u);
}

// Tags each resumption with the frame count or step state read at that moment, so the log shows
// the phase in which every wait ended.
host::Routine Sequence(std::vector<std::string>& log, const host::World& world)
{
    log.push_back("start@" + std::to_string(world.GetTime().frameCount));
    co_await host::NextFrame();
    log.push_back("next@" + std::to_string(world.GetTime().frameCount));
    co_await host::NextFixedStep();
    log.push_back(world.GetTime().inFixedStep ? "fixed:in-step" : "fixed:outside");
    co_await host::EndOfFrame();
    log.push_back("end-of-frame");
}

TEST(Routine, FramePhaseWaits)
{
    host::World world;
    Host& host = world.CreateObject("h").AddComponent<Host>();
    std::vector<std::string> log;
    // One frame runs first so that the count is 1 at the start. StartRoutine runs the body at once
    // up to its first co_await, hence "start@1" before another frame.
    world.RunFrame(0.02f);
    host.StartRoutine(Sequence(log, world));
    EXPECT_EQ(log, (std::vector<std::string>{"start@1"}));
    world.RunFrame(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"start@1", "next@2"}));
    // One frame serves both remaining waits: the routine resumes inside the fixed step, then again
    // at the end of that same frame.
    world.RunFrame(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"start@1", "next@2", "fixed:in-step", "end-of-frame"}));
}

host::Routine Child(std::vector<std::string>& log)
{
    log.push_back("child begins");
    co_await host::Wait(1.0f);
    log.push_back("child ends");
}

host::Routine Parent(std::vector<std::string>& log)
{
    log.push_back("parent begins");
    co_await Child(log);
    log.push_back("parent resumes");
}

TEST(Routine, AwaitingARoutineRunsItAsAChild)
{
    host::World world;
    Host& host = world.CreateObject("h").AddComponent<Host>();
    std::vector<std::string> log;
    host.StartRoutine(Parent(log));
    // Both bodies run to the child's wait within StartRoutine, before a frame has passed.
    EXPECT_EQ(log, (std::vector<std::string>{"parent begins", "child begins"}));
    world.RunFor(1.05f);
    EXPECT_EQ(log.back(), "parent resumes");
}

// As a local of a coroutine it counts the destruction of that coroutine's frame.
struct Guard
{
    int* destroyed;
    ~Guard() { ++*destroyed; }
};

// Ticks once at the start and once per resumption. It never returns, so the guard's destructor
// runs only when the suspended frame is destroyed from outside.
host::Routine Forever(int& ticks, int& destroyed)
{
    Guard guard{&destroyed};
    for (;;)
    {
        ++ticks;
        co_await host::NextFrame();
    }
}

TEST(Routine, StopsWhenItsObjectIsDeactivatedOrDestroyed)
{
    host::World world;
    host::GameObject& object = world.CreateObject("h");
    Host& host = object.AddComponent<Host>();
    int ticks = 0;
    int destroyed = 0;
    const host::RoutineId id = host.StartRoutine(Forever(ticks, destroyed));
    world.RunFor(0.1f);
    const int before = ticks;
    EXPECT_GT(before, 1);
    object.SetActive(false);
    // Checked without running a frame: deactivation itself stops the routine.
    EXPECT_FALSE(world.GetScheduler().IsRunning(id));
    EXPECT_EQ(destroyed, 1) << "a stopped routine's frame is destroyed, running its destructors";
    world.RunFor(0.1f);
    EXPECT_EQ(ticks, before);

    object.SetActive(true);
    // The first routine's frame is gone, so a new one is started; its guard will take the count
    // from 1 to 2.
    host.StartRoutine(Forever(ticks, destroyed));
    world.RunFor(0.05f);
    world.Destroy(&object);
    world.RunFrame(0.02f);
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(world.GetScheduler().RoutineCount(), 0u);
}

host::Routine DeactivatesItself(host::GameObject& object, int& after)
{
    co_await host::NextFrame();
    object.SetActive(false);
    ++after; // still runs: the frame is destroyed only once the routine suspends
    co_await host::NextFrame();
    ++after;
}

TEST(Routine, RoutineThatDeactivatesItsOwnObjectIsStoppedSafely)
{
    host::World world;
    host::GameObject& object = world.CreateObject("h");
    Host& host = object.AddComponent<Host>();
    int after = 0;
    host.StartRoutine(DeactivatesItself(object, after));
    world.RunFor(0.1f);
    // Only the increment before the second co_await ran.
    EXPECT_EQ(after, 1);
}

TEST(Routine, WaitUntilPollsEachFrame)
{
    host::World world;
    Host& host = world.CreateObject("h").AddComponent<Host>();
    bool ready = false;
    bool done = false;
    // The flags are parameters, not captures: a coroutine frame keeps its parameters, while
    // captures would live in the temporary lambda, which dies at the end of this statement.
    host.StartRoutine([](bool& r, bool& d) -> host::Routine {
        co_await host::WaitUntil{[&r] { return r; }};
        d = true;
    }(ready, done));
    world.RunFor(0.1f);
    EXPECT_FALSE(done);
    ready = true;
    world.RunFrame(0.02f);
    EXPECT_TRUE(done);
}

TEST(Routine, NotStartedOnInactiveObject)
{
    host::World world;
    host::GameObject& object = world.CreateObject("h");
    Host& host = object.AddComponent<Host>();
    object.SetActive(false);
    int ticks = 0;
    int destroyed = 0;
    // An id of 0 means that nothing was started.
    EXPECT_EQ(host.StartRoutine(Forever(ticks, destroyed)), 0u);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(destroyed, 0); // never started: the frame was destroyed without running
}

} // namespace
