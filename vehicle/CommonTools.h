#pragma once
// CommonTools: the small shared math of the player car: the bias curve that shapes the drive force
// and the tire-mark intensity, a logarithmic squash for drawing velocities, and a debug cross.
// Pure functions (DrawCrossMark only draws); main thread only for the drawing.

#include "host/core/math/Color.h"
#include "host/core/math/Vector3.h"
#include "vehicle/BiasLerpContext.h"

namespace host
{
class Transform;
}

namespace Kestrel
{

class CommonTools
{
public:
    // x^(-log2 b) on [0, 1], so the curve passes through (0.5, b); 0 below x = 0, 1 above x = 1;
    // b <= 0 gives 0, b >= 1 gives 1, b = 0.5 gives x.
    static float BiasRaw(float x, float bias);
    // The same values, with the exponent cached in context while the bias stays the same.
    static float BiasWithContext(float x, float bias, BiasLerpContext& context);
    // Odd-symmetric bias curve: for b <= 0.5 it bends like BiasRaw, above 0.5 like its mirror image,
    // so BiasedLerp(0.5, b) == b and BiasedLerp(x, 0.5) == x.
    static float BiasedLerp(float x, float bias);
    static float BiasedLerp(float x, float bias, BiasLerpContext& context);

    // ln(|x| + 1) with the sign of x.
    static float Lin2Log(float x);
    // v with its length squashed to Lin2Log(|v|) (never longer than v).
    static host::Vector3 Lin2Log(host::Vector3 v);

    // Three debug lines through position along frame's forward, up and right axes, each
    // length (m) to either side.
    static void DrawCrossMark(host::Vector3 position, const host::Transform& frame, host::Color colour,
                              float length);
};

} // namespace Kestrel
