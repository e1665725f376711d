/*
 * Computes mono clips sample by sample from a recipe. Tone, Noise and Silence first check their
 * input through CheckCommon, which logs the reason for a refusal, and then turn the length into a
 * whole number of frames with FrameCount. Tone runs a phase through Shape and Fade; Noise filters
 * random values and scales the result to the wanted peak. The finished samples are handed to
 * AudioClip::Create.
 */
#include "host/audio/Synthesize.h"

#include "host/core/Log.h"
#include "host/core/math/Mathf.h"
#include "host/core/math/Random.h"

#include <algorithm>
#include <cmath>

namespace host::Synthesize
{
namespace
{

constexpr float kMaxSeconds = 60.0f;

// The comparisons on length and amplitude are written so that NaN fails them. The 60 s limit also
// bounds the memory a clip can take.
bool CheckCommon(const std::string& name, float seconds, float amplitude, int sampleRate)
{
    if (!(seconds > 0.0f) || seconds > kMaxSeconds)
    {
        LogError("synthesized clip '" + name + "': length must be in (0, 60] s");
        return false;
    }
    if (!(amplitude >= 0.0f && amplitude <= 1.0f))
    {
        LogError("synthesized clip '" + name + "': amplitude must be in [0, 1]");
        return false;
    }
    if (sampleRate < AudioClip::kMinSampleRate || sampleRate > AudioClip::kMaxSampleRate)
    {
        LogError("synthesized clip '" + name + "': sample rate " + std::to_string(sampleRate) +
                 " Hz is not usable");
        return false;
    }
    return true;
}

// Rounds to the nearest frame and gives at least one, so a very short clip is not empty: 0.00001 s
// at 22050 Hz is 0.22 frames and becomes 1.
int FrameCount(float seconds, int sampleRate)
{
    return std::max(1, static_cast<int>(std::lround(static_cast<double>(seconds) * sampleRate)));
}

// One cycle of the waveform at phase in [0, 1).
float Shape(Waveform waveform, double phase)
{
    switch (waveform)
    {
    case Waveform::Sine:
        return static_cast<float>(std::sin(phase * 2.0 * 3.14159265358979323846));
    case Waveform::Square:
        return phase < 0.5 ? 1.0f : -1.0f;
    case Waveform::Saw:
        return static_cast<float>(2.0 * phase - 1.0);
    case Waveform::Triangle:
        // Rises from -1 at phase 0 to 1 at phase 0.5, then falls back towards -1; phase 0.25 gives
        // 0.
        return static_cast<float>(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase);
    }
    return 0.0f;
}

float Fade(int frame, int frames, int fadeFrames)
{
    if (fadeFrames <= 0)
        return 1.0f;
    // The distance to the nearer end drives both fades. With 110 fade frames, frame 0 gives 0,
    // frame 55 gives 0.5, and the last frame gives 0 again.
    const int fromEdge = std::min(frame, frames - 1 - frame);
    return fromEdge >= fadeFrames ? 1.0f : static_cast<float>(fromEdge) / static_cast<float>(fadeFrames);
}

} // namespace

std::shared_ptr<AudioClip> Tone(std::string name, const ToneSpec& recipe)
{
    if (!CheckCommon(name, recipe.seconds, recipe.amplitude, recipe.sampleRate))
        return nullptr;
    const float nyquist = static_cast<float>(recipe.sampleRate) * 0.5f;
    // Without a glide the end equals the start, so the range check below serves both cases.
    const float end = recipe.endFrequency > 0.0f && !recipe.loopable ? recipe.endFrequency : recipe.frequency;
    if (!(recipe.frequency > 0.0f && recipe.frequency <= nyquist && end <= nyquist))
    {
        LogError("synthesized clip '" + name + "': frequency must be in (0, " + std::to_string(nyquist) +
                 "] Hz");
        return nullptr;
    }
    const int frames = FrameCount(recipe.seconds, recipe.sampleRate);
    // Uses the rounded frame count, not the requested length, because a loop repeats after whole
    // frames.
    const double clipSeconds = static_cast<double>(frames) / recipe.sampleRate;
    double start = recipe.frequency;
    // 444 Hz over 0.1 s is 44.4 cycles, rounded to 44, which makes 440 Hz. The minimum of one
    // cycle keeps a very low frequency from rounding to 0.
    if (recipe.loopable)
        start = std::max(1.0, std::round(start * clipSeconds)) / clipSeconds;
    // Limiting each fade to half the clip keeps the two from overlapping.
    const int fadeFrames =
        recipe.loopable ? 0 : std::min(frames / 2, FrameCount(recipe.fadeSeconds, recipe.sampleRate));

    std::vector<float> samples(static_cast<std::size_t>(frames));
    double phase = 0.0;
    for (int i = 0; i < frames; ++i)
    {
        // Runs from 0 on the first frame to 1 on the last; the test avoids dividing by zero for a
        // single frame.
        const double t = frames > 1 ? static_cast<double>(i) / (frames - 1) : 0.0;
        const double frequency = recipe.loopable ? start : start + (end - start) * t;
        samples[static_cast<std::size_t>(i)] =
            recipe.amplitude * Shape(recipe.waveform, phase) * Fade(i, frames, fadeFrames);
        // Adding up the phase keeps the wave continuous while the frequency changes. Dropping the
        // whole cycles keeps it in [0, 1), the range Shape expects.
        phase += frequency / recipe.sampleRate;
        phase -= std::floor(phase);
    }
    return AudioClip::Create(std::move(name), 1, recipe.sampleRate, std::move(samples));
}

std::shared_ptr<AudioClip> Noise(std::string name, const NoiseSpec& recipe)
{
    if (!CheckCommon(name, recipe.seconds, recipe.amplitude, recipe.sampleRate))
        return nullptr;
    // At a smoothing of 1 the filter would take in no noise and stay at 0.
    if (!(recipe.smoothing >= 0.0f && recipe.smoothing < 1.0f) || recipe.decaySeconds < 0.0f)
    {
        LogError("synthesized clip '" + name + "': smoothing must be in [0, 1) and decay not negative");
        return nullptr;
    }
    const int frames = FrameCount(recipe.seconds, recipe.sampleRate);
    std::vector<float> samples(static_cast<std::size_t>(frames));
    Random random(recipe.seed);
    // Low-passed noise loses level; scale it back so amplitude stays the peak the caller asked for.
    float filtered = 0.0f;
    float peak = 0.0f;
    for (int i = 0; i < frames; ++i)
    {
        const float white = random.Range(-1.0f, 1.0f);
        // Each output keeps a share of the last one: with smoothing 0.9, a white value of 1 after
        // silence gives 0.1.
        filtered = recipe.smoothing * filtered + (1.0f - recipe.smoothing) * white;
        float level = 1.0f;
        if (recipe.decaySeconds > 0.0f)
            level =
                std::exp(-static_cast<float>(i) / (recipe.decaySeconds * static_cast<float>(recipe.sampleRate)));
        samples[static_cast<std::size_t>(i)] = filtered * level;
        // Measured after the decay, so the scaling below fits the clip as it will sound. A peak of
        // 0.25 with amplitude 0.5 gives a gain of 2.
        peak = std::max(peak, std::fabs(samples[static_cast<std::size_t>(i)]));
    }
    const float gain = peak > 0.0f ? recipe.amplitude / peak : 0.0f;
    for (float& s : samples)
        s *= gain;
    return AudioClip::Create(std::move(name), 1, recipe.sampleRate, std::move(samples));
}

std::shared_ptr<AudioClip> Silence(std::string name, float seconds, int sampleRate)
{
    // The amplitude of 0 always passes; only the length and the sample rate can be refused here.
    if (!CheckCommon(name, seconds, 0.0f, sampleRate))
        return nullptr;
    return AudioClip::Create(
        std::move(name), 1, sampleRate,
        std::vector<float>(static_cast<std::size_t>(FrameCount(seconds, sampleRate)), 0.0f));
}

} // namespace host::Synthesize
