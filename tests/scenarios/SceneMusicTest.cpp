// Background music in the menu and the levels: its volume comes from the host's settings file, it
// steps back under the countdown and the result panels and comes back when driving resumes, and the
// music key mutes it, remembered across runs. Headless (null audio device): no loop is rendered; a
// loop asked for directly is made off the main thread and cached.

#include "SessionHarness.h"
#include "menu/MenuHarness.h"

#include "game/MusicLoops.h"
#include "game/SceneMusic.h"
#include "host/audio/AudioClip.h"
#include "host/audio/AudioSource.h"
#include "host/core/Log.h"
#include "host/platform/DataFolders.h"
#include "host/platform/HostSettings.h"
#include "host/platform/Services.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace
{
using session_test::SessionHarness;

game::SceneMusic* Music(host::World& world) { return world.FindObjectOfType<game::SceneMusic>(); }

TEST(SceneMusicTest, LevelMusicDucksUnderTheCountdownAndTheSuccessPanelAndFollowsTheVolumeSetting)
{
    SessionHarness h;
    ASSERT_TRUE(host::Platform().settings->SetFloat("musicVolume", 0.5f));
    h.StartLevel("MyStuntMobile", 2);
    game::SceneMusic* music = Music(*h.world);
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->loopName, "hard"); // the tier's own loop
    EXPECT_TRUE(music->Ducked());       // the countdown shows
    EXPECT_NEAR(music->CurrentLevel(), 0.5f * music->duckedLevel, 1e-4f);

    h.RunGame(3.7f); // the play panel
    EXPECT_FALSE(music->Ducked());
    h.RunReal(0.2f);
    const float rising = music->CurrentLevel();
    EXPECT_GT(rising, 0.5f * music->duckedLevel); // gliding back, not jumping
    EXPECT_LT(rising, 0.5f);
    h.RunReal(1.0f);
    EXPECT_NEAR(music->CurrentLevel(), 0.5f, 1e-4f);
    const auto* source = music->GetGameObject().GetComponent<host::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_NEAR(source->volume, 0.5f, 1e-4f);
    EXPECT_EQ(source->clip, nullptr); // nothing is rendered for the null device

    ASSERT_TRUE(host::Platform().settings->SetFloat("musicVolume", 0.2f)); // the settings page moved it
    h.Frame();
    EXPECT_NEAR(music->CurrentLevel(), 0.2f, 1e-4f);

    h.Session()->GameCompleted();
    h.RunGame(3.1f); // the success panel
    EXPECT_EQ(h.Panel(), 5);
    h.RunReal(1.0f);
    EXPECT_NEAR(music->CurrentLevel(), 0.2f * music->duckedLevel, 1e-4f);
}

TEST(SceneMusicTest, TheMusicKeyMutesAndTheChoiceIsKept)
{
    menu_test::MenuHarness h;
    h.OpenMenu();
    game::SceneMusic* music = Music(*h.world);
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->loopName, "menu");
    h.Frame();
    EXPECT_NEAR(music->CurrentLevel(), game::SceneMusic::kDefaultVolume, 1e-4f);

    h.input.PressKey(game::SceneMusic::kMusicKey);
    h.Frame();
    h.input.ReleaseKey(game::SceneMusic::kMusicKey);
    h.Frame();
    EXPECT_EQ(music->CurrentLevel(), 0.0f);
    EXPECT_TRUE(host::Platform().settings->GetBool("musicMuted", false));

    host::HostSettings reread(host::Platform().settings->File()); // what the next run reads
    ASSERT_TRUE(reread.Load());
    EXPECT_TRUE(reread.GetBool("musicMuted", false));

    h.input.PressKey(game::SceneMusic::kMusicKey);
    h.Frame();
    h.input.ReleaseKey(game::SceneMusic::kMusicKey);
    h.Frame();
    EXPECT_NEAR(music->CurrentLevel(), game::SceneMusic::kDefaultVolume, 1e-4f);
}

// A loop is made off the main thread: asking for it returns at once, the job says when it is ready,
// the data folder then holds its cache, and a second scene asking for the same loop shares the job.
TEST(SceneMusicTest, ALoopIsMadeOffTheMainThreadOnceAndCached)
{
    SessionHarness h; // its platform gives the loop a data folder to cache into
    const auto started = std::chrono::steady_clock::now();
    const std::shared_ptr<game::MusicLoopJob> job = game::MusicLoop("lab");
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(50))
        << "asking for a loop does not wait for it";
    EXPECT_EQ(game::MusicLoop("lab"), job) << "one job per loop";
    while (!job->Poll())
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_NE(job->Clip(), nullptr);
    EXPECT_GT(job->Clip()->Length(), 1.0f) << "(s) a whole loop";
    bool cached = false;
    for (const auto& entry :
         std::filesystem::directory_iterator(host::Platform().folders->DataDir() / "cache"))
        cached = cached || entry.path().filename().string().rfind("music-lab-", 0) == 0;
    EXPECT_TRUE(cached);

    host::LogCapture log;
    const std::shared_ptr<game::MusicLoopJob> missing = game::MusicLoop("no-such-loop");
    EXPECT_TRUE(missing->Poll()) << "a loop without a pattern file is refused at once";
    EXPECT_EQ(missing->Clip(), nullptr);
    EXPECT_TRUE(log.ContainsSubstring("music: no loop"));
}

} // namespace
