#pragma once
// PlayClipAtPoint: a fire-and-forget sound at a place in the world (a crash, a coin), played by a
// temporary object named "One shot audio" that is destroyed once the clip is over: after clip length
// divided by pitch, on game time. Works with any audio device; the source is fully 3D unless
// spatialBlend says otherwise. Returns the temporary object (valid until it is destroyed), or nullptr
// without a clip. Main thread only.

#include "host/core/math/Vector3.h"

#include <memory>

namespace host
{

class AudioClip;
class AudioSource;
class GameObject;
class World;

struct OneShotSettings
{
    float volume = 1.0f;       // 0..1
    float pitch = 1.0f;        // playback-rate multiplier (> 0)
    float spatialBlend = 1.0f; // 0 flat 2D, 1 fully 3D
};

GameObject* PlayClipAtPoint(World& world, std::shared_ptr<AudioClip> clip, Vector3 position,
                            const OneShotSettings& settings = {});

} // namespace host
