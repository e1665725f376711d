// Runs headless scripts against a small test scene, the way `stuntdrive --script` does.
#include "app/GameHost.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "scenes/GameScenes.h"
#include "support/TempDir.h"
#include "host/core/World.h"
#include "host/platform/HostSettings.h"
#include "host/platform/KeyValueStore.h"
#include "host/platform/PlatformRuntime.h"
#include "host/platform/Services.h"
#include "host/render/QualitySettings.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "host/ui/UiLayout.h"
#include "host/ui/Text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace
{

// The test scene: a "Save" button that stores a key and shows a panel after one second of game time.
class SavePanel : public host::ComponentOf<SavePanel>
{
public:
    // Set by BuildTestScene after the component is created. The delayed call in Save dereferences
    // it, so it must be set before the button is pressed.
    host::Handle<host::GameObject> donePanel;
    // The key is stored at once and the panel follows a second later, so a script can check the
    // key without waiting but needs a wait of more than 1 s for the panel.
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
    // The listener holds a reference to the component on the canvas, so the button must not
    // outlive that component.
    button.AddComponent<host::Button>().onClick.AddListener([&panel] { panel.Save(); });
}

// A canvas with a button and a modal popup over it (a full-screen backdrop with its own button),
// built last so it lies above the buttons.
void BuildPopupScene(host::World& world)
{
    host::GameObject& canvas = host::MakeCanvas(world, "PopupCanvas", 0);
    auto button = [&world](host::GameObject& parent, const char* name, host::Vector2 at, std::function<void()> press)
    {
        host::GameObject& object = world.CreateObject(name, &parent);
        host::PlaceRect(object, {{0.5f, 0.5f}, at, {200.0f, 80.0f}});
        object.AddComponent<host::Image>();
        object.AddComponent<host::Button>().onClick.AddListener(std::move(press));
    };
    // Returns a listener that looks the popup up at press time, because the popup does not exist
    // yet when the first button is built. The search includes inactive objects, without which a
    // hidden popup could not be found and shown.
    auto popupShown = [&world](bool shown)
    {
        return [&world, shown]
        {
            if (host::GameObject* popup = world.Find("Popup", true))
                popup->SetActive(shown);
        };
    };
    button(canvas, "OpenPopup", {-300.0f, 0.0f}, popupShown(true));
    // Lies 300 units sideways from ClosePopup while both are 200 wide, so the two do not overlap
    // and only the popup's backdrop can cover this button.
    button(canvas, "Behind", {300.0f, 0.0f}, [] { host::Platform().store->SetInt("TotalCoins", 7); });
    host::GameObject& popup = host::MakePanel(canvas, "Popup", false, {0.0f, 0.0f, 0.0f, 0.7f});
    button(popup, "ClosePopup", {0.0f, -200.0f}, popupShown(false));
}

class ScriptRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The test's name is part of the path, so tests of this fixture do not share a folder
        // within a run. Anything left by an earlier run under the same name is removed next.
        dataDir = std::filesystem::temp_directory_path() /
                  ("stuntdrive-script-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir);
        catalogue.Add("ScriptTest", 0, BuildTestScene);
        catalogue.Add("PopupTest", 1, BuildPopupScene);
        options.headless = true;
        options.dataDir = dataDir.string();
        options.seconds = 30.0;
    }
    void TearDown() override { std::filesystem::remove_all(dataDir); }

    // Each call starts a new game on the same data folder and appends to the same output. A test
    // that calls it twice must remove the folder or empty the output itself if the first run must
    // not show in the second.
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

    // Drops what the first run printed, so the search below can only match the dump of the second.
    output.str("");
    // 1.1 s passes the panel's one-second delay, which the 0.5 s of the first script did not.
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
    // The message depends on what the store holds: TotalCoins is unknown until Save has been
    // pressed, and 250 afterwards.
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
        // Gives each case an empty store, so the key written by the Save case cannot reach another
        // one.
        std::filesystem::remove_all(dataDir);
        const app::ScriptOutcome outcome = Run(c.script);
        EXPECT_FALSE(outcome.succeeded) << c.script;
        EXPECT_NE(outcome.failure.find(c.message), std::string::npos) << c.script << " -> " << outcome.failure;
    }
}

