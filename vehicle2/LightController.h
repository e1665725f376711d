#pragma once
// LightController: the lamps of a vehicle of the second family, on its root. Head lights and high
// beams are switched from outside (scene, menu); it works out the brake lamps from the pedals and
// the motion, the reverse lamps from the transmission and the blinker phase. Low beam lights the
// head lamps' glass only (half on), high beam switches their light sources too; the tail lamps
// glow with either, and shine fully while braking: low beam and braking are told apart by on and
// half on. The lamps hear of a state only when it changed. Main thread only (frame step).

#include "host/core/Component.h"
#include "host/core/Handle.h"

#include <cstdint>
#include <vector>

class ContinuousTransmission;
class GearboxTransmission;
class Transmission;
class VehicleLight;
class VehicleParent;

class LightController : public host::ComponentOf<LightController>
{
public:
    // What every frame reads sits in the first two cache lines (from blinkerSwitchTime to m_told).
    float blinkerSwitchTime = 0.0f;
    VehicleParent* vp = nullptr;
    GearboxTransmission* gearTrans = nullptr;
    ContinuousTransmission* conTrans = nullptr;
    float blinkerInterval = 0.3f; // (s)
    bool headlightsOn = false, highBeams = false, brakelightsOn = false;
    bool rightBlinkersOn = false, leftBlinkersOn = false;
    bool blinkerIntervalOn = false;
    bool reverseLightsOn = false;

private:
    std::uint8_t m_told = 0xFF; // the lamp states last handed to the lamps (none yet)

public:
    host::Handle<Transmission> transmission;
    std::vector<VehicleLight*> headlights, brakeLights, RightBlinkers, LeftBlinkers, ReverseLights;

    void Awake() override;
    void Update() override;

    static void SetLights(const std::vector<VehicleLight*>& lights, bool condition, bool halfCondition);
    static void SetLights(const std::vector<VehicleLight*>& lights, bool condition);
    // The brake-lamp rule on the current inputs and motion.
    bool BrakeLampsLit() const;
};
