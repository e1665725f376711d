/*
 * Checks the rules for values in the audio code: decibel and distance gain, mixer parameters, the
 * master volume and the shape of a clip. Refused input is expected to be logged, and LogCapture
 * counts the messages. The master volume is static and outlives a test, so its test saves the
 * value and restores it at the end.
 */
#include "host/audio/AudioMath.h"
#include "host/audio/AudioClip.h"
#include "host/audio/AudioMixer.h"
#include "host/audio/AudioSettings.h"
#include "host/core/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{

// Gain is 10 to the power of decibels / 20, so -20 dB gives 0.1 and about -6.02 dB gives one half.
TEST(AudioMath, DecibelsAndGainsConvertBothWays)
{
    struct Case
    {
        float decibels;
        float gain;
    };
    for (const Case c : {Case{0.0f, 1.0f}, Case{-20.0f, 0.1f}, Case{-6.0206f, 0.5f}, Case{6.0206f, 2.0f}})
    {
        EXPECT_NEAR(host::AudioMath::DecibelsToGain(c.decibels), c.gain, 1e-4f) << c.decibels;
        EXPECT_NEAR(host::AudioMath::GainToDecibels(c.gain), c.decibels, 1e-3f) << c.gain;
    }
    // By the formula -80 dB would still be a gain of 0.0001; at this level and below the result is
    // cut to exact silence.
    EXPECT_FLOAT_EQ(host::AudioMath::DecibelsToGain(-80.0f), 0.0f);
    EXPECT_FLOAT_EQ(host::AudioMath::DecibelsToGain(-200.0f), 0.0f);
    // The logarithm of 0 is minus infinity, so a fixed floor is returned in its place.
    EXPECT_FLOAT_EQ(host::AudioMath::GainToDecibels(0.0f), host::AudioMath::kSilenceDecibels);
}

// The gain is min / distance, with the distance first held between min and max. With 1 and 10, a
// distance of 2 gives 0.5, and 1000 counts as 10 and gives 0.1.
TEST(AudioMath, DistanceGainIsFullNearFallsAsOneOverDistanceAndStopsFalling)
{
    struct Case
    {
        float distance;
        float expected;
    };
    for (const Case c :
         {Case{0.0f, 1.0f}, Case{1.0f, 1.0f}, Case{2.0f, 0.5f}, Case{10.0f, 0.1f}, Case{1000.0f, 0.1f}})
        EXPECT_FLOAT_EQ(host::AudioMath::DistanceGain(c.distance, 1.0f, 10.0f), c.expected) << c.distance;
    EXPECT_FLOAT_EQ(host::AudioMath::DistanceGain(50.0f, 0.0f, 10.0f), 1.0f)
        << "no attenuation without a min";
    // With max 1 below min 5 the range shrinks to the single distance 5, and 5 / 5 is full gain.
    EXPECT_FLOAT_EQ(host::AudioMath::DistanceGain(50.0f, 5.0f, 1.0f), 1.0f) << "max below min stops at min";
}

TEST(AudioMixer, OnlyExposedParametersTakeValues)
{
    auto mixer = host::AudioMixer::Create("master");
    EXPECT_EQ(mixer->GetFloat("MasterPitch"), 1.0f);
    EXPECT_EQ(mixer->GetFloat("MasterVolume"), 0.0f);
    {
        host::LogCapture log;
        EXPECT_FALSE(mixer->SetFloat("Reverb", 0.3f));
        // MasterPitch is exposed, so it is the infinite value that is refused here; the line above
        // fails on the name.
        EXPECT_FALSE(mixer->SetFloat("MasterPitch", std::numeric_limits<float>::infinity()));
        EXPECT_EQ(log.Count(host::LogLevel::Warning), 2);
    }
    EXPECT_FALSE(mixer->GetFloat("Reverb").has_value());
    mixer->ExposeParameter("Reverb", 0.1f);
    EXPECT_TRUE(mixer->SetFloat("Reverb", 0.3f));
    EXPECT_EQ(mixer->GetFloat("Reverb"), 0.3f);
    EXPECT_TRUE(mixer->ClearFloat("Reverb"));
    // Clearing goes back to the value given when the parameter was exposed; the parameter itself
    // stays.
    EXPECT_EQ(mixer->GetFloat("Reverb"), 0.1f);
    EXPECT_FALSE(mixer->ClearFloat("Echo"));
}

TEST(AudioSettings, MasterVolumeIsClampedAndRefusesNotANumber)
{
    const float saved = host::AudioSettings::MasterVolume();
    host::AudioSettings::SetMasterVolume(1.5f);
    EXPECT_FLOAT_EQ(host::AudioSettings::MasterVolume(), 1.0f);
    host::AudioSettings::SetMasterVolume(-0.2f);
    EXPECT_FLOAT_EQ(host::AudioSettings::MasterVolume(), 0.0f);
    host::AudioSettings::SetMasterVolume(0.4f);
    {
        host::LogCapture log;
        // Comparisons with NaN are false, so clamping by comparison alone could let it through; it
        // has to be refused, leaving the 0.4 set before.
        host::AudioSettings::SetMasterVolume(std::nanf(""));
        EXPECT_EQ(log.Count(host::LogLevel::Warning), 1);
    }
    EXPECT_FLOAT_EQ(host::AudioSettings::MasterVolume(), 0.4f);
    host::AudioSettings::SetMasterVolume(saved);
}

TEST(AudioClip, CreateRefusesShapesNoDeviceCanPlay)
{
    struct Case
    {
        int channels;
        int rate;
        std::size_t samples;
    };
    // Each case has one thing wrong: no channels, too many channels, a rate too low, a rate too
    // high, and 11 samples that do not divide into stereo frames. The 9 samples for 9 channels
    // make one whole frame, so the channel count alone is at fault there.
    for (const Case c :
         {Case{0, 22050, 10}, Case{9, 22050, 9}, Case{1, 4000, 10}, Case{1, 200000, 10}, Case{2, 22050, 11}})
    {
        host::LogCapture log;
        EXPECT_EQ(host::AudioClip::Create("bad", c.channels, c.rate, std::vector<float>(c.samples)), nullptr)
            << c.channels << " ch, " << c.rate << " Hz, " << c.samples << " samples";
        EXPECT_EQ(log.Count(host::LogLevel::Error), 1);
    }
    auto stereo = host::AudioClip::Create("ok", 2, 44100, std::vector<float>(44100 * 2));
    ASSERT_NE(stereo, nullptr);
    // A frame holds one sample per channel: 88200 samples in stereo are 44100 frames, or 1 s at
    // 44100 Hz.
    EXPECT_EQ(stereo->FrameCount(), 44100);
    EXPECT_FLOAT_EQ(stereo->Length(), 1.0f);
}

} // namespace
