/*
 * Exercises saved progress, the analytics gate and the ads bridge, mostly against a test platform
 * whose store and event list can be read back. The installed platform, the analyticsReady flag and
 * the ads hooks are static state shared by the whole process, so a test that replaces the platform
 * puts the former one back.
 */
#include "game/AdsBridge.h"
#include "game/GameAnalytics.h"
#include "game/GlobalScripts.h"
#include "game/ProgressKeys.h"
#include "game/ProgressStore.h"

#include "GameTestSupport.h"
#include "host/core/Log.h"
#include "host/platform/Services.h"

#include <gtest/gtest.h>

namespace
{

// These strings are the names under which purchases are stored. A new format, such as Buy07, would
// leave values saved under the old names unread.
TEST(ProgressKeysTest, BuyKeyHasNoSeparatorOrPadding)
{
    EXPECT_EQ(game::keys::Buy(0), "Buy0");
    EXPECT_EQ(game::keys::Buy(7), "Buy7");
    EXPECT_EQ(game::keys::Buy(12), "Buy12");
}

TEST(ProgressStoreTest, FreshInstallReadsDefaultsAndAddIsReadModifyWrite)
{
    game_test::TestPlatform platform;
    EXPECT_EQ(game::ProgressStore::GetInt(game::keys::TotalCoins), 0);
    EXPECT_EQ(game::ProgressStore::GetInt(game::keys::LevelSelected), 0);
    EXPECT_EQ(game::ProgressStore::GetFloat(game::keys::Volume), 0.0f);
    EXPECT_EQ(game::ProgressStore::GetInt(game::keys::Mode, 0), 0);

    game::ProgressStore::AddInt(game::keys::TotalCoins, 50);
    // Changes the store behind ProgressStore: 50 becomes 51, and adding 300 gives 351. An add that
    // worked from a remembered total would end at 350.
    platform.Store().SetInt("TotalCoins", platform.Store().GetInt("TotalCoins") + 1); // someone else wrote
    game::ProgressStore::AddInt(game::keys::TotalCoins, 300);
    EXPECT_EQ(platform.Store().GetInt("TotalCoins"), 351);
}

TEST(ProgressStoreTest, WithoutAStoreReadsDefaultsAndDropsWrites)
{
    host::PlatformServices empty;
    // The replacement platform is a local object, so the former one has to be back in place before
    // this test returns.
    host::PlatformServices* previous = &host::Platform();
    host::SetPlatform(&empty);
    game::ProgressStore::SetInt("TotalCoins", 5);
    // The 5 written above went nowhere, so the caller's default of 9 comes back.
    EXPECT_EQ(game::ProgressStore::GetInt("TotalCoins", 9), 9);
    host::SetPlatform(previous);
}

// GoogleTest builds a new fixture for each test, so each starts with its own store and event list.
class AnalyticsGateTest : public ::testing::Test
{
protected:
    game_test::TestPlatform platform;
};

TEST_F(AnalyticsGateTest, EventsWaitForTheStartUpCheck)
{
    game::SendEvent("ModSelectionHardMode");
    game::SendLevelEvent(game::events::LevelNo);
    EXPECT_TRUE(platform.events.Events().empty()) << "analyticsReady is still false";

    ASSERT_TRUE(platform.Ready());
    EXPECT_TRUE(GlobalScripts::analyticsReady);
    EXPECT_TRUE(platform.runtime->AnalyticsLog().collectionEnabled);
    game::SendEvent("ModSelectionHardMode");
    // The two events sent before the check are missing from the list: they were dropped, not
    // queued for later.
    EXPECT_EQ(platform.events.Events(), std::vector<std::string>{"ModSelectionHardMode"});
}

// The number at the end of an event name is LevelSelected at the moment of sending, so changing
// the key between two sends gives Success3 and then Next_Btn14.
TEST_F(AnalyticsGateTest, LevelEventsReadTheStoredLevelWhenSent)
{
    ASSERT_TRUE(platform.Ready());
    platform.Store().SetInt("LevelSelected", 3);
    game::SendLevelEvent(game::events::Success);
    platform.Store().SetInt("LevelSelected", 14);
    game::SendLevelEvent(game::events::NextBtn);
    EXPECT_EQ(platform.events.Events(), (std::vector<std::string>{"Success3", "Next_Btn14"}));
}

TEST_F(AnalyticsGateTest, FailedDependencyCheckLeavesTheFlagDown)
{
    // A data folder that is a file cannot hold the event log.
    game_test::TempDir dir;
    game_test::WriteText(dir / "blocked", "not a folder");
    host::PlatformSettings settings;
    settings.folders = {dir / "blocked", dir / "streaming"};
    settings.app.linkOpenerEnabled = false;
    host::PlatformRuntime runtime(settings);
    runtime.Install();
    host::LogCapture log;
    EXPECT_FALSE(GlobalScripts::StartAnalytics());
    EXPECT_FALSE(GlobalScripts::analyticsReady);
    EXPECT_TRUE(log.ContainsSubstring("analytics"));
    // The local runtime is destroyed at the end of this test, so the fixture's runtime has to be
    // the installed one before that.
    platform.runtime->Install();
}

TEST(AdsBridgeTest, CallsWithoutADispatcherDoNothingAndInstalledHooksRun)
{
    // Hooks are static and could still be set from elsewhere, so the test begins by removing them.
    game::AdsBridge::Clear();
    EXPECT_FALSE(game::AdsBridge::Installed());
    game::AdsBridge::on_pause_AD(); // an absent instance: nothing happens
    game::AdsBridge::on_fail_sucess_commercial_AD();

    std::vector<std::string> calls;
    game::AdsHooks hooks;
    hooks.on_pause_AD = [&] { calls.push_back("pause"); };
    hooks.on_fail_sucess_commercial_AD = [&]
    {
        calls.push_back("result");
        // The call is recorded first, then the hooks are removed from inside one of them. The
        // bridge therefore cannot count on its stored hooks once a call has begun.
        game::AdsBridge::Clear(); // the dispatcher going away while its call runs
    };
    game::AdsBridge::Install(hooks);
    EXPECT_TRUE(game::AdsBridge::Installed());
    game::AdsBridge::on_pause_AD();
    game::AdsBridge::on_levelselection(); // not installed: nothing
    game::AdsBridge::on_fail_sucess_commercial_AD();
    game::AdsBridge::on_pause_AD(); // cleared by the hook above
    // The pause requested after the clear is absent, and so is the hook that was left empty.
    EXPECT_EQ(calls, (std::vector<std::string>{"pause", "result"}));
    EXPECT_FALSE(game::AdsBridge::Installed());
}

} // namespace
