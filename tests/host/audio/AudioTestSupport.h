#pragma once
// A world with a null audio device and a listener, and clips of exact lengths, for the audio tests.

#include "host/audio/AudioClip.h"
#include "host/audio/AudioListener.h"
#include "host/audio/AudioSource.h"
#include "host/audio/NullAudioDevice.h"
#include "host/core/World.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace test
{

// A silent clip of the given length at 8 kHz, so the length is exact in whole samples.
inline std::shared_ptr<host::AudioClip> ClipOf(const char* name, float seconds)
{
    return host::AudioClip::Create(name, 1, 8000,
                                   std::vector<float>(static_cast<std::size_t>(seconds * 8000), 0.0f));
}

class AudioWorld : public testing::Test
{
protected:
    AudioWorld()
    {
        world.AddSystem(&device);
        world.CreateObject("listener").AddComponent<host::AudioListener>();
    }
    ~AudioWorld() override { world.RemoveSystem(&device); }

    // A source that does not start by itself.
    host::AudioSource& Source(const char* name, std::shared_ptr<host::AudioClip> clip = nullptr)
    {
        auto& source = world.CreateObject(name).AddComponent<host::AudioSource>();
        source.playOnAwake = false;
        source.clip = std::move(clip);
        return source;
    }

    host::World world;
    host::NullAudioDevice device;
};

} // namespace test
