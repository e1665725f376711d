#pragma once
// AudioListener: the ears of the scene, usually on the main camera. The device hears 3D sounds from
// the first live listener of the world (the one enabled longest ago); without one nothing is audible.
// Live listeners are kept in a list as they are enabled and disabled, so the device finds its
// listener without walking the world each frame. Main thread only.

#include "host/core/Component.h"

namespace host
{

class World;

class AudioListener : public ComponentOf<AudioListener>
{
public:
    // The world's first live listener, or nullptr.
    static const AudioListener* FirstLive(const World& world);

    // Keep the base calls when overriding: they list the listener.
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace host
