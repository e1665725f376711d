#pragma once
// SprayAim: fans the particles of an effect on its object out into a spray. The host's effects emit
// straight along their object's forward axis; this turns the object by a random few degrees about
// its aim every frame the effect emits in (playing at a rate above 0), before it emits; while it
// only plays out its live particles the object stays as it is. The aim is the local rotation the
// object had at start, or the one last given to it from outside (crash sparks are re-aimed at each
// contact).
// It also puts the effect to sleep while there is nothing to show (no live particles, and stopped or
// at a rate of 0): the effect and the aim are switched off, so neither costs a frame. Whoever starts
// the effect or gives it a rate wakes it first (WakeEffect).
// Main thread only; allocates nothing.

#include "host/core/Component.h"
#include "host/core/math/Quaternion.h"
#include "host/core/math/Random.h"

namespace host
{
class ParticleEffect;
}

class SprayAim : public host::ComponentOf<SprayAim>
{
public:
    float spreadDegrees = 20.0f; // largest turn off the aim about each cross axis

    void Start() override;
    void Update() override;

private:
    host::ParticleEffect* m_effect = nullptr; // on the same object, found at start
    host::Quaternion m_aim = host::Quaternion::Identity();
    host::Quaternion m_given = host::Quaternion::Identity(); // what this component last set
    host::Random m_random{7}; // its own sequence: the game's shared one stays as it was
};

// Switches a sleeping effect (and the aim beside it) back on; a no-op on an awake one.
void WakeEffect(host::ParticleEffect& effect);
