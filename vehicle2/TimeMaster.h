#pragma once
// TimeMaster: keeps the number of physics steps per game second constant under slow motion (the
// fixed step follows the time scale) and sets the audio mixer's "MasterPitch" to the time scale so
// sound slows with the game. Survives scene loads unless destroyOnLoad. Main thread only.

#include "host/core/Component.h"

#include <memory>

namespace host
{
class AudioMixer;
}

class TimeMaster : public host::ComponentOf<TimeMaster>
{
public:
    float initialFixedTime = 0.02f;                // (s) the fixed step at time scale 1, taken when created
    std::shared_ptr<host::AudioMixer> masterMixer; // optional
    bool destroyOnLoad = false;

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
};
