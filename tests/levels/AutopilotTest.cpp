// FollowHeading's steer share, the autopilot's path helpers and the speed-plan reader.
#include "game/Autopilot.h"
#include "game/FollowHeading.h"
#include "game/GameTestSupport.h"
#include "game/data/SceneLevels.h"
#include "scenes/AutopilotPlan.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace
{
using host::Vector3;

struct HeadingCase
{
    // Angles are in degrees. expected is the turn divided by maxSteer, held within -1 to 1, with
    // positive meaning a growing yaw.
    float yaw, heading, maxSteer, expected;
};

TEST(FollowHeadingTest, SteersTheShortWayRoundAndClamps)
{
    // From 0 to 200 the short way is -160, hence full lock to the negative side. At exactly 180
    // both ways are equally long, and the positive one is expected. A maxSteer of 0 must give 0
    // and not a division by zero.
    const HeadingCase cases[] = {
        {350.0f, 10.0f, 35.0f, 20.0f / 35.0f},  // across north: +20, not -340
        {10.0f, 350.0f, 35.0f, -20.0f / 35.0f},
        {90.0f, 90.0f, 35.0f, 0.0f},
        {0.0f, 180.0f, 35.0f, 1.0f}, // far off: full lock, never more
        {0.0f, 200.0f, 35.0f, -1.0f},
        {45.0f, 60.0f, 0.0f, 0.0f}, // a car that cannot steer
    };
    for (const HeadingCase& c : cases)
        EXPECT_NEAR(FollowHeading::SteerShare(c.yaw, c.heading, c.maxSteer), c.expected, 1e-5f)
            << c.yaw << " -> " << c.heading;
}

TEST(AutopilotPathTest, FindsTheNearestSegmentAndThePointAhead)
{
    // Three segments in the ground plane: 10 along z, 10 along x, then 20 along z. Segment i runs
    // from point i to point i + 1.
    const std::vector<Vector3> path{{0, 0, 0}, {0, 0, 10}, {10, 0, 10}, {10, 0, 30}};
    float distance = 0.0f;
    // The window value 10 reaches beyond the three segments, so the search also has to stop at the
    // end of the path.
    EXPECT_EQ(Autopilot::NearestSegment(path, {1, 0, 5}, 0, 10, distance), 0u);
    EXPECT_NEAR(distance, 1.0f, 1e-5f);
    EXPECT_EQ(Autopilot::NearestSegment(path, {5, 0, 11}, 0, 10, distance), 1u);
    EXPECT_EQ(Autopilot::NearestSegment(path, {9, 0, 25}, 0, 10, distance), 2u);
    // A search window that starts past the point still answers within the window.
    EXPECT_EQ(Autopilot::NearestSegment(path, {1, 0, 5}, 1, 10, distance), 1u);

    const Vector3 round = Autopilot::PointAhead(path, 0, {0, 0, 5}, 8.0f); // 5 m up, 3 m across
    EXPECT_NEAR(round.x, 3.0f, 1e-4f);
    EXPECT_NEAR(round.z, 10.0f, 1e-4f);
    // Two metres remain to the last point at z 30, and the other three continue in the last
    // segment's direction, to 33.
    const Vector3 beyond = Autopilot::PointAhead(path, 2, {10, 0, 28}, 5.0f); // past the end: straight on
    EXPECT_NEAR(beyond.x, 10.0f, 1e-4f);
    EXPECT_NEAR(beyond.z, 33.0f, 1e-4f);
}

// Gives each test a temporary folder and a level with three path points, so a fitting plan needs
// three speeds and three boost entries.
class AutopilotPlanTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        dir = std::filesystem::temp_directory_path() / ("stunt-plan-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        level.path = {{0, 0, 0}, {0, 0, 10}, {0, 0, 20}};
        // No file is written under this name. It tells the reader where to look: the plan for
        // level03.json is level03.drive.json in the same folder.
        level.sourceFile = (dir / "level03.json").string();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // The stream is a temporary, so it is closed at the end of the statement and the text is on
    // file before the reader opens it. A second call replaces the earlier plan.
    void Write(const std::string& text) { std::ofstream(dir / "level03.drive.json") << text; }

    std::filesystem::path dir;
    game::LevelDefinition level;
};

TEST_F(AutopilotPlanTest, ReadsAPlanThatMatchesItsPath)
{
    Write(R"({"format":"stuntdrive.drive","version":1,"level":3,"speeds":[10,12.5,8],"boost":[0,1,0]})");
    std::string error;
    const auto plan = scenes::LoadAutopilotPlan(level, error);
    ASSERT_TRUE(plan) << error;
    EXPECT_EQ(plan->speeds, (std::vector<float>{10.0f, 12.5f, 8.0f}));
    EXPECT_EQ(plan->boost, (std::vector<std::uint8_t>{0, 1, 0}));
}

TEST_F(AutopilotPlanTest, RefusesPlansThatDoNotFit)
{
    // where is the place in the JSON that the message must name. A wrong count is reported on the
    // whole array, a bad entry with its index, and an unsupported version under /format like a
    // wrong format name.
    const struct
    {
        const char* text;
        const char* where;
    } cases[] = {
        {R"({"format":"stuntdrive.drive","version":1,"speeds":[10,12],"boost":[0,0]})", "/speeds"},
        {R"({"format":"stuntdrive.drive","version":1,"speeds":[10,12,800],"boost":[0,0,0]})", "/speeds/2"},
        {R"({"format":"stuntdrive.drive","version":1,"speeds":[10,12,-1],"boost":[0,0,0]})", "/speeds/2"},
        {R"({"format":"stuntdrive.drive","version":1,"speeds":[10,12,8],"boost":[0,2,0]})", "/boost/1"},
        {R"({"format":"stuntdrive.drive","version":1,"speeds":[10,12,8]})", "/boost"},
        {R"({"format":"stuntdrive.level","version":1,"speeds":[10,12,8],"boost":[0,0,0]})", "/format"},
        {R"({"format":"stuntdrive.drive","version":2,"speeds":[10,12,8],"boost":[0,0,0]})", "/format"},
        {"not json", "/"},
    };
    for (const auto& c : cases)
    {
        Write(c.text);
        std::string error;
        EXPECT_FALSE(scenes::LoadAutopilotPlan(level, error)) << c.text;
        // The colons on both sides make the match exact: a message about "/speeds/2" does not
        // satisfy a case that expects "/speeds".
        EXPECT_NE(error.find(std::string(": ") + c.where + ":"), std::string::npos) << error;
    }
    // The last case left its text on disk, and without this removal the check below would meet a
    // broken plan and not a missing one.
    std::filesystem::remove(dir / "level03.drive.json");
    std::string error;
    EXPECT_FALSE(scenes::LoadAutopilotPlan(level, error)) << "no plan file";
}

// Every shipped level has a plan that the reader accepts: a generator change that forgets to write
// one would otherwise leave the autopilot cruising blind at the same speed everywhere.
TEST(ShippedLevelsTest, EveryLevelOfBothScenesHasAMatchingPlan)
{
    for (const char* scene : {"MyStuntMobile", "MySceneMobile"})
    {
        std::string error;
        const auto levels = game::LoadSceneLevels(game_test::SourceAssets() / "levels", scene, error);
        ASSERT_TRUE(levels) << error;
        // Lower bounds, so adding levels does not break the test while losing some does.
        EXPECT_GE(levels->levels.size(), scene == std::string("MyStuntMobile") ? 30u : 10u);
        for (const game::LevelDefinition& level : levels->levels)
        {
            EXPECT_TRUE(scenes::LoadAutopilotPlan(level, error)) << error;
            EXPECT_FALSE(level.checkpoints.empty()) << scene << " " << level.level;
            EXPECT_FALSE(level.coins.empty()) << scene << " " << level.level;
        }
    }
}

} // namespace
