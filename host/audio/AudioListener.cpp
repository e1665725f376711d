/*
 * Keeps one process-wide list of enabled listeners, in the order they were enabled, and answers
 * lookups for a single world from it.
 */
#include "host/audio/AudioListener.h"

#include <algorithm>
#include <vector>

namespace host
{
namespace
{
std::vector<AudioListener*>& LiveListeners()
{
    static std::vector<AudioListener*> live;
    return live;
}
} // namespace

const AudioListener* AudioListener::FirstLive(const World& world)
{
    // The list mixes worlds, so each entry's world is compared by address.
    for (const AudioListener* listener : LiveListeners())
        if (&listener->GetWorld() == &world)
            return listener;
    return nullptr;
}

void AudioListener::OnEnable()
{
    LiveListeners().push_back(this);
}

void AudioListener::OnDisable()
{
    std::erase(LiveListeners(), this);
}

} // namespace host
