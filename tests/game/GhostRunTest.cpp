// Ghost files: a recorded run comes back pose for pose, and a corrupt or foreign file is refused
// with one log line.
#include "game/GhostRun.h"

#include "support/TempDir.h"

#include "host/core/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>

namespace
{

// Builds the one run that both the round-trip test and the damage cases save. Its scene, level and
// car must stay in step with the literals those tests pass to Load, or the refusals would no
// longer come from the intended cause.
game::GhostRun SampleRun()
{
    game::GhostRun run;
    run.scene = "MyStuntMobile";
    run.level = 4;
    run.car = 1;
    run.stepSeconds = 0.02f;
    for (int i = 0; i < 300; ++i)
    {
        const float t = static_cast<float>(i) * 0.02f;
        // Position and rotation change at every step, so swapped or repeated poses would show up.
        // The last pose, i = 299, has t = 5.98, giving z = 200 + 119.6 = 319.6.
        run.poses.push_back({{std::sin(t) * 3.0f, 6.5f + t, 200.0f + 20.0f * t},
                             host::Quaternion::Euler(t * 10.0f, t * 45.0f, 0.0f)});
    }
    return run;
}

TEST(GhostRunTest, ASavedRunLoadsBackPoseForPose)
{
    test_support::TempDir dir("ghost");
    // The test does not create the "ghosts" subfolder itself; Save has to cope with that.
    const auto file = dir.path() / "ghosts" / "run.ghost";
    const game::GhostRun run = SampleRun();
    ASSERT_TRUE(run.Save(file));
    const auto loaded = game::GhostRun::Load(file, "MyStuntMobile", 4, 1);
    ASSERT_TRUE(loaded);
    EXPECT_FLOAT_EQ(loaded->stepSeconds, 0.02f);
    // Must be an ASSERT: the loop below indexes both vectors by the saved run's size, so a shorter
    // result would be read out of bounds.
    ASSERT_EQ(loaded->poses.size(), run.poses.size());
    for (std::size_t i = 0; i < run.poses.size(); ++i)
    {
        EXPECT_EQ(loaded->poses[i].position, run.poses[i].position) << i;
        EXPECT_EQ(loaded->poses[i].rotation, run.poses[i].rotation) << i;
    }
}

struct BadGhost
{
    // Shown when an expectation fails. It holds spaces, which gtest test names don't allow, so the
    // cases are named by index, such as file0 for "cut short".
    const char* what;
    std::function<void(std::string&)> damage; // applied to a good file's bytes
    // Scene, level and car are what Load is asked for, not what the file holds.
    const char* scene;
    int level;
    int car;
};

class BadGhostFile : public ::testing::TestWithParam<BadGhost>
{
};

TEST_P(BadGhostFile, IsIgnoredWithOneLogLine)
{
    const BadGhost& c = GetParam();
    test_support::TempDir dir("ghost");
    const auto file = dir.path() / "run.ghost";
    ASSERT_TRUE(SampleRun().Save(file));
    std::string bytes;
    {
        // The inner scope closes the reader before the same file is rewritten.
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    c.damage(bytes);
    // The temporary stream is destroyed at the end of this statement, so the bytes are flushed
    // before Load opens the file.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    // Starts after Save, so the count covers only what Load logs.
    host::LogCapture log;
    EXPECT_FALSE(game::GhostRun::Load(file, c.scene, c.level, c.car)) << c.what;
    EXPECT_EQ(log.Count(host::LogLevel::Warning), 1) << c.what;
}

void Nothing(std::string&) {}

INSTANTIATE_TEST_SUITE_P(
    Files, BadGhostFile,
    ::testing::Values(
        BadGhost{"cut short", [](std::string& b) { b.resize(b.size() - 5); }, "MyStuntMobile", 4, 1},
        BadGhost{"trailing bytes", [](std::string& b) { b += "xx"; }, "MyStuntMobile", 4, 1},
        BadGhost{"another magic", [](std::string& b) { b[0] = 'X'; }, "MyStuntMobile", 4, 1},
        BadGhost{"another version", [](std::string& b) { b[8] = 9; }, "MyStuntMobile", 4, 1},
        BadGhost{"not finite",
                 [](std::string& b)
                 {
                     const float nan = std::numeric_limits<float>::quiet_NaN();
                     // Overwrites the last four bytes in place. The size stays the same, so the
                     // refusal can't come from a length check.
                     std::memcpy(b.data() + b.size() - 4, &nan, 4);
                 },
                 "MyStuntMobile", 4, 1},
        BadGhost{"another level", Nothing, "MyStuntMobile", 5, 1},
        BadGhost{"another car", Nothing, "MyStuntMobile", 4, 0},
        BadGhost{"another scene", Nothing, "MySceneMobile", 4, 1}),
    [](const auto& info) { return "file" + std::to_string(info.index); });

TEST(GhostRunTest, NoFileIsNoGhostAndNoComplaint)
{
    test_support::TempDir dir("ghost");
    host::LogCapture log;
    // Only warnings are counted here; messages at other levels would not fail the test.
    EXPECT_FALSE(game::GhostRun::Load(dir.path() / "none.ghost", "MyStuntMobile", 0, 0));
    EXPECT_EQ(log.Count(host::LogLevel::Warning), 0);
}

} // namespace
