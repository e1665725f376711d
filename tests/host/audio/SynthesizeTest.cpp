/*
 * Checks generated clips by measuring their samples, not by comparing them with stored audio. Peak
 * gives the level and SignChanges stands in for frequency, as a plain wave crosses zero twice a
 * cycle. Tones, loopable tones, noise and silence are covered, along with recipes that must be
 * refused with a null clip. The clips are built directly, with no world or device.
 */
#include "host/audio/Synthesize.h"
#include "host/core/Log.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

// Largest absolute sample, so a negative crest counts as much as a positive one. A clip with no
// samples gives 0.
float Peak(const host::AudioClip& clip)
{
    float peak = 0.0f;
    for (float s : clip.Samples())
        peak = std::max(peak, std::fabs(s));
    return peak;
}

// Zero counts as positive here: 0, -0.5, 0, 0.5 has two changes, into the negative sample and out
// of it. Starting at index 1 makes a clip of no samples or one sample return 0.
int SignChanges(const host::AudioClip& clip)
{
    int changes = 0;
    const auto s = clip.Samples();
    for (std::size_t i = 1; i < s.size(); ++i)
        if ((s[i - 1] < 0.0f) != (s[i] < 0.0f))
            ++changes;
    return changes;
}

TEST(Synthesize, ToneHasItsLengthLevelAndFrequency)
{
    for (host::Waveform w :
         {host::Waveform::Sine, host::Waveform::Square, host::Waveform::Saw, host::Waveform::Triangle})
    {
        host::ToneSpec recipe;
        recipe.waveform = w;
        recipe.frequency = 200.0f;
        recipe.seconds = 0.5f;
        recipe.amplitude = 0.6f;
        recipe.sampleRate = 16000;
        auto clip = host::Synthesize::Tone("tone", recipe);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->Channels(), 1);
        EXPECT_EQ(clip->FrameCount(), 8000);
        // At 16000 / 200 = 80 samples a cycle a sample may miss the exact crest, hence the
        // tolerance.
        EXPECT_NEAR(Peak(*clip), 0.6f, 0.01f);
        // 100 cycles: two sign changes each, give or take the ends.
        EXPECT_NEAR(SignChanges(*clip), 200, 2) << static_cast<int>(w);
        EXPECT_LT(std::fabs(clip->Samples().front()), 0.01f) << "fades in against clicks";
    }
}

TEST(Synthesize, ALoopableToneHasWholeCyclesAndNoFade)
{
    host::ToneSpec recipe;
    // 101.3 * 0.25 is 25.325 cycles, which must be brought to 25, that is 100 Hz. Left as it is, a
    // sine would end near 0.9 and jump back to its start.
    recipe.frequency = 101.3f; // not a whole number of cycles in 0.25 s
    recipe.seconds = 0.25f;
    recipe.amplitude = 1.0f;
    recipe.sampleRate = 8000;
    recipe.loopable = true;
    auto clip = host::Synthesize::Tone("hum", recipe);
    ASSERT_NE(clip, nullptr);
    const auto s = clip->Samples();
    // The sample after the last one would be the first again: the step across the seam is a normal step.
    const float seam = std::fabs(s.front() - s.back());
    const float step = std::fabs(s[1] - s[0]);
    EXPECT_NEAR(seam, step, 1e-3f);
    // 25 cycles have 50 crossings, but one falls on the seam between the last and first sample,
    // where SignChanges does not look.
    EXPECT_NEAR(SignChanges(*clip), 2 * 25 - 1, 1);
}

