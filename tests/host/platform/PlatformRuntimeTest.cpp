#include "host/platform/PlatformRuntime.h"

#include "PlatformTestSupport.h"
#include "host/core/Log.h"
#include "host/platform/Analytics.h"
#include "host/platform/KeyValueStore.h"
#include "host/platform/PhoneBridge.h"

#include <gtest/gtest.h>

namespace
{
using host::PlatformRuntime;
using host::PlatformSettings;
using platform_test::TempDir;
using platform_test::WriteText;

PlatformSettings SettingsFor(const TempDir& dir)
{
    PlatformSettings settings;
    settings.folders = {dir / "data", dir / "streaming"};
    settings.app.linkOpenerEnabled = false;
    settings.reachabilityOverride = host::Reachability::NotReachable;
    settings.installedPackages = {"com.example.racer"};
    return settings;
}

TEST(PlatformRuntimeTest, BuildsEveryServiceForItsFolders)
{
    TempDir dir;
    PlatformRuntime runtime(SettingsFor(dir));
    const host::PlatformServices& services = runtime.Services();
    EXPECT_EQ(services.store, &runtime.Store());
    EXPECT_EQ(services.folders, &runtime.Folders());
    EXPECT_EQ(services.web, &runtime.Web());
    EXPECT_EQ(services.reachability, &runtime.Network());
    EXPECT_EQ(services.analytics, &runtime.AnalyticsLog());
    EXPECT_EQ(services.app, &runtime.App());
    EXPECT_EQ(services.phone, &runtime.Phone());

    EXPECT_EQ(runtime.Store().path(), dir / "data" / "store.sqlite");
    EXPECT_EQ(runtime.Folders().StreamingAssetsDir(), dir / "streaming");
    EXPECT_EQ(runtime.Network().Current(), host::Reachability::NotReachable);
    EXPECT_TRUE(runtime.Phone().IsPackageInstalled("com.example.racer"));
    EXPECT_EQ(runtime.App().PlatformName(), "LinuxPlayer");
}

TEST(PlatformRuntimeTest, InstalledServicesAreTheCurrentPlatformUntilDestroyed)
{
    TempDir dir;
    EXPECT_EQ(host::Platform().store, nullptr) << "nothing installed: an empty bundle, never a dangling one";
    {
        PlatformRuntime runtime(SettingsFor(dir));
        runtime.Install();
        EXPECT_EQ(&host::Platform(), &runtime.Services());
        host::Platform().store->SetInt("TotalCoins", 100);
        EXPECT_EQ(runtime.Store().GetInt("TotalCoins"), 100);

        // A test swaps in its own bundle and puts the previous one back.
        host::PlatformServices fake;
        host::SetPlatform(&fake);
        EXPECT_EQ(host::Platform().store, nullptr);
        host::SetPlatform(&runtime.Services());
    }
    EXPECT_EQ(host::Platform().store, nullptr);
}

TEST(PlatformRuntimeTest, StoreFallsBackToMemoryWhenTheDataFolderIsUnusable)
{
    TempDir dir;
    WriteText(dir / "blocker", "x");
    PlatformSettings settings = SettingsFor(dir);
    settings.folders.dataDir = dir / "blocker" / "data";

    host::LogCapture log;
    PlatformRuntime runtime(settings);
    EXPECT_TRUE(runtime.Store().path().empty());
    runtime.Store().SetInt("TotalCoins", 5);
    EXPECT_EQ(runtime.Store().GetInt("TotalCoins"), 5);
    EXPECT_TRUE(log.ContainsSubstring("progress will not be kept"));
}

} // namespace
