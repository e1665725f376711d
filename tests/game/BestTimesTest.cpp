// Best finishing times: kept per scene, level and car only when better, in their own versioned file
// that survives a reload, and a damaged or foreign file is set aside with one log line.
#include "game/BestTimes.h"

#include "support/TempDir.h"

#include "host/core/Log.h"

#include <gtest/gtest.h>

#include <fstream>

namespace
{

TEST(BestTimesTest, KeepsATimeOnlyWhenItBeatsTheStoredOneAndSurvivesAReload)
{
    test_support::TempDir dir("best-times");
    const auto file = dir.path() / "best-times.json";
    game::BestTimes times(file);
    times.Load();
    // The directory holds no file yet, so loading leaves an empty table and Best returns an empty
    // optional.
    EXPECT_FALSE(times.Best("MyStuntMobile", 3, 0));
    EXPECT_TRUE(times.Record("MyStuntMobile", 3, 0, 41.5f)) << "the first finish is the best";
    EXPECT_FALSE(times.Record("MyStuntMobile", 3, 0, 42.0f)) << "slower";
    EXPECT_FALSE(times.Record("MyStuntMobile", 3, 0, 41.5f)) << "a tie is not a new best";
    EXPECT_TRUE(times.Record("MyStuntMobile", 3, 0, 40.25f));
    EXPECT_TRUE(times.Record("MyStuntMobile", 3, 2, 50.0f)) << "another car keeps its own";
    EXPECT_TRUE(times.Record("MySceneMobile", 3, 0, 60.0f)) << "another scene keeps its own";
    // Level 4 has no stored time, so the refusal comes from the sign and not from a comparison
    // with a better one.
    EXPECT_FALSE(times.Record("MyStuntMobile", 4, 0, -1.0f)) << "no negative times";

    // The first table is still alive and was not asked to save, so what this second one reads must
    // have been written by Record itself.
    game::BestTimes again(file);
    again.Load();
    EXPECT_FLOAT_EQ(again.Best("MyStuntMobile", 3, 0).value_or(0.0f), 40.25f);
    EXPECT_FLOAT_EQ(again.Best("MyStuntMobile", 3, 2).value_or(0.0f), 50.0f);
    EXPECT_FLOAT_EQ(again.Best("MySceneMobile", 3, 0).value_or(0.0f), 60.0f);
    EXPECT_FALSE(again.Best("MyStuntMobile", 4, 0));
}

// One damaged or foreign file: what labels the failure messages and text is the whole content
// written to disk.
struct BadFile
{
    const char* what;
    const char* text;
};

class BadBestTimesFile : public ::testing::TestWithParam<BadFile>
{
};

TEST_P(BadBestTimesFile, IsSetAsideWithOneLogLineAndAFreshTableStarts)
{
    test_support::TempDir dir("best-times");
    const auto file = dir.path() / "best-times.json";
    // The temporary stream closes at the end of this statement, so the text is on disk before Load
    // reads it.
    std::ofstream(file) << GetParam().text;
    host::LogCapture log;
    game::BestTimes times(file);
    times.Load();
    EXPECT_EQ(log.Count(host::LogLevel::Warning), 1) << GetParam().what;
    EXPECT_FALSE(times.Best("MyStuntMobile", 0, 0)) << GetParam().what;
    EXPECT_TRUE(std::filesystem::exists(file.string() + ".bad")) << "kept for a look, out of the way";
    // The fresh table must accept this as a first time. Had the entry of -4 seconds from the last
    // row been kept, 30 would not beat it.
    EXPECT_TRUE(times.Record("MyStuntMobile", 0, 0, 30.0f));
    game::BestTimes again(file);
    again.Load();
    EXPECT_FLOAT_EQ(again.Best("MyStuntMobile", 0, 0).value_or(0.0f), 30.0f);
}

// The first two rows fail on syntax or on the root type, the next two on the header, and the last
// two have a good header with one bad entry. Cases are named file0, file1 and so on, because test
// names allow no spaces.
INSTANTIATE_TEST_SUITE_P(
    Files, BadBestTimesFile,
    ::testing::Values(
        BadFile{"not json", "{ this is not"}, BadFile{"an array", "[1, 2]"},
        BadFile{"foreign format", R"({"format": "someone.else", "version": 1, "times": []})"},
        BadFile{"newer version", R"({"format": "stuntdrive.best-times", "version": 2, "times": []})"},
        BadFile{"entry without a car",
                R"({"format": "stuntdrive.best-times", "version": 1, "times": [{"scene": "MyStuntMobile", "level": 0, "seconds": 12}]})"},
        BadFile{"negative time",
                R"({"format": "stuntdrive.best-times", "version": 1, "times": [{"scene": "MyStuntMobile", "level": 0, "car": 0, "seconds": -4}]})"}),
    [](const auto& info) { return "file" + std::to_string(info.index); });

} // namespace
