// What a refused car or level file does to a level scene: logged with file, path and reason, and
// the scene still opens.
#include "SessionHarness.h"

#include "game/AssetPaths.h"
#include "scenes/AutopilotLink.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

namespace
{
using session_test::SessionHarness;

// A copy of the shipped assets in a temporary folder, used as the assets root while alive.
class AssetCopy
{
public:
    AssetCopy()
    {
        std::filesystem::copy(game_test::SourceAssets() / "cars", dir / "cars");
        std::filesystem::copy(game_test::SourceAssets() / "levels", dir / "levels",
                              std::filesystem::copy_options::recursive);
        game::SetAssetsRoot(dir.path());
    }
    ~AssetCopy() { game::SetAssetsRoot({}); }
    game_test::TempDir dir;
};

TEST(RefusedDataTest, ARefusedCarIsLeftOutAndItsLevelSpawnsCarZero)
{
    AssetCopy assets;
    game_test::WriteText(assets.dir / "cars" / "car3.json", R"({"format": "stuntdrive.car", "version": 1})");
    host::LogCapture log;
    SessionHarness h;
    h.StartLevel("MyStuntMobile", 2, 3);
    EXPECT_TRUE(log.ContainsSubstring("car 3 is left out of the spawn list: " +
                                      (assets.dir / "cars" / "car3.json").string() + ": /index: missing"));
    EXPECT_EQ(h.world->Find("Car3"), nullptr);
    EXPECT_NE(h.world->Find("Car0"), nullptr);
    EXPECT_EQ(h.Panel(), 1) << "the level runs on";
}

TEST(RefusedDataTest, ARefusedLevelFileOpensTheSceneWithAMessageAndNoSession)
{
    AssetCopy assets;
    // Break level 7 of the list: the scene reads only the level it plays, so level 3 still plays and
    // level 7 opens the refusal.
    std::ifstream sceneFile(assets.dir / "levels" / "MySceneMobile.json");
    const nlohmann::json scene = nlohmann::json::parse(sceneFile, nullptr, false);
    ASSERT_TRUE(scene.contains("levels") && scene["levels"].size() > 7u);
    const std::string broken = scene["levels"][7].get<std::string>();
    game_test::WriteText(assets.dir / "levels" / broken, "{ not json");
    {
        SessionHarness other;
        other.StartLevel("MySceneMobile", 3);
        EXPECT_NE(other.Session(), nullptr) << "a level with a good file plays";
    }
    host::LogCapture log;
    SessionHarness h;
    h.StartLevel("MySceneMobile", 7);
    EXPECT_TRUE(log.ContainsSubstring("MySceneMobile: level 7 cannot be played: "));
    EXPECT_TRUE(log.ContainsSubstring(broken + ": /: not valid JSON")) << broken;
    EXPECT_TRUE(h.Shown("LevelListError"));
    EXPECT_EQ(h.Session(), nullptr);
    h.RunGame(1.0f); // and the world runs on
    scenes::EnableAutopilot(*h.world);
    EXPECT_EQ(scenes::AutopilotOutcomeOf(*h.world), scenes::AutopilotOutcome::NotRunning)
        << "the runner ends such a run at once";
}

TEST(RefusedDataTest, AnAutopilotWithNoCarToDriveSaysSoInsteadOfWaitingForever)
{
    AssetCopy assets;
    for (int i = 0; i < 8; ++i)
        game_test::WriteText(assets.dir / "cars" / ("car" + std::to_string(i) + ".json"), "{}");
    host::LogCapture log;
    SessionHarness h;
    h.world->AddSceneLoadedListener([&h](host::Scene&) { scenes::EnableAutopilot(*h.world); });
    h.StartLevel("MyStuntMobile", 2);
    ASSERT_NE(h.Session(), nullptr);
    EXPECT_EQ(scenes::AutopilotOutcomeOf(*h.world), scenes::AutopilotOutcome::Running);
    h.RunReal(3.0f);
    EXPECT_EQ(scenes::AutopilotOutcomeOf(*h.world), scenes::AutopilotOutcome::NothingToDrive);
    EXPECT_TRUE(log.ContainsSubstring("autopilot: nothing to drive in MyStuntMobile: no playable level or car"));
}

} // namespace
