#include "host/audio/AudioSettings.h"

#include "host/core/Log.h"
#include "host/core/math/Mathf.h"

namespace host
{
namespace
{
float g_masterVolume = 1.0f;
}

void AudioSettings::SetMasterVolume(float volume)
{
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

} // namespace host
