#pragma once
// The enumerations of the player car's controller. Values are fixed: car files store them as numbers.

#include <cstdint>

namespace Kestrel
{

enum class CenterOfMassMode : std::int32_t
{
    Transform = 0,  // the world position of centerOfMassTransform is the centre of mass
    Parametric = 1, // placed between the axle lines and above the wheel base height
};

enum class BrakeMode : std::int32_t
{
    Slip = 0,  // the wheel may slip up to a fixed speed while braking
    Ratio = 1, // the wheel may slip up to a share of its road speed
};

enum class UpdateRate : std::int32_t
{
    PerFrame = 0,
    PerPhysicsStep = 1,
    Disabled = 2,
};

enum class PositionMode : std::int32_t
{
    Accurate = 0, // visual wheels cast their own ray to find the ground
    Fast = 1,     // visual wheels follow the suspension compression
};

enum class SurfaceType : std::int32_t
{
    Hard = 0,
    Soft = 1,
};

} // namespace Kestrel
