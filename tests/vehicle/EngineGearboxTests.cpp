// The simulated gearbox behind the engine sound: gear and engine speed from the driven wheels' rpm.
#include "vehicle/EngineGearbox.h"

#include <gtest/gtest.h>

namespace Kestrel
{
namespace
{

TEST(EngineGearbox, GearAndTargetRpmFromTheDrivenWheels)
{
    struct Case
    {
        float wheelsRpm;
        int gears;
        int gear;
        float targetRpm;
    };
    // Defaults: idle 600, up at 5000, 2500 right after an upshift, 16 engine turns per wheel turn.
    const Case cases[] = {
        {0.0f, 5, 0, 600.0f},      // standing: idle
        {0.5f, 5, 0, 608.0f},      // creeping under 1 rpm is still neutral, idle plus the wheels' share
        {100.0f, 5, 1, 2200.0f},   // r = 1600
        {274.0f, 5, 1, 4984.0f},   // just below the first upshift
        {275.0f, 5, 2, 2500.0f},   // r = 4400: the upshift lands at the low end of the band
        {300.0f, 5, 2, 2900.0f},   // r = 4800
        {500.0f, 5, 3, 3600.0f},   // r = 8000: one band further
        {620.0f, 5, 4, 3020.0f},   // r = 9920: 2500 + 5520 mod 2500
        {700.0f, 5, 4, 4300.0f},   // r = 11200
        {750.0f, 5, 5, 2600.0f},   // r = 12000: the top gear
        {950.0f, 5, 5, 5800.0f},   // r = 15200: past the top band the top gear keeps rising
        {1000.0f, 5, 5, 6000.0f},  // ... up to the maximum
        {-100.0f, 5, -1, 2200.0f}, // rolling backwards: idle plus the wheels' share
        {400.0f, 2, 2, 4500.0f},   // two gears: r = 6400
        {500.0f, 2, 2, 6000.0f},   // two gears: 2500 + 3600 clamped to the maximum
    };
    for (const Case& c : cases)
    {
        EngineAudio engine;
        engine.gears = c.gears;
        const GearAndRpm out = SimulateGearbox(c.wheelsRpm, engine);
        EXPECT_EQ(out.gear, c.gear) << c.wheelsRpm << " wheel rpm, " << c.gears << " gears";
        EXPECT_NEAR(out.targetRpm, c.targetRpm, 0.05f) << c.wheelsRpm << " wheel rpm, " << c.gears << " gears";
    }
}

TEST(EngineGearbox, AnEmptyShiftBandStaysInTheTopGearWithoutDividingByZero)
{
    EngineAudio engine;
    engine.gearDownRpm = engine.gearUpRpm;
    const GearAndRpm out = SimulateGearbox(400.0f, engine);
    EXPECT_EQ(out.gear, engine.gears);
    EXPECT_EQ(out.targetRpm, engine.maxRpm);
}

} // namespace
} // namespace Kestrel
