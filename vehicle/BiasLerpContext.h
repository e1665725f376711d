#pragma once
// BiasLerpContext: remembers the last bias handed to the bias curve and its exponent, so a curve
// whose shape does not change costs one power per call instead of a logarithm and a power.
// Owned by whoever evaluates the curve (the controller keeps one for its drive-force curve).
// Main thread only.

namespace Kestrel
{

class BiasLerpContext
{
public:
    float lastBias = -1.0f;    // -1: nothing cached yet (no valid bias is negative)
    float lastExponent = 0.0f; // -log2(lastBias)
};

} // namespace Kestrel
