/*
 * Builds each sound as a buffer of mono float samples computed from a formula in time. Render
 * evaluates the formula sample by sample, Seamless folds the tail of noisy loops back over their
 * start, and Clip wraps the finished buffer as an audio clip. MakeSoundClips runs these steps for
 * the whole set with fixed noise seeds, so no sound depends on another. The two Sounds functions
 * keep one full and one silent set in function-local statics, built when first asked for.
 */
#include "content/SoundClips.h"

#include "host/audio/AudioClip.h"
#include "host/audio/AudioDevice.h"
#include "host/core/World.h"
#include "host/core/math/Mathf.h"
#include "host/core/math/Random.h"

#include <cmath>
#include <string>

namespace content
{
namespace
{

constexpr float kTwoPi = 6.28318530718f;

// Samples of `seconds` from fn(t) with t in seconds; clamped to [-1, 1]. Silent: as many zeros, and
// fn is never called.
template <class Fn> std::vector<float> Render(bool silent, float seconds, Fn&& fn)
{
    // The cast drops a fraction of a sample: 0.03 s gives 661.5, so 661 samples.
    const auto n = static_cast<std::size_t>(seconds * kSoundSampleRate);
    std::vector<float> samples(n);
    // Calls fn once per sample in rising time order, which the formulas holding a Noise rely on
    // because that generator moves on with each call.
    for (std::size_t i = 0; i < n && !silent; ++i)
        samples[i] = host::Mathf::Clamp(fn(static_cast<float>(i) / kSoundSampleRate), -1.0f, 1.0f);
    return samples;
}

// A frequency rounded so a loop of `seconds` holds whole cycles: the loop point then has no click.
float WholeCycles(float hz, float seconds)
{
    // At least half a cycle must fit in the loop, or the result rounds to 0 Hz. For example, 11 Hz
    // over 1.2 s is 13.2 cycles, which becomes 13 cycles, or about 10.83 Hz.
    return std::round(hz * seconds) / seconds;
}

// Makes noise loop: the last `fade` seconds are blended into the first ones, then cut off.
std::vector<float> Seamless(std::vector<float> samples, float fade)
{
    const auto f = static_cast<std::size_t>(fade * kSoundSampleRate);
    // The faded head and the tail must not overlap, so a buffer of two fades or less comes back
    // unchanged and uncut.
    if (f == 0 || samples.size() <= 2 * f)
        return samples;
    const std::size_t body = samples.size() - f;
    for (std::size_t i = 0; i < f; ++i)
    {
        // The weight starts at 0, so the new first sample is exactly samples[body], the one that
        // followed the last sample kept. Playback therefore runs on smoothly over the loop point,
        // then drifts back to the original head as w nears 1.
        const float w = static_cast<float>(i) / static_cast<float>(f);
        samples[i] = samples[i] * w + samples[body + i] * (1.0f - w);
    }
    // The result is shorter by the fade: 1.3 s with a 0.1 s fade loops every 1.2 s. Tones mixed
    // into such a clip must be fitted to that shorter length, so that head and tail are in phase
    // while they blend.
    samples.resize(body);
    return samples;
}

// Coloured noise: a one-pole low-pass of white noise; smoothing towards 1 is darker.
class Noise
{
public:
    Noise(std::uint64_t seed, float smoothing) : m_random(seed), m_smoothing(smoothing) {}
    float Next()
    {
        // The two weights add up to 1, so the state stays within -1 to 1 for a smoothing from 0 to
        // 1. Heavier smoothing also shrinks the swing, which is why the darker sounds below use
        // gains above 1. A smoothing of 0 passes the white noise through unchanged.
        m_state = m_state * m_smoothing + m_random.Range(-1.0f, 1.0f) * (1.0f - m_smoothing);
        return m_state;
    }

private:
    host::Random m_random;
    float m_smoothing;
    float m_state = 0.0f;
};

// Multiplies a linear rise by an exponential fall that already starts at t = 0. decay is a time
// constant in seconds and must not be zero: with a decay of 0.12, the level at 0.12 s is about
// 0.37. An attack of 0 starts at full level and skips the division.
float Envelope(float t, float attack, float decay)
{
    const float rise = attack > 0.0f ? host::Mathf::Clamp01(t / attack) : 1.0f;
    return rise * std::exp(-t / decay);
}

std::shared_ptr<host::AudioClip> Clip(const char* name, std::vector<float> samples)
{
    return host::AudioClip::Create(name, 1, kSoundSampleRate, std::move(samples));
}

} // namespace

// Shares ownership of the clips with the set. The list is written by hand, so a new member has to
// be added here as well.
std::vector<std::shared_ptr<host::AudioClip>> SoundClips::All() const
{
    return {engineLoop, turboWhine,  blowOff,       transmissionWhine,
            tireSkid,   offRoadRoll, wind,          suspensionBump,
            hardImpact, softImpact,  scrape,        scratch,
            coin,       click,       countdownBeep, crash,
            checkpoint};
}

// The formulas capture locals by reference, which works because Render finishes with them before
// the enclosing block ends. Each Noise has its own seed and scope, so altering one sound leaves
// the samples of the others as they were.
SoundClips MakeSoundClips(Synthesis synthesis)
{
    const bool silent = synthesis == Synthesis::Silent;
    SoundClips s;
    {
        // Engine: a fundamental with falling harmonics and a firing-pulse edge, one second long.
        const float f = WholeCycles(kEngineLoopHz, 1.0f);
        s.engineLoop = Clip("Engine Loop",
                            Render(silent, 1.0f,
                                   [&](float t)
                                   {
                                       // The overtones are whole multiples of f, so they close at
                                       // the loop point together with the fundamental. The
                                       // amplitudes add up to 0.93, which keeps the sum clear of
                                       // the clamp.
                                       const float p = kTwoPi * f * t;
                                       return 0.42f * std::sin(p) + 0.22f * std::sin(2.0f * p) +
                                              0.14f * std::sin(3.0f * p + 0.5f) + 0.09f * std::sin(4.0f * p) +
                                              0.06f * std::sin(6.0f * p + 1.1f);
                                   }));
    }
    {
        const float f = WholeCycles(2400.0f, 1.0f);
        const float wobble = WholeCycles(7.0f, 1.0f);
        s.turboWhine =
            Clip("Turbo Whine",
                 Render(silent, 1.0f,
                        [&](float t)
                        {
                            // The inner sine sways the phase by up to 0.8 radians, moving the
                            // pitch about 5.6 Hz (0.8 times 7) either way. Carrier and wobble both
                            // fit whole cycles into the second, so the swayed tone still loops.
                            return 0.25f * std::sin(kTwoPi * f * t + 0.8f * std::sin(kTwoPi * wobble * t)) +
                                   0.08f * std::sin(kTwoPi * 2.0f * f * t);
                        }));
    }
    {
        Noise n(21, 0.35f);
        s.blowOff = Clip("Blow Off",
                         Render(silent, 0.6f, [&](float t) { return 0.7f * n.Next() * Envelope(t, 0.01f, 0.16f); }));
    }
    {
        const float f = WholeCycles(740.0f, 1.0f);
        s.transmissionWhine =
            Clip("Transmission Whine", Render(silent, 1.0f,
                                              [&](float t)
                                              {
                                                  const float p = kTwoPi * f * t;
                                                  return 0.22f * std::sin(p) + 0.07f * std::sin(3.0f * p);
                                              }));
    }
    {
        Noise n(31, 0.6f);
        // Fitted to 1.2 s, the length left after Seamless cuts 0.1 s from the 1.3 s rendered.
        // Change the three lengths together.
        const float squeal = WholeCycles(980.0f, 1.2f);
        const float flutter = WholeCycles(11.0f, 1.2f);
        s.tireSkid =
            Clip("Tire Skid", Seamless(Render(silent, 1.3f,
                                              [&](float t)
                                              {
                                                  // The flutter swings the squeal's factor between 0.2
                                                  // and 1.0, so the tone pulses but never drops out
                                                  // under the noise.
                                                  return 0.35f * n.Next() +
                                                         0.3f * std::sin(kTwoPi * squeal * t) *
                                                             (0.6f + 0.4f * std::sin(kTwoPi * flutter * t));
                                              }),
                                       0.1f));
    }
    {
        Noise n(41, 0.93f);
        Noise grit(42, 0.2f);
        // Plays for 1.3 s once the fade is cut. The strongly smoothed noise needs the large gain
        // to be heard, while the brighter grit stays faint on top.
        s.offRoadRoll =
            Clip("Off Road Roll",
                 Seamless(Render(silent, 1.6f, [&](float) { return 2.2f * n.Next() + 0.08f * grit.Next(); }), 0.3f));
    }
    {
        Noise n(51, 0.97f);
        s.wind = Clip("Wind", Seamless(Render(silent, 2.3f, [&](float) { return 3.5f * n.Next(); }), 0.3f));
    }
    {
        s.suspensionBump =
            Clip("Suspension Bump", Render(silent, 0.3f,
                                           [&](float t) {
                                               // The pitch heard is the slope of the phase, 90 -
                                               // 160t, not the bracket itself: it slides from 90 Hz
                                               // down to 42 Hz at 0.3 s.
                                               return 0.8f * std::sin(kTwoPi * (90.0f - 80.0f * t) * t) *
                                                      Envelope(t, 0.004f, 0.06f);
                                           }));
    }
    {
        Noise n(61, 0.5f);
        s.hardImpact =
            Clip("Hard Impact", Render(silent, 0.7f,
                                       [&](float t) {
                                           // Noise and thump can add up to 1.2 before the
                                           // envelope, so Render's clamp may flatten the loudest
                                           // peaks.
                                           return (0.6f * n.Next() + 0.6f * std::sin(kTwoPi * 55.0f * t)) *
                                                  Envelope(t, 0.002f, 0.12f);
                                       }));
    }
    {
        Noise n(71, 0.85f);
        s.softImpact = Clip("Soft Impact", Render(silent, 0.35f, [&](float t)
                                                  { return 1.6f * n.Next() * Envelope(t, 0.005f, 0.07f); }));
    }
    {
        Noise n(81, 0.15f);
        // Fitted to the 1.0 s that remains of the 1.1 s rendered.
        const float chatter = WholeCycles(37.0f, 1.0f);
        s.scrape = Clip(
            "Scrape",
            Seamless(Render(silent, 1.1f, [&](float t)
                            { return 0.4f * n.Next() * (0.7f + 0.3f * std::sin(kTwoPi * chatter * t)); }),
                     0.1f));
    }
    {
        Noise n(91, 0.05f);
        s.scratch = Clip("Scratch", Render(silent, 0.4f,
                                           [&](float t) {
                                               // The last factor runs from 0 to 1 and cuts the
                                               // noise into 23 bursts a second. As a one-shot, the
                                               // clip needs no whole number of them.
                                               return 0.5f * n.Next() * Envelope(t, 0.01f, 0.12f) *
                                                      (0.5f + 0.5f * std::sin(kTwoPi * 23.0f * t));
                                           }));
    }
    s.coin = Clip("Coin", Render(silent, 0.35f,
                                 [&](float t)
                                 {
                                     const float f =
                                         t < 0.08f ? 988.0f : 1319.0f; // B5 then E6, the classic pickup
                                     // Taking just the sign of the sine makes a square wave; the
                                     // two gains hold its peak to 0.225.
                                     return 0.45f * (std::sin(kTwoPi * f * t) > 0.0f ? 1.0f : -1.0f) * 0.5f *
                                            Envelope(t, 0.002f, 0.12f);
                                 }));
    s.click =
        Clip("Click", Render(silent, 0.03f, [&](float t)
                             { return 0.6f * std::sin(kTwoPi * 2000.0f * t) * Envelope(t, 0.0f, 0.004f); }));
    s.countdownBeep = Clip("Countdown Beep", Render(silent, 0.18f,
                                                    [&](float t)
                                                    {
                                                        // A ramp of 5 ms in and 10 ms out brings both ends
                                                        // to zero, so the steady tone starts and stops
                                                        // without a click. The 0.18 here must match the
                                                        // rendered length.
                                                        const float edge =
                                                            host::Mathf::Clamp01(t / 0.005f) *
                                                            host::Mathf::Clamp01((0.18f - t) / 0.01f);
                                                        return 0.45f * std::sin(kTwoPi * 880.0f * t) * edge;
                                                    }));
    {
        Noise n(101, 0.7f);
        Noise crackle(102, 0.0f);
        s.crash =
            Clip("Crash", Render(silent, 1.4f,
                                 [&](float t)
                                 {
                                     // The crackle fades under its own decay as well as the shared
                                     // envelope, about 0.21 s combined, so it dies away before the
                                     // rumble and the 48 Hz tone.
                                     return (1.2f * n.Next() + 0.3f * crackle.Next() * std::exp(-t / 0.5f) +
                                             0.5f * std::sin(kTwoPi * 48.0f * t)) *
                                            Envelope(t, 0.003f, 0.35f);
                                 }));
    }
    s.checkpoint = Clip("Checkpoint",
                        Render(silent, 0.45f,
                               [&](float t)
                               {
                                   const float f = t < 0.12f ? 660.0f : (t < 0.24f ? 880.0f : 1320.0f);
                                   // Restarts the envelope every 0.12 s, so each of the three
                                   // notes is struck afresh.
                                   const float local = std::fmod(t, 0.12f);
                                   // From 0.36 s the 1320 Hz note is struck once more as a short
                                   // echo under a second decay: at 0.40 s the two envelopes
                                   // multiply to about 0.29.
                                   return 0.35f * std::sin(kTwoPi * f * t) * Envelope(local, 0.003f, 0.09f) *
                                          (t < 0.36f ? 1.0f : Envelope(t - 0.36f, 0.0f, 0.05f));
                               }));
    return s;
}

const SoundClips& Sounds()
{
    // The first call pays for synthesising the whole set; the reference stays valid until the
    // program's statics are destroyed.
    static const SoundClips clips = MakeSoundClips();
    return clips;
}

const SoundClips& Sounds(const host::World& world)
{
    const host::AudioDevice* device = world.GetSystem<host::AudioDevice>();
    if (device != nullptr && !device->IsSilent())
        return Sounds();
    // Separate from the full set, so a run without sound never synthesises it through this
    // function. The choice is made anew on each call from the world passed in.
    static const SoundClips silent = MakeSoundClips(Synthesis::Silent);
    return silent;
}

} // namespace content
