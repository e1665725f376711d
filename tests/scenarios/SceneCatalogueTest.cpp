// The scene catalogue's fixed names and indexes, and the flow from the first scene through the menu to a
// level.
#include "SessionHarness.h"

#include "ads/splash/AdLoaders.h"
#include "ads/splash/StartImagecontroller.h"
#include "game/SessionReportKeys.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
using session_test::SessionHarness;

// Other tests load scenes by these names and compare build indexes, so a renamed or reordered
// scene has to be changed here as well.
TEST(SceneCatalogueTest, NamesAndBuildIndexesAreFixed)
{
    host::SceneCatalogue catalogue;
    ASSERT_TRUE(RegisterGameScenes(catalogue));
    const std::pair<const char*, int> expected[] = {
        {"Splash", 0},        {"MyMainMenu_734", 1}, {"MyMainMenu", 2},
        {"MyStuntMobile", 3}, {"MySceneMobile", 4},  {"FullScrenInstertitial", 5}};
    for (const auto& [name, index] : expected)
    {
        const host::SceneCatalogue::Entry* entry = catalogue.FindByName(name);
        // Fatal, because the next line reads through the pointer.
        ASSERT_NE(entry, nullptr) << name;
        EXPECT_EQ(entry->buildIndex, index) << name;
    }
    host::LogCapture quiet;
    EXPECT_FALSE(RegisterGameScenes(catalogue)) << "a second registration is refused";
}

// Walks the whole way by button presses, with no menu choice written to the store directly. The
// mode, car and level checked at the end are therefore the ones the menu itself recorded. The
// store is written only for what an earlier launch would have left: volume, consent, the bought
// car and the unlocked levels.
TEST(SceneCatalogueTest, FirstSceneOpensTheMenuWhichStartsTheChosenLevel)
{
    SessionHarness h;
    h.Store().SetFloat("Volume", 0.0f);
    h.Store().SetInt(StartImagecontroller::kConsentKey, 1); // consent given on an earlier launch
    // This counter and the flag below are static, so they outlive a single world. Both are set
    // before the scene loads, so that the result does not depend on which tests ran earlier in the
    // process.
    StartImagecontroller::firstcount = 0;
    MainplayAdLoader::onetime = true;
    // Starts from silence, so the full volume expected later must have been set on the way to the
    // menu.
    host::AudioSettings::SetMasterVolume(0.0f);
    ASSERT_TRUE(h.world->LoadSceneNow("Splash"));
    // 18.9 s and then 0.2 s more put the scene change between 18.9 and 19.1 s of game time.
    h.RunGame(18.9f);
    EXPECT_EQ(h.SceneName(), "Splash");
    h.RunGame(0.2f);
    h.Frame();
    EXPECT_EQ(h.SceneName(), "MyMainMenu_734");
    EXPECT_EQ(h.world->ActiveScene()->buildIndex, 1);
    EXPECT_FLOAT_EQ(host::AudioSettings::MasterVolume(), 1.0f) << "a stored 0 is never set: full volume";
    EXPECT_TRUE(GlobalScripts::analyticsReady);

    // Through the main menu: garage (car 5 already bought), career, hard tier (open up to level 9),
    // level 7; the level scene follows 10 s of real time later.
    h.Store().SetInt("Buy5", 1);
    h.Store().SetInt("LevelUnlocked", 9);
    ASSERT_TRUE(h.Press("PlayButton"));
    // Five steps lead from car 0 to car 5. Buy5 is already set, so SelectButton picks the car and
    // the way on to the career is open.
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(h.Press("NextCarButton"));
    ASSERT_TRUE(h.Press("SelectButton"));
    ASSERT_TRUE(h.Press("CareerButton"));
    ASSERT_TRUE(h.Press("HardTierButton"));
    h.Frame();
    ASSERT_TRUE(h.Press("Level07"));
    h.RunReal(10.0f);
    h.Frame();
    EXPECT_EQ(h.SceneName(), "MyStuntMobile");
    EXPECT_EQ(h.Store().GetInt("Mode"), 2);
    EXPECT_EQ(h.Store().GetInt("CarSelected"), 5);
    EXPECT_EQ(LevelManager_734::m_currentLevel, 7);
    EXPECT_NE(h.world->Find("Car5"), nullptr);
    // The first scene's performance check classed the scripted 60 frames per second as high.
    EXPECT_EQ(h.Events(),
              (std::vector<std::string>{"APPQUIT_HH", "ModSelectionHardMode", "LevelSelection7", "Level_No7"}));
}

