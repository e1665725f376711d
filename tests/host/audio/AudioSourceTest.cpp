/*
 * Follows an audio source through playing, pausing, looping, one-shots and disabling by running a
 * test world for known times and reading the source back. Sound time advances with the frames the
 * world runs, so an expected position is the time run multiplied by the pitch. The fixture's
 * device records what was played, which lets some tests check that a refused call never reached
 * it.
 */
#include "AudioTestSupport.h"

#include "host/core/Log.h"

namespace
{

using AudioSourcePlayback = test::AudioWorld;

TEST_F(AudioSourcePlayback, AClipThatDoesNotLoopStopsAtItsEndOnRealTime)
{
    auto& source = Source("click", test::ClipOf("click", 1.0f));
    world.SetTimeScale(0.0f); // sounds go on while the game is paused
    source.Play();
    world.RunFor(0.95f);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 0.95f, 1e-3f);
    world.RunFor(0.1f);
    EXPECT_FALSE(source.IsPlaying());
    // At its end the clip rewinds: the time reads 0 and not the clip's length.
    EXPECT_FLOAT_EQ(source.Time(), 0.0f);
}

// The clip lasts its length divided by the size of the pitch, so half a second at pitch 2. At -1
// it runs backwards and still sounds after 0.95 s, so it has to begin at the end of the clip and
// not at 0.
TEST_F(AudioSourcePlayback, PitchScalesTheRateOfPlayback)
{
    struct Case
    {
        float pitch;
        float secondsToEnd; // of a 1-second clip
    };
    for (const Case c : {Case{2.0f, 0.5f}, Case{0.5f, 2.0f}, Case{-1.0f, 1.0f}})
    {
        auto& source = Source("engine", test::ClipOf("hum", 1.0f));
        source.pitch = c.pitch;
        source.Play();
        world.RunFor(c.secondsToEnd - 0.05f);
        EXPECT_TRUE(source.IsPlaying()) << c.pitch;
        world.RunFor(0.1f);
        EXPECT_FALSE(source.IsPlaying()) << c.pitch;
    }
}

TEST_F(AudioSourcePlayback, ALoopingClipWrapsAndPlaysOn)
{
    auto& source = Source("wind", test::ClipOf("wind", 0.5f));
    source.loop = true;
    source.Play();
    world.RunFrame(0.25f);
    // This frame is as long as the clip, so it wraps in the middle of a frame. In all 0.875 s
    // pass, and less one length of 0.5 that leaves 0.375.
    world.RunFrame(0.5f);
    world.RunFrame(0.125f);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 0.375f, 1e-5f);
}

TEST_F(AudioSourcePlayback, AOneShotEndsAndLeavesTheMainClipAlone)
{
    auto& source = Source("car", test::ClipOf("engine", 10.0f));
    // Looping applies to the main clip: the one-shots below still end after their 0.3 s.
    source.loop = true;
    auto bump = test::ClipOf("bump", 0.3f);

    source.PlayOneShot(bump, 0.5f);
    EXPECT_TRUE(source.IsPlaying()) << "a sounding one-shot counts as playing";
    world.RunFor(0.25f);
    EXPECT_EQ(source.OneShots().size(), 1u);
    world.RunFor(0.1f);
    EXPECT_TRUE(source.OneShots().empty());
    EXPECT_FALSE(source.IsPlaying()) << "only the one-shot was playing";

    source.Play();
    // Two one-shots of the same clip at once: neither replaces the other or the main clip.
    source.PlayOneShot(bump);
    source.PlayOneShot(bump);
    world.RunFor(0.5f);
    EXPECT_TRUE(source.OneShots().empty());
    EXPECT_TRUE(source.IsPlaying()) << "the main clip plays on";
}

TEST_F(AudioSourcePlayback, PauseHoldsThePlaceAndUnPauseGoesOnFromIt)
{
    auto& source = Source("music", test::ClipOf("theme", 2.0f));
    source.Play();
    world.RunFrame(0.5f);
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    // Far longer than the 2 s clip, so a source that kept counting while paused would have reached
    // its end.
    world.RunFor(5.0f);
    EXPECT_FLOAT_EQ(source.Time(), 0.5f);
    source.UnPause();
    world.RunFrame(0.5f);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.Time(), 1.0f);
    // Unlike Pause, Stop gives up the place and goes back to 0.
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.Time(), 0.0f);
}

TEST_F(AudioSourcePlayback, OnlyAnActiveAndEnabledSourcePlays)
{
    auto& source = Source("horn", test::ClipOf("horn", 1.0f));
    source.GetGameObject().SetActive(false);
    {
        host::LogCapture log;
        source.Play();
        source.PlayOneShot(test::ClipOf("beep", 0.1f));
        EXPECT_FALSE(source.IsPlaying());
        // One warning for each of the two refused calls.
        EXPECT_EQ(log.Count(host::LogLevel::Warning), 2);
    }
    EXPECT_EQ(device.PlayCount(), 0);

    source.GetGameObject().SetActive(true);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    source.SetEnabled(false);
    EXPECT_FALSE(source.IsPlaying()) << "disabling stops the sound";
}

TEST_F(AudioSourcePlayback, PlayOnAwakeStartsTheClipWhenTheObjectTurnsOn)
{
    host::GameObject& object = world.CreateObject("ambience");
    // Turned off before the source is added, so that the clip can be set before the source first
    // becomes active. Nothing here asks for play on awake, so the test also relies on it being on
    // by default.
    object.SetActive(false);
    auto& source = object.AddComponent<host::AudioSource>();
    source.clip = test::ClipOf("birds", 3.0f);
    EXPECT_FALSE(source.IsPlaying());
    object.SetActive(true);
    EXPECT_TRUE(source.IsPlaying());
    ASSERT_EQ(device.Played().size(), 1u);
    EXPECT_EQ(device.Played().front().clip, "birds");
}

TEST_F(AudioSourcePlayback, PlayWithoutAClipDoesNothingAndSetTimeStaysInTheClip)
{
    auto& source = Source("empty");
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    source.clip = test::ClipOf("song", 2.0f);
    source.SetTime(1.5f);
    EXPECT_FLOAT_EQ(source.Time(), 1.5f);
    // A time before the clip is held at its beginning.
    source.SetTime(-3.0f);
    EXPECT_FLOAT_EQ(source.Time(), 0.0f);
    source.SetTime(1.5f);
    source.Play();
    world.RunFrame(0.25f);
    EXPECT_NEAR(source.Time(), 1.75f, 1e-5f) << "Play starts from the time set";
}

// Plays its clip from Update in the first frame, as a menu click does.
class PlaysInUpdate : public host::ComponentOf<PlaysInUpdate>
{
public:
    host::AudioSource* source = nullptr;
    void Update() override
    {
        // Limited to the first frame; otherwise Play would be called again in each later frame and
        // disturb the time being measured.
        if (source != nullptr && GetWorld().GetTime().frameCount == 1)
            source->Play();
    }
};

// The 0.5 s clip needs two full frames of 0.25 s after the one that started it. If the starting
// frame counted, the clip would already be over after the second frame.
TEST_F(AudioSourcePlayback, AClipStartedDuringAFrameBeginsToMoveInTheNext)
{
    auto& source = Source("menu", test::ClipOf("click", 0.5f));
    world.CreateObject("menu script").AddComponent<PlaysInUpdate>().source = &source;
    // The first frame's time passed before Update started the clip: it must not count.
    world.RunFrame(0.25f);
    world.RunFrame(0.25f);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.Time(), 0.25f);
    world.RunFrame(0.25f);
    EXPECT_FALSE(source.IsPlaying());
}

} // namespace
