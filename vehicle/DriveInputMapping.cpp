#include "vehicle/DriveInputMapping.h"

namespace Kestrel
{

ThrottleBrake ContinuousForwardAndReverse(float throttle, float brake, float speed)
{
    if (speed > 0.1f)
        return {throttle, brake};
    if (brake > 0.1f)
        return {-brake, 0.0f};
    if (throttle > 0.1f)
    {
        // Still rolling backwards: the forward control brakes until the car has nearly stopped.
        if (speed >= -0.1f)
            return {throttle, 0.0f};
        return {0.0f, throttle};
    }
    return {0.0f, 0.0f};
}

ThrottleBrake ReverseWithControlKey(float throttle, float brake, bool controlHeld)
{
    if (controlHeld)
        return {-brake, 0.0f};
    return {throttle, brake};
}

} // namespace Kestrel
