/*
 * Synthesises a whole loop into one buffer of equal bars. For each bar it adds the chord's pad,
 * then walks the steps adding bass, arpeggio and drums; all of them are summed through LoopWriter,
 * and a last pass scales the mix to a fixed peak. The pad and drum voices carry phase or filter
 * state from sample to sample, so samples must be produced in order. Snare and hat draw from one
 * random sequence, so changing the order of hits changes their noise. Step strings must hold at
 * least stepsPerBar characters, as the parser ensures.
 */
#include "content/music/MusicRenderer.h"

#include "host/core/math/Random.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace content
{
namespace
{

constexpr float kTwoPi = 6.28318530718f;
constexpr float kRate = static_cast<float>(kMusicSampleRate);

// Semitones above the tonic for scale degrees 1 to 7.
constexpr std::array<int, 7> kMinor{0, 2, 3, 5, 7, 8, 10};
constexpr std::array<int, 7> kMajor{0, 2, 4, 5, 7, 9, 11};

// Note 69 is 440 Hz and 12 notes double the frequency, so 57 gives 220 Hz.
float NoteHz(int midi) { return 440.0f * std::exp2((static_cast<float>(midi) - 69.0f) / 12.0f); }

// The triad on a scale degree (1..7), as MIDI notes from the key's tonic: root, third, fifth.
std::array<int, 3> Triad(const MusicPattern& p, int degree)
{
    const auto& scale = p.minor ? kMinor : kMajor;
    std::array<int, 3> notes{};
    for (int i = 0; i < 3; ++i)
    {
        // Takes every other scale degree and adds an octave when it runs past the seventh. In
        // minor on root 57, degree 6 uses indices 5, 7 and 9, giving notes 65, 69 and 72.
        const int index = degree - 1 + 2 * i;
        notes[static_cast<std::size_t>(i)] = p.root + scale[static_cast<std::size_t>(index % 7)] + 12 * (index / 7);
    }
    return notes;
}

// A sawtooth with the step at each cycle smoothed (polynomial band-limiting), so high partials do
// not fold back as harsh aliases.
float SmoothSaw(float phase, float dt)
{
    float v = 2.0f * phase - 1.0f;
    // dt is the phase advance per sample, so the correction touches about one sample on each side
    // of the jump. Both sides meet at 0 there, where the plain sawtooth would leap from 1 to -1.
    // dt must be above zero and below one half.
    if (phase < dt)
    {
        const float t = phase / dt;
        v -= t + t - t * t - 1.0f;
    }
    else if (phase > 1.0f - dt)
    {
        const float t = (phase - 1.0f) / dt;
        v -= t * t + t + t + 1.0f;
    }
    return v;
}

// Writes one note into the loop, its start at `start` samples, wrapping its tail round.
class LoopWriter
{
public:
    explicit LoopWriter(std::vector<float>& loop) : m_loop(loop) {}
    // Calls voice once per sample in order, with seconds since the note's start, and adds the
    // result so notes can overlap. The loop must not be empty, because its size is the divisor. In
    // a loop of 88200 samples, a note of 10000 starting at 80000 ends at index 1799.
    template <class Voice> void Write(std::size_t start, std::size_t length, Voice&& voice)
    {
        const std::size_t n = m_loop.size();
        for (std::size_t i = 0; i < length; ++i)
            m_loop[(start + i) % n] += voice(static_cast<float>(i) / kRate);
    }

private:
    std::vector<float>& m_loop;
};

// Attack, hold and release as a smooth gain: every note starts and ends at exactly zero.
float Envelope(float t, float attack, float hold, float release)
{
    if (t < attack)
        return 0.5f - 0.5f * std::cos(3.14159265f * t / attack);
    if (t < attack + hold)
        return 1.0f;
    const float r = (t - attack - hold) / release;
    // The clamp matters because the cosine would rise again past the end of the release.
    return r >= 1.0f ? 0.0f : 0.5f + 0.5f * std::cos(3.14159265f * r);
}

void Pad(LoopWriter& out, const MusicPattern& p, std::size_t start, int degree)
{
    const float bar = p.BarSeconds();
    const float attack = std::min(0.35f, bar * 0.25f), release = 0.7f;
    // Attack and hold together fill the bar exactly, so the release fades under the next chord's
    // attack. At tempo 120 the bar is 2 s: 0.35 s attack, 1.65 s hold, then 0.7 s release.
    const float hold = bar - attack;
    const auto length = static_cast<std::size_t>((attack + hold + release) * kRate);
    const float cutoff = 700.0f + 2600.0f * p.brightness;
    // Coefficient of a one-pole low-pass: the share of the previous output kept per sample.
    // Brightness 0.5 gives a 2000 Hz cutoff and a share of about 0.75.
    const float smoothing = std::exp(-kTwoPi * cutoff / kRate);
    for (int note : Triad(p, degree))
        for (float cents : {-7.0f, 7.0f})
        {
            // Each chord note sounds twice, 7 cents flat and 7 cents sharp; around 220 Hz the pair
            // beats about 1.8 times a second.
            const float hz = NoteHz(note) * std::exp2(cents / 1200.0f);
            const float dt = hz / kRate;
            // Starting phases differ by note and detuning so the voices do not begin in step, yet
            // repeat on every render. Note 57 starts at about 0.74 when flat and 0.88 when sharp.
            float phase = std::fmod(static_cast<float>(note) * 0.137f + cents * 0.01f + 1.0f, 1.0f);
            float low = 0.0f;
            out.Write(start, length, [&](float t) {
                phase += dt;
                phase -= std::floor(phase);
                low = low * smoothing + SmoothSaw(phase, dt) * (1.0f - smoothing);
                return low * Envelope(t, attack, hold, release) * p.padLevel * 0.18f;
            });
        }
}

void Bass(LoopWriter& out, const MusicPattern& p, std::size_t start, float stepSeconds, int midi)
{
    const float hz = NoteHz(midi);
    // The note holds for most of its step, and at least 20 ms. At tempo 100 with 16 steps, a step
    // is 0.15 s and the hold 0.11 s; with attack and release the note lasts 0.166 s, slightly into
    // the next step.
    const float hold = std::max(0.02f, stepSeconds * 0.8f - 0.01f);
    const auto length = static_cast<std::size_t>((0.006f + hold + 0.05f) * kRate);
    out.Write(start, length, [&](float t) {
        const float w = kTwoPi * hz * t;
        const float tone = std::sin(w) + 0.35f * std::sin(2.0f * w) + 0.12f * std::sin(3.0f * w);
        const float pluck = 0.65f + 0.35f * std::exp(-t / 0.09f);
        return tone * pluck * Envelope(t, 0.006f, hold, 0.05f) * p.bassLevel * 0.42f;
    });
}

void Bell(LoopWriter& out, const MusicPattern& p, std::size_t start, int midi)
{
    const float hz = NoteHz(midi);
    // Darker patterns ring longer: the decay runs from 0.22 s at brightness 1 to 0.42 s at 0. The
    // note is cut after five decays, when under 1% is left, and the fade below removes that
    // remainder without a click.
    const float decay = 0.22f + 0.2f * (1.0f - p.brightness);
    const auto length = static_cast<std::size_t>(decay * 5.0f * kRate);
    out.Write(start, length, [&](float t) {
        const float w = kTwoPi * hz * t;
        const float tone = std::sin(w) + 0.25f * p.brightness * std::sin(2.0f * w) * std::exp(-t / 0.08f) +
                           0.1f * std::sin(3.0f * w) * std::exp(-t / 0.05f);
        const float fadeOut = std::min(1.0f, (decay * 5.0f - t) / 0.02f); // reaches zero at the note's end
        return tone * std::exp(-t / decay) * std::min(1.0f, t / 0.003f) * fadeOut * p.arpLevel * 0.5f;
    });
}

// Drum hits at `start`: kind 'k' kick, 's' snare, 'h' hat; soft hits at half level.
void Drum(LoopWriter& out, const MusicPattern& p, std::size_t start, char kind, float level, host::Random& random)
{
    const float gain = level * p.drumLevel;
    if (kind == 'k')
    {
        const float seconds = 0.42f;
        float phase = 0.0f;
        out.Write(start, static_cast<std::size_t>(seconds * kRate), [&](float t) {
            const float hz = 45.0f + 75.0f * std::exp(-t / 0.035f);
            // The pitch drops from 120 Hz towards 45 Hz, so phase is accumulated per sample;
            // multiplying the current frequency by t would give a different sweep.
            phase += kTwoPi * hz / kRate;
            const float tail = std::min(1.0f, (seconds - t) / 0.03f);
            return std::sin(phase) * std::exp(-t / 0.16f) * std::min(1.0f, t / 0.002f) * tail * gain * 0.9f;
        });
    }
    else if (kind == 's')
    {
        const float seconds = 0.3f;
        float low = 0.0f, lower = 0.0f;
        out.Write(start, static_cast<std::size_t>(seconds * kRate), [&](float t) {
            const float white = random.Range(-1.0f, 1.0f);
            low = low * 0.55f + white * 0.45f;
            // Both low-passes follow the same noise at different speeds, so their difference keeps
            // a middle band. The sine adds the drum's pitched body.
            lower = lower * 0.93f + white * 0.07f;
            const float body = std::sin(kTwoPi * 185.0f * t) * std::exp(-t / 0.05f);
            const float tail = std::min(1.0f, (seconds - t) / 0.03f);
            return ((low - lower) * std::exp(-t / 0.09f) * 0.8f + body * 0.5f) * std::min(1.0f, t / 0.001f) * tail * gain * 0.55f;
        });
    }
    else
    {
        const float seconds = 0.12f;
        float low = 0.0f;
        out.Write(start, static_cast<std::size_t>(seconds * kRate), [&](float t) {
            const float white = random.Range(-1.0f, 1.0f);
            low = low * 0.35f + white * 0.65f;
            const float tail = std::min(1.0f, (seconds - t) / 0.02f);
            // Subtracting the smoothed noise from the raw noise leaves its high part.
            return (white - low) * std::exp(-t / 0.028f) * std::min(1.0f, t / 0.0008f) * tail * gain * 0.35f;
        });
    }
}

} // namespace

std::vector<float> RenderMusicLoop(const MusicPattern& p)
{
    // Bars are rounded to whole samples so that all have the same length: at tempo 130, 81415.4
    // becomes 81415.
    const auto barSamples = static_cast<std::size_t>(std::lround(p.BarSeconds() * kRate));
    std::vector<float> loop(barSamples * p.chords.size(), 0.0f);
    // Without chords there is nothing to render, and LoopWriter could not wrap in an empty buffer.
    if (loop.empty())
        return loop;
    LoopWriter out(loop);
    // The seed depends on nothing but the number of chords, which keeps the noise repeatable.
    host::Random random(0x5eed0000u + static_cast<std::uint32_t>(p.chords.size()));
    const float stepSeconds = p.BarSeconds() / static_cast<float>(p.stepsPerBar);
    for (std::size_t bar = 0; bar < p.chords.size(); ++bar)
    {
        const std::size_t barStart = bar * barSamples;
        const int degree = p.chords[bar];
        const std::array<int, 3> triad = Triad(p, degree);
        Pad(out, p, barStart, degree);
        for (int step = 0; step < p.stepsPerBar; ++step)
        {
            // Multiplying before dividing keeps each step within one sample of its true place.
            // With 81415 samples and 16 steps, step 3 starts at 15265; dividing first would give
            // 15264.
            const std::size_t at = barStart + barSamples * static_cast<std::size_t>(step) / static_cast<std::size_t>(p.stepsPerBar);
            const auto s = static_cast<std::size_t>(step);
            if (p.bass[s] != '.')
            {
                // An octave below the chord, folded down again so the bass stays under the key's tonic.
                int note = triad[p.bass[s] == 'o' ? 2 : 0] - 12;
                // With root 57 in minor, degree 1 gives 45 and stays, while degree 6 gives 53,
                // above the limit of 52, and drops to 41.
                if (note > p.root - 5)
                    note -= 12;
                Bass(out, p, at, stepSeconds, note);
            }
            if (p.arp[s] != '.')
            {
                const int tone = p.arp[s] - '0';
                // The arpeggio sits an octave above the pad: on a chord rooted at 57, '0' plays 69
                // and '3' plays 81.
                Bell(out, p, at, (tone == 3 ? triad[0] + 12 : triad[static_cast<std::size_t>(tone)]) + 12);
            }
            for (auto [pattern, kind] : {std::pair{&p.kick, 'k'}, {&p.snare, 's'}, {&p.hat, 'h'}})
                if ((*pattern)[s] != '.')
                    Drum(out, p, at, kind, (*pattern)[s] == 'g' ? 0.5f : 1.0f, random);
        }
    }
    // Scaling waits until all notes are summed, since wrapped tails can raise samples written
    // earlier. It also means the pattern's levels set the balance between voices, not the final
    // loudness. A silent loop is left at zero, avoiding a division by zero.
    float peak = 0.0f;
    for (float v : loop)
        peak = std::max(peak, std::fabs(v));
    if (peak > 0.0f)
    {
        const float gain = 0.708f / peak; // -3 dBFS
        for (float& v : loop)
            v *= gain;
    }
    return loop;
}

} // namespace content
