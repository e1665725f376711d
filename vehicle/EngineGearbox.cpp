// EngineGearbox: gear and engine speed from the driven wheels' rpm.
#include "vehicle/EngineGearbox.h"

#include "host/core/math/Mathf.h"

#include <cmath>

namespace Kestrel
{

GearAndRpm SimulateGearbox(float wheelsRpm, const EngineAudio& engine)
{
    const float r = wheelsRpm * engine.wheelsToEngineRatio;
    const float firstGearTop = engine.gearUpRpm - engine.idleRpm;
    GearAndRpm out;
    if (std::fabs(wheelsRpm) < 1.0f)
    {
        out.gear = 0;
        out.targetRpm = engine.idleRpm + std::fabs(r);
    }
    else if (r < 0.0f)
    {
        out.gear = -1;
        out.targetRpm = std::fabs(r) + engine.idleRpm;
    }
    else if (r < firstGearTop)
    {
        out.gear = 1;
        out.targetRpm = r + engine.idleRpm;
    }
    else
    {
        const float above = r - firstGearTop;
        const float band = engine.gearUpRpm - engine.gearDownRpm;
        // A band of zero (or less) would divide by zero: the car then sits in its top gear.
        const int gear = band > 0.0f ? 2 + static_cast<int>(above / band) : engine.gears + 1;
        if (gear > engine.gears)
        {
            out.gear = engine.gears;
            out.targetRpm = engine.gearDownRpm + above - band * static_cast<float>(engine.gears - 2);
        }
        else
        {
            out.gear = gear;
            out.targetRpm = engine.gearDownRpm + std::fmod(above, band);
        }
    }
    out.targetRpm = host::Mathf::Clamp(out.targetRpm, 10.0f, engine.maxRpm);
    return out;
}

} // namespace Kestrel
