#pragma once
// VehicleTireEffects: what the player car's tires leave behind. Every frame it reads each wheel's
// contact, load and slip from the VehicleController (switching the controller's extended tire data
// on) and, per wheel, adds a skid mark to the TireMarksRenderer of the ground under the wheel and
// emits smoke or dust through that ground's TireParticleEmitter (both found through the wheel's
// GroundMaterial). A wheel's strip of marks stays open while it rolls on the same ground and closes
// when it leaves the ground, touches a moving body or changes ground. Smoke builds up only after a
// wheel has slipped under load for a while. Sits on the car's root; does not own the renderers or
// emitters (scene objects shared by all cars). Main thread only; nothing is allocated per frame.
// Units: metres, seconds, m/s.

#include "host/core/Component.h"
#include "host/core/Handle.h"

#include <vector>

namespace Kestrel
{

class TireMarksRenderer;
class TireParticleEmitter;
class VehicleController;
struct WheelData;

// The effects state of one wheel.
struct TireFxData
{
    host::Handle<TireMarksRenderer> lastRenderer;
    int lastMarksIndex = -1; // -1: no open strip
    float marksDelta = 0.0f; // s since the last mark
    host::Handle<TireParticleEmitter> lastEmitter;
    float lastParticleTime = -1.0f; // -1: none
    float slipTime = 0.0f;          // s of load-weighted slip
};

class VehicleTireEffects : public host::ComponentOf<VehicleTireEffects>
{
public:
    float tireWidth = 0.2f;           // m: mark width, size of the particle spawn region
    float minSlip = 1.0f;             // m/s of combined slip where effects start
    float maxSlip = 5.0f;             // m/s of combined slip at full effect
    float intensity = 1.0f;           // scales the mark intensity from the load
    float updateInterval = 0.02f;     // s between marks of one wheel
    float minIntensityTime = 0.5f;    // s of slip before particles get any intensity
    float maxIntensityTime = 6.0f;    // s of slip for full particle intensity
    float limitIntensityTime = 10.0f; // s, upper limit of the slip time

    const std::vector<TireFxData>& fxData() const { return m_fxData; }

    void OnEnable() override;
    void Update() override;
    // One frame of dt seconds for every wheel; Update calls it with the frame time.
    void UpdateEffects(float dt);

private:
    void UpdateMarks(const WheelData& wd, TireFxData& fx, float dt) const;
    void UpdateParticles(const WheelData& wd, TireFxData& fx, float dt) const;

    host::Handle<VehicleController> m_vehicle;
    std::vector<TireFxData> m_fxData;
};

} // namespace Kestrel
