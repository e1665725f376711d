#pragma once
// VehicleBoost: the boost's exhaust flames and sound on the player car, while the boost key (B) is
// held and the car is not in full reverse. Sits on the car's root next to the controller; does not own
// the effects it plays. Main thread only (frame work).

#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/ui/KeyCode.h"

namespace host
{
class AudioSource;
class ParticleEffect;
} // namespace host

namespace Kestrel
{

class VehicleController;

class VehicleBoost : public host::ComponentOf<VehicleBoost>
{
public:
    static constexpr int kBoostKey = host::KeyCode::B; // 98

    host::Handle<VehicleController> target;
    host::Handle<host::ParticleEffect> BoostL; // left exhaust flame
    host::Handle<host::ParticleEffect> BoostR; // right exhaust flame
    host::Handle<host::AudioSource> BoostSound;
    bool Boost = false; // boost key held
    bool once = false;  // effects started

    void Start() override;
    void Update() override;
};

} // namespace Kestrel
