// The continuous forward/reverse table of the player's single drive control.

#include "vehicle/DriveInputMapping.h"

#include <gtest/gtest.h>

namespace Kestrel
{
namespace
{

// Checks how a throttle and brake pair turns into a signed throttle and a brake, where a negative
// throttle means reverse. A table drives ContinuousForwardAndReverse, whose result also depends on
// the car's speed, and a separate test covers ReverseWithControlKey, which takes a key state
// instead. Both return a ThrottleBrake by value, and the rows share no state.
struct MappingCase
{
    const char* what;
    float throttle;
    float brake;
    float speed;
    float expectedThrottle;
    float expectedBrake;
};

class ContinuousForwardAndReverseTest : public ::testing::TestWithParam<MappingCase>
{
};

TEST_P(ContinuousForwardAndReverseTest, Maps)
{
    const MappingCase c = GetParam();
    const ThrottleBrake out = ContinuousForwardAndReverse(c.throttle, c.brake, c.speed);
    EXPECT_FLOAT_EQ(out.throttle, c.expectedThrottle) << c.what;
    EXPECT_FLOAT_EQ(out.brake, c.expectedBrake) << c.what;
}

// The forward branch starts strictly above 0.1 m/s: at 0.11 both inputs pass unchanged, while at
// 0.1 a brake of 0.8 becomes throttle -0.8. Throttle mirrors this, driving forwards at -0.1 but
// braking at -2. In the slow and backward cases an input of 0.1 still counts as nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, ContinuousForwardAndReverseTest,
    ::testing::Values(MappingCase{"moving forwards: throttle passes", 0.7f, 0.0f, 5.0f, 0.7f, 0.0f},
                      MappingCase{"moving forwards: brake passes", 0.0f, 0.6f, 5.0f, 0.0f, 0.6f},
                      MappingCase{"moving forwards: both pass", 0.3f, 0.4f, 0.11f, 0.3f, 0.4f},
                      MappingCase{"standing, brake pushed: reverse", 0.0f, 0.8f, 0.0f, -0.8f, 0.0f},
                      MappingCase{"at 0.1 m/s the brake reverses", 0.0f, 0.8f, 0.1f, -0.8f, 0.0f},
                      MappingCase{"rolling backwards, brake: keep reversing", 0.0f, 1.0f, -3.0f, -1.0f, 0.0f},
                      MappingCase{"standing, throttle: forwards", 0.9f, 0.0f, 0.0f, 0.9f, 0.0f},
                      MappingCase{"creeping backwards, throttle: forwards", 0.9f, 0.0f, -0.1f, 0.9f, 0.0f},
                      MappingCase{"rolling backwards, throttle brakes", 0.9f, 0.0f, -2.0f, 0.0f, 0.9f},
                      MappingCase{"small brake is a dead zone", 0.0f, 0.1f, 0.0f, 0.0f, 0.0f},
                      MappingCase{"small throttle is a dead zone", 0.1f, 0.0f, -2.0f, 0.0f, 0.0f},
                      MappingCase{"nothing pushed", 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
                      MappingCase{"brake wins over throttle when slow", 0.5f, 0.5f, 0.0f, -0.5f, 0.0f}));

// With the key held, the throttle of 0.4 is dropped and the brake of 0.7 becomes throttle -0.7.
// Speed is not an argument, so this holds however fast the car moves.
TEST(ReverseWithControlKey, ControlTurnsBrakeIntoReverse)
{
    const ThrottleBrake held = ReverseWithControlKey(0.4f, 0.7f, true);
    EXPECT_FLOAT_EQ(held.throttle, -0.7f);
    EXPECT_FLOAT_EQ(held.brake, 0.0f);
    const ThrottleBrake free = ReverseWithControlKey(0.4f, 0.7f, false);
    EXPECT_FLOAT_EQ(free.throttle, 0.4f);
    EXPECT_FLOAT_EQ(free.brake, 0.7f);
}

} // namespace
} // namespace Kestrel