TEST(Synthesize, NoiseIsTheSameForTheSameSeedAndReachesItsAmplitude)
{
    host::NoiseSpec recipe;
    recipe.seconds = 0.1f;
    recipe.amplitude = 0.3f;
    recipe.seed = 7;
    auto a = host::Synthesize::Noise("skid", recipe);
    auto b = host::Synthesize::Noise("skid", recipe);
    recipe.seed = 8;
    auto c = host::Synthesize::Noise("skid", recipe);
    ASSERT_TRUE(a && b && c);
    // The three-iterator form reads as many samples from the second clip as the first one has, so
    // it relies on equal lengths, given here by equal seconds and rate.
    EXPECT_TRUE(std::equal(a->Samples().begin(), a->Samples().end(), b->Samples().begin()));
    EXPECT_FALSE(std::equal(a->Samples().begin(), a->Samples().end(), c->Samples().begin()));
    // The peak has to reach 0.3, not just stay below it.
    EXPECT_FLOAT_EQ(Peak(*a), 0.3f);
}

TEST(Synthesize, DecayingNoiseFadesAndSmoothedNoiseChangesSlowly)
{
    host::NoiseSpec recipe;
    recipe.seconds = 1.0f;
    recipe.sampleRate = 8000;
    recipe.decaySeconds = 0.1f;
    auto impact = host::Synthesize::Noise("impact", recipe);
    ASSERT_NE(impact, nullptr);
    const auto s = impact->Samples();
    float early = 0.0f;
    float late = 0.0f;
    // 800 samples are 0.1 s at 8 kHz, so this compares the first tenth of the second with the
    // last. A fall to 1/e every 0.1 s would leave about 0.00012 after 0.9 s, well below the 0.001
    // allowed.
    for (std::size_t i = 0; i < 800; ++i)
    {
        early = std::max(early, std::fabs(s[i]));
        late = std::max(late, std::fabs(s[s.size() - 1 - i]));
    }
    EXPECT_LT(late, early * 0.001f);

    // Mean step between neighbouring samples. It grows with amplitude as well as with high
    // frequencies, so it compares two clips fairly only when their other settings match, as they
    // do below.
    auto roughness = [](const host::AudioClip& clip)
    {
        double sum = 0.0;
        const auto x = clip.Samples();
        for (std::size_t i = 1; i < x.size(); ++i)
            sum += std::fabs(x[i] - x[i - 1]);
        return sum / static_cast<double>(x.size());
    };
    host::NoiseSpec white;
    host::NoiseSpec dark;
    dark.smoothing = 0.95f;
    EXPECT_LT(roughness(*host::Synthesize::Noise("wind", dark)),
              roughness(*host::Synthesize::Noise("hiss", white)) * 0.3);
}

TEST(Synthesize, RefusesSpecsOutsideTheirRanges)
{
    auto tone = [](float frequency, float seconds, float amplitude)
    {
        host::ToneSpec recipe;
        recipe.frequency = frequency;
        recipe.seconds = seconds;
        recipe.amplitude = amplitude;
        return recipe;
    };
    // One value is out of range in each recipe. The NaN needs its own case because it compares
    // false with any limit, so a test like "greater than 1" would let it pass.
    for (const host::ToneSpec& recipe :
         {tone(0.0f, 1.0f, 0.5f), tone(20000.0f, 1.0f, 0.5f), tone(440.0f, 0.0f, 0.5f),
          tone(440.0f, 61.0f, 0.5f), tone(440.0f, 1.0f, 1.5f), tone(440.0f, std::nanf(""), 0.5f)})
    {
        // A fresh capture for each recipe, so the count of 1 belongs to that recipe alone.
        host::LogCapture log;
        EXPECT_EQ(host::Synthesize::Tone("bad", recipe), nullptr)
            << recipe.frequency << " Hz " << recipe.seconds << " s";
        EXPECT_EQ(log.Count(host::LogLevel::Error), 1);
    }
    host::NoiseSpec noise;
    noise.smoothing = 1.0f;
    host::LogCapture log;
    EXPECT_EQ(host::Synthesize::Noise("bad", noise), nullptr);
    ASSERT_NE(host::Synthesize::Silence("gap", 0.5f, 8000), nullptr);
    EXPECT_FLOAT_EQ(Peak(*host::Synthesize::Silence("gap", 0.5f, 8000)), 0.0f);
}

} // namespace
