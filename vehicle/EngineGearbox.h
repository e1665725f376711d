#pragma once
// EngineGearbox: the simulated gearbox behind the engine sound. From the driven wheels' rpm it picks
// a gear and the engine speed that gear gives: first gear from idle up to the upshift rpm, every
// higher gear between the rpm right after an upshift and the upshift rpm, the top gear rising on up
// to the maximum. Pure arithmetic, no state; any thread.

#include "vehicle/VehicleAudioSettings.h"

namespace Kestrel
{

struct GearAndRpm
{
    int gear = 0;          // -1 reverse, 0 neutral, 1.. forward
    float targetRpm = 0.0f; // clamped to [10, maxRpm]
};

GearAndRpm SimulateGearbox(float wheelsRpm, const EngineAudio& engine);

} // namespace Kestrel
