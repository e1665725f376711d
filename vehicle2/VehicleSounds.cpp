// VehicleSounds: synthesised one-shots.
#include "vehicle2/VehicleSounds.h"

#include "host/audio/Synthesize.h"

namespace
{
// The amplitude is fixed at 0.8, so clips differ only by length, smoothing, decay and seed.
std::shared_ptr<host::AudioClip> Thud(const char* name, float seconds, float smoothing, float decay,
                                      std::uint64_t seed)
{
    host::NoiseSpec n;
    n.seconds = seconds;
    n.amplitude = 0.8f;
    n.smoothing = smoothing;
    n.decaySeconds = decay;
    n.seed = seed;
    return host::Synthesize::Noise(name, n);
}
} // namespace

// The first call synthesises every clip; later calls return the same object without building
// anything.
const VehicleSounds& VehicleSounds::Shared()
{
    static const VehicleSounds sounds = []
    {
        VehicleSounds s;
        // Each variant has its own seed, so the two hits are not the same noise at different
        // lengths.
        s.tireHits = {Thud("tire hit 1", 0.25f, 0.9f, 0.06f, 11), Thud("tire hit 2", 0.3f, 0.92f, 0.08f, 12)};
        s.rimHit = Thud("rim hit", 0.35f, 0.4f, 0.1f, 13);
        s.crashes = {Thud("crash 1", 0.8f, 0.6f, 0.25f, 21), Thud("crash 2", 1.0f, 0.5f, 0.3f, 22)};
        // Decay is half the length here (0.6 of 1.2 s), against about a quarter for the first tire
        // hit (0.06 of 0.25 s).
        s.tireAir = Thud("tire air", 1.2f, 0.1f, 0.6f, 31);
        // The pop is a tone, not noise: its pitch falls from 180 to 40 within 0.15 s.
        host::ToneSpec pop;
        pop.waveform = host::Waveform::Square;
        pop.frequency = 180.0f;
        pop.endFrequency = 40.0f;
        pop.seconds = 0.15f;
        s.tirePop = host::Synthesize::Tone("tire pop", pop);
        return s;
    }();
    return sounds;
}
