// Runs headless scripts against a small test scene, the way `stuntdrive --script` does.
#include "app/GameHost.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "host/core/World.h"
#include "host/platform/KeyValueStore.h"
#include "host/platform/PlatformRuntime.h"
#include "host/ui/Button.h"
#include "host/ui/Text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace
{

// The test scene: a "Save" button that stores a key and shows a panel after one second of game time.
class SavePanel : public host::ComponentOf<SavePanel>
{
public:
    host::Handle<host::GameObject> donePanel;
    void Save()
    {
        host::Platform().store->SetInt("TotalCoins", 250);
        Invoke([this] { donePanel->SetActive(true); }, 1.0f);
    }
};

void BuildTestScene(host::World& world)
{
    host::GameObject& root = world.CreateObject("Canvas");
    SavePanel& panel = root.AddComponent<SavePanel>();
    host::GameObject& done = world.CreateObject("SavedPanel", &root);
    done.AddComponent<host::Text>().text = "Saved!";
    done.SetActive(false);
    panel.donePanel = host::Handle<host::GameObject>(&done);
    host::GameObject& button = world.CreateObject("Save", &root);
    button.AddComponent<host::Button>().onClick.AddListener([&panel] { panel.Save(); });
}

class ScriptRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dataDir = std::filesystem::temp_directory_path() /
                  ("stuntdrive-script-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir);
        catalogue.Add("ScriptTest", 0, BuildTestScene);
        options.headless = true;
        options.dataDir = dataDir.string();
        options.seconds = 30.0;
    }
    void TearDown() override { std::filesystem::remove_all(dataDir); }

    app::ScriptOutcome Run(const std::string& source)
    {
        app::ScriptParse parse = app::ParseScript(source);
        EXPECT_EQ(parse.error, "");
        app::GameHost game(options, catalogue);
        EXPECT_TRUE(game.OpenFirstScene());
        app::ScriptRunner runner(game, output, options.seconds);
        return runner.Run(parse.commands);
    }

    std::filesystem::path dataDir;
    host::SceneCatalogue catalogue;
    app::LaunchOptions options;
    std::ostringstream output;
};

TEST_F(ScriptRunTest, PressWaitExpectAndDump)
{
    const app::ScriptOutcome outcome = Run(R"(
        # press the button, then the panel shows a second of game time later
        expect scene ScriptTest
        press Save
        expect key TotalCoins = 250
        wait 0.5
        expect text Save = ignored
    )");
    EXPECT_FALSE(outcome.succeeded) << "Save carries no text label";
    EXPECT_NE(outcome.failure.find("line 7:"), std::string::npos) << outcome.failure;

    output.str("");
    const app::ScriptOutcome second = Run(R"(
        press Save
        wait 1.1
        expect panel SavedPanel
        expect text SavedPanel = Saved!
        expect key TotalCoins = 250
        dump store
    )");
    EXPECT_TRUE(second.succeeded) << second.failure;
    EXPECT_NE(output.str().find("\"TotalCoins\":250"), std::string::npos) << output.str();
}

TEST_F(ScriptRunTest, FailedExpectationsSayWhatWasExpectedAndFound)
{
    struct Case
    {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"expect scene Menu", "expected scene \"Menu\", found \"ScriptTest\""},
        {"expect panel SavedPanel", "expected an active object \"SavedPanel\""},
        {"expect key TotalCoins = 5", "found no such key"},
        {"press Nothing", "no active, interactable button named \"Nothing\""},
        {"press Save\nexpect key TotalCoins = 5", "found 250"},
        {"expect log never said", "expected a log line containing"},
    };
    for (const Case& c : cases)
    {
        std::filesystem::remove_all(dataDir);
        const app::ScriptOutcome outcome = Run(c.script);
        EXPECT_FALSE(outcome.succeeded) << c.script;
        EXPECT_NE(outcome.failure.find(c.message), std::string::npos) << c.script << " -> " << outcome.failure;
    }
}

TEST_F(ScriptRunTest, GameTimeWaitEndsWithTheRunWhenPaused)
{
    options.seconds = 2.0;
    app::ScriptParse parse = app::ParseScript("wait 1\n");
    app::GameHost game(options, catalogue);
    ASSERT_TRUE(game.OpenFirstScene());
    game.World().SetTimeScale(0.0f);
    app::ScriptRunner runner(game, output, options.seconds);
    const app::ScriptOutcome outcome = runner.Run(parse.commands);
    EXPECT_FALSE(outcome.succeeded);
    EXPECT_NEAR(game.RealSeconds(), 2.0, 0.05) << "a paused run still ends at --seconds";
}

TEST_F(ScriptRunTest, CommandLineKeysAreStoredBeforeTheSceneLoads)
{
    options.level = 8;
    options.car = 3;
    options.mode = 2;
    app::GameHost game(options, catalogue);
    ASSERT_TRUE(game.OpenFirstScene());
    host::KeyValueStore& store = game.Platform().Store();
    EXPECT_EQ(store.GetInt("LevelSelected"), 8);
    EXPECT_EQ(store.GetInt("CarSelected"), 3);
    EXPECT_EQ(store.GetInt("Mode"), 2);
}

TEST(ScriptParse, RejectsBadLinesWithTheirNumber)
{
    const char* bad[] = {"wait", "wait -1", "axis Horizontal", "key tap 98", "expect key A", "expect colour x",
                         "dump everything", "jump 3", "wait nan", "wait inf", "wait-real NaN", "frames infinity",
                         "axis Horizontal nan", "key press inf", "expect key TotalCoins = nan"};
    for (const char* line : bad)
    {
        const app::ScriptParse parse = app::ParseScript(std::string("print ok\n") + line + "\n");
        EXPECT_NE(parse.error.find("line 2:"), std::string::npos) << line << " -> " << parse.error;
        EXPECT_TRUE(parse.commands.empty());
    }
}

TEST(ScriptParse, ScriptFilesAreReadUpToASizeLimitFromAnySource)
{
    std::string error;
    EXPECT_FALSE(app::ReadScriptFile("/dev/zero", error)) << "an endless source ends at the limit";
    EXPECT_EQ(error, "script /dev/zero is larger than " + std::to_string(app::kMaxScriptBytes) + " bytes");
    EXPECT_FALSE(app::ReadScriptFile("/nonexistent/run.txt", error));
    EXPECT_EQ(error, "cannot read script /nonexistent/run.txt: No such file or directory");
    const std::optional<std::string> empty = app::ReadScriptFile("/dev/null", error);
    ASSERT_TRUE(empty);
    EXPECT_EQ(*empty, "");
}

TEST(CommandLine, ParsesOptionsAndRefusesBadOnes)
{
    const app::ParseResult good = app::ParseCommandLine(
        {"--headless", "--scene", "MyStuntMobile", "--level", "8", "--seconds", "2.5", "--platform", "Android"});
    EXPECT_EQ(good.error, "");
    EXPECT_TRUE(good.options.headless);
    EXPECT_EQ(good.options.scene, "MyStuntMobile");
    EXPECT_EQ(good.options.level, 8);
    EXPECT_DOUBLE_EQ(*good.options.seconds, 2.5);
    EXPECT_EQ(good.options.platform, "Android");

    const std::vector<std::vector<std::string>> bad = {
        {"--level"}, {"--level", "x"}, {"--seconds", "0"}, {"--seconds", "-3"}, {"--scene"}, {"--wat"}};
    for (const auto& args : bad)
        EXPECT_NE(app::ParseCommandLine(args).error, "") << args[0];
}

} // namespace
