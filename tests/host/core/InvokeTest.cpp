/*
 * Checks delayed calls and the game clock they wait on. Calls are scheduled through a component,
 * then time is moved on by single frames or by RunFor, and the order, frame or number of calls is
 * compared. The last two tests look at the clock alone: its value inside fixed steps and its limit
 * on a long frame.
 */
#include "host/core/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

class Caller : public host::ComponentOf<Caller>
{
};

TEST(Invoke, RunsEarliestFirstAndTiesInSchedulingOrder)
{
    host::World world;
    Caller& caller = world.CreateObject("c").AddComponent<Caller>();
    std::vector<std::string> order;
    // Scheduled out of time order on purpose; b and c share a due time and must keep the order
    // they were scheduled in.
    caller.Invoke([&] { order.push_back("b@1.0"); }, 1.0f);
    caller.Invoke([&] { order.push_back("a@0.5"); }, 0.5f);
    caller.Invoke([&] { order.push_back("c@1.0"); }, 1.0f);
    caller.Invoke([&] { order.push_back("d@3.0"); }, 3.0f);
    world.RunFor(0.45f); // RunFor ends on a whole frame, so stay clear of 0.5 s
    EXPECT_TRUE(order.empty());
    world.RunFor(0.6f);
    EXPECT_EQ(order, (std::vector<std::string>{"a@0.5", "b@1.0", "c@1.0"}));
    world.RunFor(2.0f);
    EXPECT_EQ(order.back(), "d@3.0");
}

TEST(Invoke, ZeroDelayScheduledFromACallRunsNextFrame)
{
    host::World world;
    Caller& caller = world.CreateObject("c").AddComponent<Caller>();
    int frameOfInner = 0;
    // The outer call runs in frame 1 and schedules the inner one, which is due at once but must
    // wait for frame 2. Otherwise a call that reschedules itself with no delay could hold a frame
    // forever.
    caller.Invoke([&] { caller.Invoke([&] { frameOfInner = static_cast<int>(world.GetTime().frameCount); }, 0.0f); },
                  0.0f);
    world.RunFrame(0.02f);
    EXPECT_EQ(frameOfInner, 0);
    world.RunFrame(0.02f);
    EXPECT_EQ(frameOfInner, 2);
}

TEST(Invoke, GameTimeStopsAtTimeScaleZeroAndDestroyCancels)
{
    host::World world;
    host::GameObject& object = world.CreateObject("c");
    Caller& caller = object.AddComponent<Caller>();
    int calls = 0;
    caller.Invoke([&] { ++calls; }, 3.0f);
    world.SetTimeScale(0.0f);
    // Ten seconds would cover the 3 s delay three times over, but at scale 0 game time gains
    // nothing.
    world.RunFor(10.0f);
    EXPECT_EQ(calls, 0);
    world.SetTimeScale(1.0f);
    world.RunFor(3.05f);
    EXPECT_EQ(calls, 1);

    caller.Invoke([&] { ++calls; }, 1.0f);
    world.Destroy(&object);
    world.RunFor(2.0f);
    EXPECT_EQ(calls, 1);
    // Checking the queue as well shows that the call was removed, not merely skipped.
    EXPECT_EQ(world.GetScheduler().PendingInvokeCount(), 0u);
}

TEST(Invoke, InsideAFixedStepGameTimeIsTheStepsTime)
{
    host::World world;
    struct Sampler : host::ComponentOf<Sampler>
    {
        std::vector<float> times;
        void FixedUpdate() override { times.push_back(GetWorld().GetTime().time); }
    };
    Sampler& sampler = world.CreateObject("s").AddComponent<Sampler>();
    world.RunFrame(0.05f); // two steps: at 0.02 and 0.04
    ASSERT_EQ(sampler.times.size(), 2u);
    EXPECT_FLOAT_EQ(sampler.times[0], 0.02f);
    EXPECT_FLOAT_EQ(sampler.times[1], 0.04f);
    // After the two steps the clock moves to the frame's own time, 0.01 s past the last step.
    EXPECT_FLOAT_EQ(world.GetTime().time, 0.05f);
}

TEST(Invoke, LongFrameIsClampedToMaximumDeltaTime)
{
    host::World world;
    world.RunFrame(5.0f);
    EXPECT_NEAR(world.GetTime().time, world.GetTime().maximumDeltaTime, 1e-6f);
    // The clamp applies to game time only; unscaled time keeps the full 5 s.
    EXPECT_NEAR(world.GetTime().unscaledTime, 5.0f, 1e-6f);
}

} // namespace
