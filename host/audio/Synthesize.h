#pragma once
// Synthesize: mono clips made from a formula, for the stand-in sounds of cars and menus (engine hum,
// whines, skid and wind noise, clicks and impacts) until recorded assets exist. Every clip is the
// same on every run: noise comes from the host's seeded random source. Main thread only.

#include "host/audio/AudioClip.h"

#include <cstdint>
#include <memory>
#include <string>

namespace host
{

enum class Waveform
{
    Sine,
    Square,
    Saw,
    Triangle,
};

struct ToneSpec
{
    Waveform waveform = Waveform::Sine;
    float frequency = 440.0f;   // (Hz)
    float endFrequency = 0.0f;  // a glide to this frequency over the clip; 0 keeps frequency (Hz)
    float seconds = 1.0f;       // (s)
    float amplitude = 0.5f;     // peak, 0..1
    int sampleRate = 22050;     // (Hz)
    float fadeSeconds = 0.005f; // linear fade in and out against clicks (s)
    // Rounds the frequency to a whole number of cycles over the clip and drops the fades, so the
    // clip loops without a seam (engine and whine loops). Ignores endFrequency.
    bool loopable = false;
};

struct NoiseSpec
{
    float seconds = 1.0f;   // (s)
    float amplitude = 0.5f; // peak, 0..1
    int sampleRate = 22050; // (Hz)
    std::uint64_t seed = 1;
    float smoothing = 0.0f;    // 0 white; towards 1 darker (one-pole low-pass: rumble, wind)
    float decaySeconds = 0.0f; // 0 steady; else the time for the level to fall to 1/e (impacts) (s)
};

namespace Synthesize
{
// nullptr (logged) for a non-positive or over-60-second length, a frequency outside (0, rate / 2],
// an amplitude outside [0, 1] or a bad sample rate.
std::shared_ptr<AudioClip> Tone(std::string name, const ToneSpec& recipe);
std::shared_ptr<AudioClip> Noise(std::string name, const NoiseSpec& recipe);
std::shared_ptr<AudioClip> Silence(std::string name, float seconds, int sampleRate = 22050);
} // namespace Synthesize

} // namespace host
