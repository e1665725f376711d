// The random driver: inputs stay in range and move towards their targets no faster than the
// change rates allow.

#include "VehicleTestRig.h"

#include "host/core/GameObject.h"
#include "host/core/math/Random.h"
#include "vehicle/VehicleRandomInput.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Kestrel::test
{
namespace
{

TEST(VehicleRandomInput, DrivesWithinRangeAndRateLimits)
{
    // Seeded before the rig and driver exist, so draws from the global generator start at the same
    // point in each run.
    host::SetGlobalSeed(77);
    VehicleTestRig rig;
    rig.AddGround();
    VehicleController& car = rig.AddCar(VehicleSettings{});
    VehicleRandomInput& driver = rig.CarRoot().AddComponent<VehicleRandomInput>();
    // Read before the first step, so the first move away from the starting inputs is held to the
    // rate too.
    float previousSteer = car.steerInput;
    float previousThrottle = car.throttleInput;
    int steerChanges = 0;
    int throttleChanges = 0;
    for (int i = 0; i < 1500; ++i) // 30 s
    {
        rig.Step();
        // One rig step lasts 0.02 s: a rate of 2 per second, say, allows 0.04 per step. The 1e-5
        // takes up float rounding.
        EXPECT_LE(std::abs(car.steerInput - previousSteer), driver.steerChangeRate * 0.02f + 1e-5f);
        EXPECT_LE(std::abs(car.throttleInput - previousThrottle), driver.throttleChangeRate * 0.02f + 1e-5f);
        EXPECT_GE(car.brakeInput, 0.0f);
        EXPECT_LE(car.brakeInput, 1.0f);
        EXPECT_EQ(car.handbrakeInput, 0.0f);
        // Adds 1 or 0. Without these counts a driver that never moved would pass the rate checks.
        steerChanges += car.steerInput != previousSteer;
        throttleChanges += car.throttleInput != previousThrottle;
        previousSteer = car.steerInput;
        previousThrottle = car.throttleInput;
    }
    EXPECT_GT(steerChanges, 0);
    EXPECT_GT(throttleChanges, 0);
    EXPECT_LE(std::abs(car.steerInput), 1.0f);
    EXPECT_LE(std::abs(car.throttleInput), 1.0f);
}

} // namespace
} // namespace Kestrel::test
