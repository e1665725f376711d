#pragma once
// TireParticleEmitter: the smoke or dust that tires throw up on one kind of ground, shared by every
// car. It drives the host ParticleEffect on its own object, which it keeps stopped: particles come
// only from EmitParticle, at emissionRate per second of game time whatever the frame rate (the
// fractional remainder is dropped at each emission). Main thread only. Units: metres, seconds.

#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/math/Color.h"
#include "host/core/math/Vector3.h"
#include "host/render/EmitParams.h"

#include <cstdint>

namespace host
{
class ParticleEffect;
}

namespace Kestrel
{

class TireParticleEmitter : public host::ComponentOf<TireParticleEmitter>
{
public:
    enum class Mode : std::int32_t
    {
        PressureAndSkid = 0,     // lifetime from load and accumulated slip (tire smoke)
        PressureAndVelocity = 1, // lifetime from load and speed (dust behind a rolling wheel)
    };

    Mode mode = Mode::PressureAndSkid;
    float emissionRate = 10.0f;   // particles/s
    float emissionShuffle = 0.0f; // random jitter of the emission clock (particles)
    float maxLifetime = 7.0f;     // s
    float minVelocity = 1.0f;     // m/s, PressureAndVelocity
    float maxVelocity = 15.0f;    // m/s, PressureAndVelocity
    float tireVelocityRatio = 0.5f;
    host::Color Color1 = host::Color::White();
    host::Color Color2 = host::Color::Gray();
    bool randomColor = false;

    // Emits the particles due since lastParticleTime (game time; negative: none yet) at position
    // (m, world). Returns the time stamp to pass next time, or -1 when nothing can be emitted.
    float EmitParticle(host::Vector3 position, host::Vector3 wheelVelocity, host::Vector3 tireVelocity,
                       float pressureRatio, float intensityRatio, float lastParticleTime);

    void OnEnable() override;

private:
    host::Handle<host::ParticleEffect> m_particles;
    host::EmitParams m_params;
};

} // namespace Kestrel
