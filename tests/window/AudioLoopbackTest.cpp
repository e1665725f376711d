// The OpenAL backend rendering through OpenAL Soft's loopback device: the samples that would reach
// the speakers, the same on every run, measured.

#include "host/audio/AudioClip.h"
#include "host/audio/AudioListener.h"
#include "host/audio/AudioMixer.h"
#include "host/audio/AudioSettings.h"
#include "host/audio/AudioSource.h"
#include "host/audio/Synthesize.h"
#include "host/audio/openal/OpenAlDevice.h"
#include "host/audio/openal/PlayClipAtPoint.h"
#include "host/core/GameObject.h"
#include "host/core/World.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

using host::Vector3;

// The device, the synthesized clip and the conversions between samples and seconds share this
// rate; measured frequencies are right only while they agree.
constexpr int kRate = 44100;

// Each test builds a world with a listener and the loopback device registered as a system, runs it
// in fixed steps, then measures the tail of what the device captured. No real time passes: the
// amount of audio depends on the simulated seconds alone.
class AudioLoopbackTest : public testing::Test
{
protected:
    void SetUp() override
    {
        device = host::OpenAlDevice::CreateLoopback(kRate);
        ASSERT_NE(device, nullptr) << "OpenAL Soft's loopback device is part of the supported platform";
        world = std::make_unique<host::World>();
        world->AddSystem(device.get());
        host::GameObject& ears = world->CreateObject("Main Camera");
        ears.AddComponent<host::AudioListener>();
        host::AudioSettings::SetMasterVolume(1.0f);
    }
    void TearDown() override
    {
        // TearDown runs even when the assertion in SetUp failed, and then there is no world.
        // Otherwise the world lets go of the raw device pointer before either of them is
        // destroyed.
        if (world)
            world->RemoveSystem(device.get());
        world.reset();
        device.reset();
        // The master volume is static, so the zero set by one test would silence the tests after
        // it.
        host::AudioSettings::SetMasterVolume(1.0f);
    }
    // Starts the tone at once and returns the live source, so callers set pitch, mixer or blend
    // after Play() but before they run the next frame. The object belongs to the world.
    host::AudioSource& LoopedTone(float hz, Vector3 position = {0.0f, 0.0f, 5.0f})
    {
        host::ToneSpec recipe;
        recipe.frequency = hz;
        recipe.seconds = 1.0f;
        recipe.amplitude = 0.5f;
        recipe.sampleRate = kRate;
        recipe.loopable = true;
        host::GameObject& object = world->CreateObject("Engine");
        object.GetTransform().SetPosition(position);
        host::AudioSource& source = object.AddComponent<host::AudioSource>();
        source.clip = host::Synthesize::Tone("Tone", recipe);
        source.loop = true;
        source.Play();
        return source;
    }
    void Seconds(float seconds) { world->RunFor(seconds, 1.0f / 60.0f); }
    // One channel (0 left, 1 right) of the last `seconds` rendered.
    std::vector<float> Tail(float seconds, int channel = 0) const
    {
        // Samples are interleaved stereo: frame f has its left sample at f * 2 and its right at f
        // * 2 + 1. If less was captured than asked for, the result is simply shorter.
        const std::span<const float> all = device->Captured();
        const std::size_t frames = all.size() / 2;
        const std::size_t take = std::min(frames, static_cast<std::size_t>(seconds * kRate));
        std::vector<float> out;
        for (std::size_t f = frames - take; f < frames; ++f)
            out.push_back(all[f * 2 + static_cast<std::size_t>(channel)]);
        return out;
    }
    // Counts upward zero crossings, one per period of a plain tone, and divides by the duration.
    // Over 0.5 s one crossing more or less is 2 Hz, which still fits the 1% tolerance at 220 Hz.
    // Empty input gives 0/0, a NaN that EXPECT_NEAR rejects.
    static float Frequency(const std::vector<float>& samples)
    {
        int rising = 0;
        for (std::size_t i = 1; i < samples.size(); ++i)
            if (samples[i - 1] < 0.0f && samples[i] >= 0.0f)
                ++rising;
        return static_cast<float>(rising) / (static_cast<float>(samples.size()) / kRate);
    }
    // For a sine this is amplitude / sqrt(2), so 0.5 at full gain reads about 0.35.
    static float Rms(const std::vector<float>& samples)
    {
        double sum = 0.0;
        for (const float s : samples)
            sum += static_cast<double>(s) * s;
        return samples.empty() ? 0.0f
                               : static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
    }

    std::unique_ptr<host::OpenAlDevice> device;
    std::unique_ptr<host::World> world;
};

