#pragma once
// BoostSounds: the boost of the second vehicle family's engines, made in code like the rest of the
// game's sounds (SoundClips.h): a seamless rushing loop while the boost burns ("Boost Loop"), a
// rising whoosh as it lights ("Boost Start") and a falling puff as it goes out ("Boost End"). Mono
// at 22050 Hz, the same on every run. Main thread only.

#include "content/SoundClips.h"

#include <memory>

namespace host
{
class AudioClip;
class World;
} // namespace host

namespace content
{

struct BoostSounds
{
    std::shared_ptr<host::AudioClip> loop, start, end;
};

BoostSounds MakeBoostSounds(Synthesis synthesis = Synthesis::Full);
// The shared set for the world's audio device: silent samples when it plays nothing.
const BoostSounds& Boost(const host::World& world);

} // namespace content
