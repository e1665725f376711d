#pragma once
// SoundClips: every sound of the game made in code at start, nothing recorded or downloaded: the car's
// loops (engine, turbo whine, transmission whine, tire skid, off-road roll, wind, scrape), its
// one-shots (blow-off, suspension bump, hard and soft impact, scratch, crash) and the interface's
// (coin, click, countdown beep, checkpoint). Loops are built to repeat without a seam; all clips are
// mono at 22050 Hz and the same on every run. The clips' names are the member names with a capital
// ("Engine Loop", "Coin"). Main thread only.

#include <memory>
#include <vector>

namespace host
{
class AudioClip;
class World;
}

namespace content
{

struct SoundClips
{
    std::shared_ptr<host::AudioClip> engineLoop;
    std::shared_ptr<host::AudioClip> turboWhine;
    std::shared_ptr<host::AudioClip> blowOff;
    std::shared_ptr<host::AudioClip> transmissionWhine;
    std::shared_ptr<host::AudioClip> tireSkid;
    std::shared_ptr<host::AudioClip> offRoadRoll;
    std::shared_ptr<host::AudioClip> wind;
    std::shared_ptr<host::AudioClip> suspensionBump;
    std::shared_ptr<host::AudioClip> hardImpact;
    std::shared_ptr<host::AudioClip> softImpact;
    std::shared_ptr<host::AudioClip> scrape;
    std::shared_ptr<host::AudioClip> scratch;
    std::shared_ptr<host::AudioClip> coin;
    std::shared_ptr<host::AudioClip> click;
    std::shared_ptr<host::AudioClip> countdownBeep;
    std::shared_ptr<host::AudioClip> crash;
    std::shared_ptr<host::AudioClip> checkpoint;

    std::vector<std::shared_ptr<host::AudioClip>> All() const;
};

inline constexpr int kSoundSampleRate = 22050; // (Hz)
// The engine loop's fundamental at pitch 1 (Hz): the audio code scales pitch from engine rpm with it.
inline constexpr float kEngineLoopHz = 55.0f;

enum class Synthesis
{
    Full,
    // Every clip with its name, rate and length but only zeros for samples, made without computing a
    // single sample: for a device that plays nothing (AudioDevice::IsSilent).
    Silent,
};

SoundClips MakeSoundClips(Synthesis synthesis = Synthesis::Full);
// The shared set, made on first use.
const SoundClips& Sounds();
// The shared set for what the world's audio device needs: the silent set when the device is silent
// or there is none, else the full one. Scene builders use this one.
const SoundClips& Sounds(const host::World& world);

} // namespace content