TEST_F(ScriptRunTest, GameTimeWaitEndsWithTheRunWhenPaused)
{
    options.seconds = 2.0;
    // Parsed and run by hand instead of through Run, because the time scale has to be changed
    // between opening the scene and starting the script.
    app::ScriptParse parse = app::ParseScript("wait 1\n");
    app::GameHost game(options, catalogue);
    ASSERT_TRUE(game.OpenFirstScene());
    // Game time stands still at scale 0, so "wait 1" can never be fulfilled and only the limit on
    // real seconds ends the run.
    game.World().SetTimeScale(0.0f);
    app::ScriptRunner runner(game, output, options.seconds);
    const app::ScriptOutcome outcome = runner.Run(parse.commands);
    EXPECT_FALSE(outcome.succeeded);
    EXPECT_NEAR(game.RealSeconds(), 2.0, 0.05) << "a paused run still ends at --seconds";
}

TEST_F(ScriptRunTest, CommandLineKeysAreStoredBeforeTheSceneLoads)
{
    // Three different values, so a mix-up between the keys would show.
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
    // Besides missing words and unknown commands, the list holds numbers that parse but are not
    // finite. Comparisons with NaN are false, so a plain test for "below zero" would let "wait
    // nan" through.
    const char* bad[] = {"wait", "wait -1", "axis Horizontal", "key tap 98", "expect key A", "expect colour x",
                         "dump everything", "jump 3", "wait nan", "wait inf", "wait-real NaN", "frames infinity",
                         "axis Horizontal nan", "key press inf", "expect key TotalCoins = nan", "pad press Z",
                         "pad press", "pad tap A"};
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
    // This device never reports an end and has no useful file size, so the limit has to be applied
    // to the bytes as they are read.
    EXPECT_FALSE(app::ReadScriptFile("/dev/zero", error)) << "an endless source ends at the limit";
    EXPECT_EQ(error, "script /dev/zero is larger than " + std::to_string(app::kMaxScriptBytes) + " bytes");
    EXPECT_FALSE(app::ReadScriptFile("/nonexistent/run.txt", error));
    EXPECT_EQ(error, "cannot read script /nonexistent/run.txt: No such file or directory");
    // An empty script is a valid result and differs from a failure: the optional holds an empty
    // string instead of being empty itself.
    const std::optional<std::string> empty = app::ReadScriptFile("/dev/null", error);
    ASSERT_TRUE(empty);
    EXPECT_EQ(*empty, "");
}

TEST(CommandLine, ParsesOptionsAndRefusesBadOnes)
{
    const app::ParseResult good = app::ParseCommandLine(
        {"--headless", "--scene", "MyStuntMobile", "--level", "8", "--seconds", "2.5", "--platform", "Android",
         "--quality", "0"});
    EXPECT_EQ(good.error, "");
    EXPECT_TRUE(good.options.headless);
    EXPECT_EQ(good.options.scene, "MyStuntMobile");
    EXPECT_EQ(good.options.level, 8);
    EXPECT_DOUBLE_EQ(*good.options.seconds, 2.5);
    EXPECT_EQ(good.options.platform, "Android");
    EXPECT_EQ(good.options.quality, 0);

    EXPECT_EQ(app::ParseCommandLine({"--ad-origin", "http://127.0.0.1:8765"}).options.adOrigin,
              "http://127.0.0.1:8765");

    // Covers options without a value, values that are not numbers, numbers out of range and an
    // unknown option. An origin needs the http scheme and must not carry a path, so the accepted
    // address above is refused once "/ads" is added.
    const std::vector<std::vector<std::string>> bad = {
        {"--level"}, {"--level", "x"}, {"--seconds", "0"}, {"--seconds", "-3"}, {"--scene"}, {"--wat"},
        {"--ad-origin"}, {"--ad-origin", "127.0.0.1:8765"}, {"--ad-origin", "http://127.0.0.1:8765/ads"},
        {"--ad-origin", "file:///tmp"},
        {"--quality", "6"}, {"--quality", "-1"}, {"--quality", "high"}};
    for (const auto& args : bad)
        EXPECT_NE(app::ParseCommandLine(args).error, "") << args[0];
}

TEST_F(ScriptRunTest, APressUnderAModalPopupIsRefusedAsAFingerWouldFindIt)
{
    const app::ScriptOutcome outcome = Run(R"(
        load PopupTest
        press OpenPopup
        expect panel Popup
        press Behind
    )");
    EXPECT_FALSE(outcome.succeeded);
    EXPECT_NE(outcome.failure.find("line 5:"), std::string::npos) << outcome.failure;
    EXPECT_NE(outcome.failure.find("\"Behind\" is covered by \"Popup\""), std::string::npos) << outcome.failure;

    // The same press works once the popup is closed, so the refusal above came from the cover and
    // not from the button. The value 7 can only come from that button, as Save stores 250.
    const app::ScriptOutcome closed = Run(R"(
        load PopupTest
        press OpenPopup
        press ClosePopup
        press Behind
        expect key TotalCoins = 7
    )");
    EXPECT_TRUE(closed.succeeded) << closed.failure;
}

