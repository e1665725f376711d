#pragma once
// AudioSettings: the process-wide master volume, 0 (silent) to 1 (full), applied by the audio device
// on top of every source and mixer. The game silences it on a failed level and the menu's volume
// slider sets it. Main thread only.

namespace host
{

class AudioSettings
{
public:
    // Clamped to [0, 1]; a value that is not a number is refused with a log line.
    static void SetMasterVolume(float volume);
    static float MasterVolume();

    // The player's mute (a key in a level): silences everything without touching the master volume,
    // so the volume slider and the game's own silencing keep their values underneath.
    static void SetMuted(bool muted);
    static bool Muted();
    // What the device applies: the master volume, or 0 while muted.
    static float AudibleVolume();
};

} // namespace host
