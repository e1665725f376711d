#pragma once
// Helpers for the game tests: a temporary folder that removes itself and a complete platform (store,
// analytics with a memory sink) installed for the length of a test.

#include "game/GlobalScripts.h"

#include "host/platform/Analytics.h"
#include "host/platform/AnalyticsSink.h"
#include "host/platform/KeyValueStore.h"
#include "host/platform/PlatformRuntime.h"

#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace game_test
{

class TempDir : public test_support::TempDir
{
public:
    TempDir() : test_support::TempDir("stunt-game") {}
};

inline void WriteText(const std::filesystem::path& file, const std::string& text)
{
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// A fresh store and analytics log in a temporary folder, installed as Platform() while alive.
// analyticsReady starts false; Ready() runs the game's own start-up check.
class TestPlatform
{
public:
    TestPlatform()
    {
        host::PlatformSettings settings;
        settings.folders = {dir / "data", dir / "streaming"};
        settings.app.linkOpenerEnabled = false;
        runtime = std::make_unique<host::PlatformRuntime>(settings);
        runtime->Install();
        runtime->AnalyticsLog().AddSink(&events);
        GlobalScripts::analyticsReady = false;
    }
    ~TestPlatform()
    {
        runtime->AnalyticsLog().RemoveSink(&events);
        GlobalScripts::analyticsReady = false;
    }
    TestPlatform(const TestPlatform&) = delete;
    TestPlatform& operator=(const TestPlatform&) = delete;

    bool Ready() { return GlobalScripts::StartAnalytics(); }
    host::KeyValueStore& Store() { return runtime->Store(); }

    TempDir dir;
    host::MemoryAnalyticsSink events;
    std::unique_ptr<host::PlatformRuntime> runtime;
};

// The source tree's assets folder (the tests run with STUNT_SOURCE_DIR set by ctest).
inline std::filesystem::path SourceAssets()
{
    const char* source = std::getenv("STUNT_SOURCE_DIR");
    return std::filesystem::path(source ? source : STUNT_TEST_SOURCE_DIR) / "assets";
}

} // namespace game_test
