/*
 * Runs the analytics logger against a data folder in a temporary directory and an in-memory sink.
 * The fixture supplies folder and sink, while each test builds its own logger, because some need
 * another folder or several loggers in turn. An event passed to LogEvent goes two ways, to a
 * JSON-lines file in the data folder and to the registered sinks, and the tests compare both ends.
 * Collection starts switched off, so tests that expect output set collectionEnabled first.
 */
#include "host/platform/Analytics.h"

#include "PlatformTestSupport.h"
#include "host/core/Log.h"
#include "host/platform/AnalyticsSink.h"
#include "host/platform/DataFolders.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <sstream>

namespace
{
using host::Analytics;
using host::MemoryAnalyticsSink;
using platform_test::ReadText;
using platform_test::TempDir;
using platform_test::WriteText;

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Wall-clock seconds since the epoch, the same scale as the "t" field, so two calls can bracket
// the time stamps of the events logged between them.
double NowSeconds()
{
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

class AnalyticsTest : public ::testing::Test
{
protected:
    // The order of declaration matters: folders takes its path from dir during construction, so
    // dir has to come first.
    TempDir dir;
    host::DataFolders folders{{dir / "data", {}}};
    MemoryAnalyticsSink sink;
};

TEST_F(AnalyticsTest, EventsAreDroppedWhileCollectionIsOff)
{
    Analytics analytics(folders);
    analytics.AddSink(&sink);
    host::LogCapture log;
    analytics.LogEvent("Level_No0");
    EXPECT_TRUE(sink.Events().empty());
    EXPECT_FALSE(std::filesystem::exists(analytics.LogFile()));
    EXPECT_TRUE(log.Lines().empty()) << "dropping is silent";
}

TEST_F(AnalyticsTest, CollectedEventsBecomeJsonLinesAndReachTheSinks)
{
    Analytics analytics(folders);
    analytics.AddSink(&sink);
    ASSERT_TRUE(analytics.CheckDependencies());
    EXPECT_FALSE(analytics.collectionEnabled) << "the caller switches collection on";
    analytics.collectionEnabled = true;

    const double before = NowSeconds();
    // The last name holds quotes and a newline. Written unescaped, the newline would split its
    // record in two and the file would have four lines rather than three.
    const std::vector<std::string> names = {"Level_No3", "Success3", "Name with \"quotes\"\n"};
    for (const auto& name : names)
        analytics.LogEvent(name);
    const double after = NowSeconds();

    EXPECT_EQ(sink.Events(), names);
    EXPECT_EQ(analytics.LogFile(), dir / "data" / "analytics.jsonl");

    // Flushed per event: readable before the logger is closed.
    const auto lines = Lines(ReadText(analytics.LogFile()));
    ASSERT_EQ(lines.size(), names.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
    {
        EXPECT_TRUE(lines[i].starts_with("{\"t\":")) << lines[i];
        const auto json = nlohmann::json::parse(lines[i]);
        EXPECT_EQ(json.size(), 2u);
        EXPECT_EQ(json.at("event"), names[i]);
        const double t = json.at("t").get<double>();
        // The time stamp is rounded to whole milliseconds, so it can fall just outside the
        // bracket: an event logged at 10.0004 s may be stored as 10.000. One millisecond of slack
        // on each side allows for that.
        EXPECT_GE(t, before - 0.001);
        EXPECT_LE(t, after + 0.001);
        // Present-day epoch times in milliseconds are above 2^40, where neighbouring doubles lie
        // about 0.0002 apart, so an exact comparison could fail; 0.001 is still tight enough to
        // show a fraction of a millisecond.
        EXPECT_NEAR(t * 1000.0, std::round(t * 1000.0), 1e-3) << "whole milliseconds";
    }
}

TEST_F(AnalyticsTest, LogIsAppendedAcrossRuns)
{
    for (const char* name : {"first", "second"})
    {
        // Each pass destroys its logger before the next one opens the same file. A logger that
        // truncated on opening would leave one line instead of two.
        Analytics analytics(folders);
        ASSERT_TRUE(analytics.CheckDependencies());
        analytics.collectionEnabled = true;
        analytics.LogEvent(name);
    }
    const auto lines = Lines(ReadText(dir / "data" / "analytics.jsonl"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(lines[0]).at("event"), "first");
    EXPECT_EQ(nlohmann::json::parse(lines[1]).at("event"), "second");
}

TEST_F(AnalyticsTest, UnwritableDataFolderFailsTheCheckWithOneLine)
{
    // A regular file stands where a parent folder is needed, so creating the data folder fails
    // whatever the user's permissions are.
    WriteText(dir / "blocker", "x");
    const host::DataFolders blocked({dir / "blocker" / "data", {}});
    Analytics analytics(blocked);
    analytics.AddSink(&sink);

    host::LogCapture log;
    EXPECT_FALSE(analytics.CheckDependencies());
    EXPECT_EQ(log.Count(host::LogLevel::Warning), 1);
    EXPECT_TRUE(log.ContainsSubstring("analytics"));

    // Even if a caller switched collection on anyway, events still reach the sinks and nothing breaks.
    analytics.collectionEnabled = true;
    analytics.LogEvent("Success0");
    EXPECT_EQ(sink.Events(), std::vector<std::string>{"Success0"});
}

TEST_F(AnalyticsTest, RemovedSinkHearsNoMore)
{
    Analytics analytics(folders);
    analytics.collectionEnabled = true;
    analytics.AddSink(&sink);
    // Were the sink registered twice, "a" would arrive twice, and one RemoveSink might leave a
    // registration behind that still hears "b".
    analytics.AddSink(&sink); // added once only
    analytics.LogEvent("a");
    analytics.RemoveSink(&sink);
    analytics.LogEvent("b");
    EXPECT_EQ(sink.Events(), std::vector<std::string>{"a"});
}

} // namespace