TEST(SceneCatalogueTest, LevelScenesHoldEveryLevelAndBuildThePlayedOneWithItsTriggerData)
{
    // The first, a middle and the last of the 30 levels stand for the whole list.
    for (int level : {0, 13, 29})
    {
        SessionHarness h;
        h.StartLevel("MyStuntMobile", level);
        ASSERT_NE(h.Session(), nullptr);
        ASSERT_EQ(h.Session()->m_level.size(), 30u) << "a record per level of the list";
        for (int other = 0; other < 30; ++other)
        {
            if (other != level)
            {
                EXPECT_EQ(h.Session()->m_level[static_cast<std::size_t>(other)].MissionObject.Get(), nullptr)
                    << "level " << other << " is not played, so it is not built";
            }
        }
        char name[16];
        // Pads the level to two digits, so level 0 is looked up as Level00 and its marker as
        // Level00 Start.
        std::snprintf(name, sizeof name, "Level%02d", level);
        const host::GameObject* mission = h.world->Find(name, true);
        ASSERT_NE(mission, nullptr) << name;
        const host::GameObject* marker = h.world->Find(std::string(name) + " Start", true);
        ASSERT_NE(marker, nullptr) << name;
        EXPECT_EQ(marker->Parent(), nullptr) << "start markers sit at the scene root";
        EXPECT_TRUE(mission->ActiveSelf()) << name << ": the chosen level is switched on";
        EXPECT_NE(mission->FindChild("Finish"), nullptr) << name;
        EXPECT_NE(mission->FindChild("FailZones/Fail"), nullptr) << name;
        const host::GameObject* coin = mission->FindChild("Coins/Coin0");
        ASSERT_NE(coin, nullptr) << name;
        EXPECT_TRUE(coin->CompareTag("coin"));
        const host::GameObject* checkpoint = mission->FindChild("Checkpoints/Checkpoint0");
        ASSERT_NE(checkpoint, nullptr) << name;
        // Fatal, because front() below needs at least one child.
        ASSERT_FALSE(checkpoint->Children().empty());
        EXPECT_EQ(checkpoint->Children().front()->Name(), "ResetPoint")
            << "the reset point is the first child";
    }
}

// The variable is set before the first harness exists and cleared only after the inner block has
// destroyed it. The second harness then opens the same level without the variable and must find no
// SessionReportKeys object.
TEST(SceneCatalogueTest, DeveloperKeysReportTheFinishWhenEnabled)
{
    ::setenv("STUNT_DEV_KEYS", "1", 1);
    {
        SessionHarness h;
        h.StartLevel("MyStuntMobile", 8, 0, 2);
        h.RunGame(4.0f);
        // The key goes down and up again before the next frame, so this also requires a tap
        // shorter than a frame to be noticed.
        h.input.PressKey(SessionReportKeys::kCoinKey);
        h.input.ReleaseKey(SessionReportKeys::kCoinKey);
        h.Frame();
        h.input.PressKey(SessionReportKeys::kFinishKey);
        h.input.ReleaseKey(SessionReportKeys::kFinishKey);
        h.Frame();
        // Level 8 pays 8 * 50 + 50 = 450, and the one coin reported by key adds 100.
        EXPECT_EQ(h.TextOf("RewardText"), "450 Coins");
        EXPECT_EQ(h.TextOf("RewardText2"), "100");
    }
    ::unsetenv("STUNT_DEV_KEYS");
    SessionHarness h;
    h.StartLevel("MyStuntMobile", 8);
    EXPECT_EQ(h.world->FindObjectOfType<SessionReportKeys>(), nullptr) << "a player's game has no such keys";
}

} // namespace
