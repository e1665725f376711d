#pragma once
// VehicleNitro: an extra push along a car's forward axis on a key (N, through the input rig): in
// Acceleration mode `value` m/s² every physics step while the key is held, in Impulse mode one
// change of velocity of `value` m/s per press; never at or above maxVelocity m/s. On the car's root
// next to its Rigidbody. Not on the game's level cars (their speed plans assume the boost they
// have). Main thread only.

#include "host/core/Component.h"
#include "host/core/Handle.h"

#include <cstdint>

namespace host
{
class Rigidbody;
}

class VehicleNitro : public host::ComponentOf<VehicleNitro>
{
public:
    enum class Mode : std::int32_t
    {
        Acceleration = 0,
        Impulse = 1,
    };
    Mode mode = Mode::Acceleration;
    float value = 10.0f;       // (m/s² or m/s)
    float maxVelocity = 50.0f; // (m/s)
    int key = 110;             // N

    void OnEnable() override;
    void Update() override;
    void FixedUpdate() override;

private:
    host::Handle<host::Rigidbody> m_body;
};
