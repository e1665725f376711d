#pragma once
// VehicleFrame: the wheel layout of a car measured in the car's local space: axle lines, half
// tracks, wheel base height and the middle between the axles. Value type; metres.

namespace Kestrel
{

struct VehicleFrame
{
    float frontPosition = 0.0f; // average z of the front wheels (m)
    float rearPosition = 0.0f;  // average z of the rear wheels (m)
    float baseHeight = 0.0f;    // average y of all wheels (m)
    float frontWidth = 0.0f;    // average |x| of the front wheels: half the front track (m)
    float rearWidth = 0.0f;     // the same for the rear (m)
    float middlePoint = 0.0f;   // average z of all wheels (m)
};

} // namespace Kestrel
