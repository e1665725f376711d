// A running level with the autopilot at the wheel allocates nothing per frame once warm: neither
// through operator new nor through the physics engine's own allocator. Whole frames, not only physics
// steps: the session, the HUD, the watcher of the autopilot, the renderer, UI and audio systems.
#include "support/AllocationCounter.h"

#include "scenes/AutopilotLink.h"
#include "scenes/GameScenes.h"

#include "game/GameTestSupport.h"

#include "host/audio/NullAudioDevice.h"
#include "host/core/Log.h"
#include "host/core/Scene.h"
#include "host/core/World.h"
#include "host/physics/PhysicsDiagnostics.h"
#include "host/physics/PhysicsScene.h"
#include "host/render/NullRenderer.h"
#include "host/ui/Input.h"
#include "host/ui/InputRig.h"
#include "host/ui/UiSystem.h"

#include <gtest/gtest.h>

namespace
{

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kCountedFrames = 1080; // 18 s: jumps, checkpoints and coins of the level, short of the finish

TEST(LevelFrameAllocation, ARunningLevelAllocatesNothingPerFrameIdleOrWithTheAutopilot)
{
    for (const bool autopilot : {false, true})
    {
        SCOPED_TRACE(autopilot ? "with the autopilot" : "idle");
        host::SetLogEchoLevel(host::LogLevel::Error);
        game_test::TestPlatform platform;
        host::SceneCatalogue catalogue;
        RegisterGameScenes(catalogue);
        host::InputRig input;
        host::NullRenderer renderer;
        host::UiSystem ui;
        host::NullAudioDevice audio{host::NullAudioDevice::Records::Skip};
        {
            host::World world;
            world.AddSystem(&input);
            host::PhysicsScene physics(world);
            world.AddSystem(&renderer);
            world.AddSystem(&ui);
            world.AddSystem(&audio);
            world.SetCatalogue(&catalogue);
            host::SetInput(&input);
            ASSERT_TRUE(world.LoadSceneNow("MyStuntMobile"));
            world.RunFrame(kFrame);
            if (autopilot)
                scenes::EnableAutopilot(world);

            // Warm: the countdown, the start and the first seconds of driving have used every pool once.
            for (int i = 0; i < 300; ++i)
                world.RunFrame(kFrame);
            ASSERT_EQ(scenes::AutopilotOutcomeOf(world),
                      autopilot ? scenes::AutopilotOutcome::Running : scenes::AutopilotOutcome::NotRunning);

            const std::uint64_t engineBefore = host::PhysicsEngineAllocationCount();
            const std::uint64_t newBefore = test_support::CountedAllocations();
            test_support::SetAllocationCounting(true);
            for (int i = 0; i < kCountedFrames; ++i)
                world.RunFrame(kFrame);
            test_support::SetAllocationCounting(false);
            EXPECT_EQ(test_support::CountedAllocations() - newBefore, 0u)
                << "operator new over " << kCountedFrames << " frames";
            EXPECT_EQ(host::PhysicsEngineAllocationCount() - engineBefore, 0u) << "engine allocations";
            world.DestroyAllObjects();
        }
        host::SetInput(nullptr);
        host::SetLogEchoLevel(host::LogLevel::Info);
    }
}

} // namespace