TEST_F(ScriptRunTest, TheStartQualityComesFromTheLaunchOptionElseTheHostSettingsFile)
{
    struct Case
    {
        const char* settings; // host-settings.json, or nullptr for none
        std::optional<int> option;
        int expected;
    };
    // The launch option wins over the file, so 4 beats 1. A level out of range in the file is not
    // clamped: 9 gives the default level.
    const Case cases[] = {{nullptr, std::nullopt, host::QualitySettings::kDefaultLevel},
                          {R"({"quality": 1})", std::nullopt, 1},
                          {R"({"quality": 1})", 4, 4},
                          {R"({"quality": 9})", std::nullopt, host::QualitySettings::kDefaultLevel}};
    for (const Case& c : cases)
    {
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        // The stream is a temporary, so it is closed at the end of this statement and the text is
        // on disk before the game host reads it.
        if (c.settings != nullptr)
            std::ofstream(dataDir / "host-settings.json") << c.settings;
        options.quality = c.option;
        {
            app::GameHost game(options, catalogue);
            // The level is process-wide, so it is set back to the default after each case;
            // otherwise one case's level would still be there for the next.
            EXPECT_EQ(host::QualitySettings::GetQualityLevel(), c.expected)
                << (c.settings ? c.settings : "no file") << " option " << c.option.value_or(-1);
        }
        (void)host::QualitySettings::SetQualityLevel(host::QualitySettings::kDefaultLevel);
    }
}

// The commands a tester observes and drives the real game with, in the game's own scenes.
class GameScriptTest : public ::testing::Test
{
protected:
    // Opens the named scene of the real game. The data folder belongs to the fixture, so settings
    // written between two calls are in place for the second.
    app::ScriptOutcome Run(const std::string& scene, const std::string& source)
    {
        RegisterGameScenes(catalogue);
        options.headless = true;
        options.dataDir = dir.path().string();
        options.seconds = 60.0;
        options.scene = scene;
        app::ScriptParse parse = app::ParseScript(source);
        EXPECT_EQ(parse.error, "");
        app::GameHost game(options, catalogue);
        EXPECT_TRUE(game.OpenFirstScene());
        app::ScriptRunner runner(game, output, options.seconds);
        return runner.Run(parse.commands);
    }
    test_support::TempDir dir{"script-game"};
    host::SceneCatalogue catalogue;
    app::LaunchOptions options;
    std::ostringstream output;
};

TEST_F(GameScriptTest, FocusMuteAndThePlayerCarCanBeDrivenAndObserved)
{
    // Key 109 is a toggle: the first press takes the volume from 1 to 0 and the second brings it
    // back.
    const app::ScriptOutcome outcome = Run("MyStuntMobile", R"(
        wait 4
        expect inactive PausePanel
        axis Vertical 1
        wait 3
        expect car speed 9 9
        expect car pose 0 6.5 220 25
        focus lost
        expect panel PausePanel
        focus gained
        expect volume 1
        key press 109
        expect volume 0
        key press 109
        expect volume 1
    )");
    EXPECT_TRUE(outcome.succeeded) << outcome.failure;

    // One second after the start the car is nowhere near z = 900, and a margin of 1 leaves no
    // room. This shows that the pose check in the first script can fail.
    const app::ScriptOutcome wrong = Run("MyStuntMobile", R"(
        wait 1
        expect car pose 0 6.5 900 1
    )");
    EXPECT_FALSE(wrong.succeeded);
    EXPECT_NE(wrong.failure.find("expected car pose near"), std::string::npos) << wrong.failure;
}

TEST_F(GameScriptTest, PadButtonsDriveThroughTheirBindingsAndStartPauses)
{
    const char* script = R"(
        wait 4.5
        pad hold RB
        wait 1.5
        expect car speed THROTTLE
        pad release RB
        pad press Start
        expect field Canvas pause true
        pad press Start
        expect field Canvas pause false
    )";
    // Works on a copy of the script, so the same text serves both runs with a different speed
    // range. The 8 is the length of the placeholder word.
    auto with = [&](const char* throttle)
    {
        std::string text = script;
        text.replace(text.find("THROTTLE"), 8, throttle); // "V T": the speed V within T
        return text;
    };
    // RB does nothing by default; bound to the throttle in the host settings file, it drives.
    const app::ScriptOutcome unbound = Run("MyStuntMobile", with("0 0.5"));
    // "0 0.5" accepts speeds up to 0.5, while "8 7" below accepts 1 to 15. The ranges do not meet,
    // so a car that behaves the same in both runs fails one of them.
    EXPECT_TRUE(unbound.succeeded) << unbound.failure;
    {
        // Writes to the file in the folder that the next Run uses as its data folder, so the
        // binding takes effect when that game starts.
        host::HostSettings settings(dir.path() / "host-settings.json");
        ASSERT_TRUE(settings.SetString("pad-throttle", "RightShoulder"));
    }
    const app::ScriptOutcome bound = Run("MyStuntMobile", with("8 7"));
    EXPECT_TRUE(bound.succeeded) << bound.failure;
}

