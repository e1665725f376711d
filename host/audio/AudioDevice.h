#pragma once
// AudioDevice: the host's sound output, a WorldSystem that runs last in the frame (FrameEnd; see
// World.h). Each frame the base class works out what the listener hears of every live source of the
// world (AudioSource::LastMix: volume, mute, 3D distance from the first live AudioListener, the
// source's mixer and the master volume; the mixer's pitch) and hands the sources to the backend
// (OpenAL in the window, NullAudioDevice headless) with the frame's real time. Sources tell the
// device at once when they start, stop or pause. Not owned by the world: add it with
// world.AddSystem and remove it before it dies. Main thread only.
//
// Silent devices. A device that plays nothing (IsSilent, the null device of headless runs) still
// keeps every source's playback position and state, so the game behaves the same, but whatever only
// shapes the sound itself is skipped: no mixing of samples, and code that synthesizes clips or sound
// streams makes the silent form instead (clips of the right name, rate and length holding zeros) or
// skips a per-frame synthesis step altogether. Every user of audio follows this rule; ask the
// world's device (World::GetSystem<AudioDevice>) once, not per frame.

#include "host/core/WorldSystem.h"

#include <span>
#include <string_view>
#include <vector>

namespace host
{

class AudioClip;
class AudioSource;

class AudioDevice : public WorldSystem
{
public:
    ~AudioDevice() override = default;

    virtual std::string_view BackendName() const = 0;
    // True when nothing is heard from this device at all (see the rule above).
    virtual bool IsSilent() const { return false; }

    // Called by a live source: its main clip started (oneShot false, volumeScale 1) or a one-shot did.
    virtual void OnPlay(AudioSource& source, const AudioClip& clip, float volumeScale, bool oneShot) {}
    virtual void OnStop(AudioSource& source) {}
    virtual void OnPause(AudioSource& source, bool paused) {}

    void FrameEnd(World& world) override;

protected:
    // The world's live sources with their mix worked out, and the frame's real time (s).
    virtual void Render(World& world, std::span<AudioSource* const> sources, float realDeltaSeconds) = 0;

private:
    std::vector<AudioSource*> m_sources; // reused every frame
    bool m_warnedNoListener = false;
};

} // namespace host