TEST_F(AudioLoopbackTest, ALoopedSourceSoundsAtItsPitchTimesTheMixersMasterPitch)
{
    struct Case
    {
        float pitch;
        float masterPitch;
    };
    // The expected pitches are 440, 660, 220 and 660 Hz, so each factor is tested alone before
    // both are combined.
    for (const Case c : {Case{1.0f, 1.0f}, Case{1.5f, 1.0f}, Case{1.0f, 0.5f}, Case{2.0f, 0.75f}})
    {
        host::AudioSource& source = LoopedTone(440.0f);
        source.pitch = c.pitch;
        source.outputMixer = host::AudioMixer::Create("Master");
        ASSERT_TRUE(source.outputMixer->SetFloat(host::AudioMixer::kMasterPitch, c.masterPitch));
        Seconds(1.5f); // well past one turn of the one-second loop
        const float expected = 440.0f * c.pitch * c.masterPitch;
        EXPECT_NEAR(Frequency(Tail(0.5f)), expected, expected * 0.01f)
            << "pitch " << c.pitch << " x " << c.masterPitch;
        EXPECT_TRUE(source.IsPlaying());
        // The old tone has to be gone before the next case adds its own, or the crossings of both
        // would be counted; the leftovers are then dropped from the capture.
        world->Destroy(&source.GetGameObject());
        Seconds(0.1f);
        device->ClearCaptured();
    }
}

TEST_F(AudioLoopbackTest, MasterVolumeZeroSilencesEverything)
{
    LoopedTone(440.0f);
    Seconds(0.5f);
    // Proves the tone was audible first, so that the silence below can only come from the volume.
    EXPECT_GT(Rms(Tail(0.25f)), 0.1f);
    host::AudioSettings::SetMasterVolume(0.0f);
    Seconds(0.5f);
    // Only the second half of the 0.5 s is checked, which leaves time for the change to take
    // effect; after that the samples must be exactly zero.
    for (const int channel : {0, 1})
        for (const float s : Tail(0.25f, channel))
            ASSERT_EQ(s, 0.0f);
}

TEST_F(AudioLoopbackTest, AOneShotEndsAndItsTemporaryObjectIsGone)
{
    host::ToneSpec recipe;
    recipe.frequency = 660.0f;
    recipe.seconds = 0.4f;
    recipe.sampleRate = kRate;
    auto beep = host::Synthesize::Tone("Beep", recipe);
    host::OneShotSettings settings;
    settings.pitch = 2.0f; // over in 0.2 s
    host::GameObject* object = host::PlayClipAtPoint(*world, beep, {0.0f, 0.0f, 2.0f}, settings);
    ASSERT_NE(object, nullptr);
    Seconds(0.1f);
    EXPECT_NE(world->Find("One shot audio"), nullptr);
    EXPECT_EQ(device->ActiveVoices(), 1);
    EXPECT_GT(Rms(Tail(0.05f)), 0.05f);
    Seconds(0.3f);
    EXPECT_EQ(world->Find("One shot audio"), nullptr);
    EXPECT_EQ(device->ActiveVoices(), 0);
    // The tail covers 0.3 s to 0.4 s, well after the clip's end at 0.2 s.
    EXPECT_LT(Rms(Tail(0.1f)), 1e-4f);
}

TEST_F(AudioLoopbackTest, A3DSourcePansTowardsItsSideAndShiftsPitchAsItApproaches)
{
    host::AudioSource& source = LoopedTone(440.0f, {6.0f, 0.0f, 0.0f}); // to the listener's right
    source.spatialBlend = 1.0f;
    source.minDistance = 10.0f;
    Seconds(0.5f);
    EXPECT_GT(Rms(Tail(0.25f, 1)), 2.0f * Rms(Tail(0.25f, 0))) << "right channel louder";

    // Coming straight at the listener at 34.33 m/s: 343.3 / (343.3 - 34.33) = 1.111.
    host::Transform& t = source.GetTransform();
    // The jump from the side to 200 units ahead is itself a huge movement, so it is rendered and
    // discarded before the approach is measured.
    t.SetPosition({0.0f, 0.0f, 200.0f});
    Seconds(0.1f);
    device->ClearCaptured();
    // Only the position changes, so the shift must come from movement between frames. Thirty
    // frames cover about 17 units, and the source stays in front of the listener throughout.
    for (int frame = 0; frame < 30; ++frame)
    {
        t.SetPosition(t.Position() - Vector3{0.0f, 0.0f, 34.33f / 60.0f});
        world->RunFrame(1.0f / 60.0f);
    }
    // Expects about 489 Hz, give or take 8.8, so an unshifted 440 Hz fails. Measuring the last 0.3
    // s of 0.5 s skips the start of the motion.
    EXPECT_NEAR(Frequency(Tail(0.3f)), 440.0f * 1.111f, 440.0f * 0.02f);
}

} // namespace
