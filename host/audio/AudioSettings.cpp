/*
 * Holds one volume and one mute flag for the whole process; muting leaves the stored volume alone.
 */
#include "host/audio/AudioSettings.h"

#include "host/core/Log.h"
#include "host/core/math/Mathf.h"

namespace host
{
namespace
{
float g_masterVolume = 1.0f;
bool g_muted = false;
} // namespace

void AudioSettings::SetMasterVolume(float volume)
{
    // NaN is the one value unequal to itself; infinities pass this test and go on to the clamp.
    if (volume != volume)
    {
        LogWarning("master volume refused a value that is not a number");
        return;
    }
    g_masterVolume = Mathf::Clamp01(volume);
}

float AudioSettings::MasterVolume()
{
    return g_masterVolume;
}

void AudioSettings::SetMuted(bool muted)
{
    g_muted = muted;
}

bool AudioSettings::Muted()
{
    return g_muted;
}

float AudioSettings::AudibleVolume()
{
    return g_muted ? 0.0f : g_masterVolume;
}

} // namespace host
