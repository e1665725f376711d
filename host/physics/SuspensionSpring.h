#pragma once
// SuspensionSpring: spring and damper of a wheel collider's suspension. The law that uses them is
// written down in WheelCollider.h / WheelColliderDef.h. Value type.

namespace host
{

struct SuspensionSpring
{
    float spring = 35000.0f;     // rate k (N/m)
    float damper = 4500.0f;      // c (N*s/m)
    float targetPosition = 0.5f; // t, rest compression as a share of the travel (0 = fully extended .. 1)

    bool operator==(const SuspensionSpring&) const = default;
};

} // namespace host