TEST_F(GameScriptTest, ASliderIsDraggedAsAFingerWouldAndTheVolumeFollows)
{
    // The volume is expected to equal the slider's position, so 0.25 along the slider is also
    // volume 0.25.
    const app::ScriptOutcome outcome = Run("MyMainMenu_734", R"(
        wait-real 1
        press SettingsButton
        wait-real 3.5
        slider VolumeSlider 0.25
        expect volume 0.25
    )");
    EXPECT_TRUE(outcome.succeeded) << outcome.failure;
}

TEST_F(GameScriptTest, ComponentFieldsAreReadByObjectAndFieldName)
{
    // A field can be named alone or with its component in front, as in
    // CanvasControl_734.m_currentPanel. A second number is the allowed difference, so "t 0 0.5"
    // accepts up to 0.5.
    const app::ScriptOutcome outcome = Run("MyStuntMobile", R"(
        expect field Canvas m_currentPanel 1
        wait 4
        expect field Canvas CanvasControl_734.m_currentPanel 0
        expect field GameManager optionNumber 2
        expect field GameManager m_currentLevel 0
        key hold 273
        wait 2
        expect field GameManager CoinsCounter 0
        key press 112
        expect field Canvas pause true
        expect field Canvas t 0 0.5
    )");
    EXPECT_TRUE(outcome.succeeded) << outcome.failure;

    struct Case
    {
        const char* script;
        const char* says;
    };
    // Four separate failures: a wrong value, an unknown field, a field the object's components
    // lack, and a missing object. Booleans are compared as numbers, which is why "true" is
    // reported as 1.
    for (const Case c : {Case{"expect field Canvas pause true", "expected Canvas pause = 1, found 0"},
                         Case{"expect field Canvas colour 3", "no readable field \"colour\""},
                         Case{"expect field GameManager m_currentPanel 0", "\"GameManager\" has no component"},
                         Case{"expect field Nowhere t 0", "expected an object \"Nowhere\""}})
    {
        const app::ScriptOutcome failed = Run("MyStuntMobile", c.script);
        EXPECT_FALSE(failed.succeeded) << c.script;
        EXPECT_NE(failed.failure.find(c.says), std::string::npos) << failed.failure;
    }
}

TEST(ScriptParseTest, NewCommandsRefuseWhatTheyCannotRead)
{
    // Each entry has a word or number too few, one too many, or one that cannot be read. A pose
    // takes three coordinates and an optional margin, so two numbers are too few and five too
    // many.
    for (const char* bad : {"focus sideways", "slider", "slider VolumeSlider loud", "expect inactive",
                            "expect volume loud", "expect car", "expect car speed", "expect car pose 1 2",
                            "expect car pose 1 2 3 4 5", "expect car colour 3", "expect field",
                            "expect field Canvas t", "expect field Canvas t many", "expect field t 3"})
        EXPECT_NE(app::ParseScript(bad).error, "") << bad;
    EXPECT_EQ(app::ParseScript("expect car pose 1 2 3\nexpect car speed 4 0.1\nfocus lost").error, "");
    // The object's name contains a space, so the first word alone is not the name. The field is
    // the last word before the numbers.
    const app::ScriptParse field = app::ParseScript("expect field Main Camera Transform.y 2.5 0.1");
    ASSERT_EQ(field.error, "");
    EXPECT_EQ(field.commands[0].name, "Main Camera");
    EXPECT_EQ(field.commands[0].text, "Transform.y");
    ASSERT_EQ(field.commands[0].numbers.size(), 2u);
    EXPECT_DOUBLE_EQ(field.commands[0].numbers[0], 2.5);
    // 2.5 is exact in binary and 0.1 is not, so this value is compared with a margin wide enough
    // for one that passed through single precision.
    EXPECT_NEAR(field.commands[0].numbers[1], 0.1, 1e-6);
}

} // namespace
