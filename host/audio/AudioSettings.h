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
};

} // namespace host
