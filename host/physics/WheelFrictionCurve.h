#pragma once
// WheelFrictionCurve: the grip of a wheel collider's tire as a function of slip, in the usual
// two-piece shape: rising from (0, 0) to the extremum (extremumSlip, extremumValue), falling or rising
// to the asymptote (asymptoteSlip, asymptoteValue), then flat. The value is a friction coefficient;
// multiplied by stiffness and by the load on the wheel (N) it gives the tire force (N). With every
// field 0 the curve is 0 everywhere: the wheel then adds no friction at all (the player car's
// controller does this and applies its own tire forces). Value type.

namespace host
{

struct WheelFrictionCurve
{
    float extremumSlip = 0.4f;   // slip at the peak of grip (no unit, see WheelCollider.h)
    float extremumValue = 1.0f;  // grip at the peak
    float asymptoteSlip = 0.8f;  // slip from which grip stays flat
    float asymptoteValue = 0.5f; // grip from asymptoteSlip on
    float stiffness = 1.0f;      // multiplies the whole curve

    static constexpr WheelFrictionCurve DefaultForward() { return {0.4f, 1.0f, 0.8f, 0.5f, 1.0f}; }
    static constexpr WheelFrictionCurve DefaultSideways() { return {0.2f, 1.0f, 0.5f, 0.75f, 1.0f}; }
    static constexpr WheelFrictionCurve None() { return {0.0f, 0.0f, 0.0f, 0.0f, 0.0f}; }

    // Grip times stiffness for a slip of either sign (the curve is even); never negative.
    float Evaluate(float slip) const;
    bool operator==(const WheelFrictionCurve&) const = default;
};

} // namespace host
