#pragma once
// AudioListener: the ears of the scene, usually on the main camera. The device hears 3D sounds from
// the first live listener of the world; without one nothing is audible. Main thread only.

#include "host/core/Component.h"

namespace host
{

class AudioListener : public ComponentOf<AudioListener>
{
};

} // namespace host
