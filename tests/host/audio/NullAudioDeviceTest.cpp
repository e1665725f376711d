/*
 * Drives audio sources through a world whose device makes no sound, then reads back what was
 * noted. Two kinds of evidence are checked: the records left by starting a clip, and the last mix
 * given to a source, which is brought up to date by running a frame after a setting changes. The
 * fixture supplies the world, device and listener. The last two tests build their own world, one
 * without a listener and one without a device.
 */
#include "AudioTestSupport.h"

#include "host/audio/AudioMixer.h"
#include "host/audio/AudioSettings.h"
#include "host/core/Log.h"

namespace
{

using NullAudioDeviceRecords = test::AudioWorld;

// Puts the master volume back after a test changes it.
struct MasterVolumeGuard
{
    // The master volume is static state shared with other tests, so it is read when the guard is
    // made and written back when the guard goes, even if a failed ASSERT leaves the test early.
    float saved = host::AudioSettings::MasterVolume();
    ~MasterVolumeGuard() { host::AudioSettings::SetMasterVolume(saved); }
};

TEST_F(NullAudioDeviceRecords, EveryStartOfAClipWithItsSettings)
{
    auto& source = Source("car", test::ClipOf("engine", 2.0f));
    source.GetTransform().SetPosition({3, 0, 4});
    source.volume = 0.8f;
    source.pitch = 1.25f;
    source.loop = true;
    source.spatialBlend = 1.0f;
    // This frame makes the expected frame number 1. No frame runs after the two starts, so the
    // calls themselves must write the records.
    world.RunFrame(0.02f);
    source.Play();
    source.PlayOneShot(test::ClipOf("bump", 0.2f), 0.5f);

    ASSERT_EQ(device.Played().size(), 2u);
    const host::PlayRecord& engine = device.Played()[0];
    EXPECT_EQ(engine.clip, "engine");
    EXPECT_EQ(engine.object, "car");
    EXPECT_FLOAT_EQ(engine.volume, 0.8f);
    EXPECT_FLOAT_EQ(engine.pitch, 1.25f);
    EXPECT_TRUE(engine.loop);
    EXPECT_FALSE(engine.oneShot);
    EXPECT_EQ(engine.position, host::Vector3(3, 0, 4));
    EXPECT_EQ(engine.frame, 1);
    const host::PlayRecord& bump = device.Played()[1];
    EXPECT_TRUE(bump.oneShot);
    EXPECT_FALSE(bump.loop);
    // A one-shot's own scale multiplies the source volume: 0.8 * 0.5 = 0.4. The source's loop flag
    // must not carry over to it.
    EXPECT_FLOAT_EQ(bump.volume, 0.4f);
    EXPECT_EQ(device.CountPlays("bump"), 1);
    EXPECT_EQ(device.PlayCount(), 2);
}

TEST_F(NullAudioDeviceRecords, KeepsOnlyTheNewestRecords)
{
    auto& source = Source("clicker", test::ClipOf("click", 0.05f));
    // Ten starts past the cap: the record list stays at the cap, while the play count is a running
    // total that still includes the dropped ones.
    for (std::size_t i = 0; i < host::NullAudioDevice::kMaxRecords + 10; ++i)
        source.Play();
    EXPECT_EQ(device.Played().size(), host::NullAudioDevice::kMaxRecords);
    EXPECT_EQ(device.PlayCount(), static_cast<std::int64_t>(host::NullAudioDevice::kMaxRecords + 10));
    device.ClearRecords();
    EXPECT_TRUE(device.Played().empty());
}

TEST_F(NullAudioDeviceRecords, TheMixFollowsDistanceBlendMuteMixerAndMasterVolume)
{
    MasterVolumeGuard guard;
    auto& source = Source("skid", test::ClipOf("skid", 5.0f));
    source.minDistance = 2.0f;
    source.maxDistance = 20.0f;
    source.volume = 0.5f;

    struct Case
    {
        float distance;
        float blend;
        float expected;
    };
    // Full volume holds up to 2 m, then the gain is 2 / distance: 2 / 8 = 0.25. Beyond 20 m it
    // stays at 2 / 20 = 0.1. Blend moves from no falloff to full falloff, so 0.5 at 8 m gives (1 +
    // 0.25) / 2 = 0.625.
    for (const Case c :
         {Case{1.0f, 1.0f, 0.5f}, Case{8.0f, 1.0f, 0.5f * 0.25f}, Case{80.0f, 1.0f, 0.5f * 0.1f},
          Case{8.0f, 0.0f, 0.5f}, Case{8.0f, 0.5f, 0.5f * 0.625f}})
    {
        source.GetTransform().SetPosition({0, 0, c.distance});
        source.spatialBlend = c.blend;
        world.RunFrame(0.02f);
        EXPECT_NEAR(source.LastMix().gain, c.expected, 1e-6f) << c.distance << " m, blend " << c.blend;
    }

    // Blend 0 takes distance out, so the position left by the last case cannot disturb the mixer
    // figures.
    source.spatialBlend = 0.0f;
    auto mixer = host::AudioMixer::Create("master");
    source.outputMixer = mixer;
    ASSERT_TRUE(mixer->SetFloat("MasterVolume", -6.0206f)); // half
    ASSERT_TRUE(mixer->SetFloat("MasterPitch", 0.5f));      // slow motion
    host::AudioSettings::SetMasterVolume(0.5f);
    world.RunFrame(0.02f);
    EXPECT_NEAR(source.LastMix().gain, 0.5f * 0.5f * 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(source.LastMix().pitch, 0.5f);

    source.mute = true;
    world.RunFrame(0.02f);
    EXPECT_FLOAT_EQ(source.LastMix().gain, 0.0f);
}

TEST_F(NullAudioDeviceRecords, MixerPitchSetsThePlaybackRate)
{
    auto& source = Source("engine", test::ClipOf("engine", 1.0f));
    auto mixer = host::AudioMixer::Create();
    source.outputMixer = mixer;
    ASSERT_TRUE(mixer->SetFloat(host::AudioMixer::kMasterPitch, 0.5f));
    source.Play();
    world.RunFrame(0.02f);
    // At half rate the 1.92 s run so far use up 0.96 s of the clip; the next 0.2 s pass its end.
    world.RunFor(1.9f);
    EXPECT_TRUE(source.IsPlaying()) << "half speed: two seconds for a one-second clip";
    world.RunFor(0.2f);
    EXPECT_FALSE(source.IsPlaying());
}

TEST(NullAudioDevice, WithoutAListenerNothingIsHeardButPlaybackMovesOn)
{
    host::World world;
    host::NullAudioDevice device;
    world.AddSystem(&device);
    auto& source = world.CreateObject("menu").AddComponent<host::AudioSource>();
    source.clip = test::ClipOf("click", 0.5f);
    source.Play();
    host::LogCapture log;
    world.RunFor(0.3f);
    EXPECT_EQ(log.Count(host::LogLevel::Warning), 1) << "said once, not every frame";
    EXPECT_FLOAT_EQ(source.LastMix().gain, 0.0f);
    world.RunFor(0.3f);
    EXPECT_FALSE(source.IsPlaying());
    // The device is declared after the world and so is destroyed first; it has to leave the world
    // before that.
    world.RemoveSystem(&device);
}

TEST(AudioSource, WithoutADeviceNothingMoves)
{
    host::World world;
    auto& source = world.CreateObject("radio").AddComponent<host::AudioSource>();
    source.clip = test::ClipOf("song", 0.5f);
    source.Play();
    // Four times the clip's length, so a playback clock that ran without a device would have ended
    // the clip.
    world.RunFor(2.0f);
    EXPECT_TRUE(source.IsPlaying()) << "no device plays it, so it never ends";
    EXPECT_FLOAT_EQ(source.Time(), 0.0f);
}

} // namespace
