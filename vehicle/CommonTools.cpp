/*
 * Shapes values with a power curve whose exponent makes the midpoint land on the bias. Both
 * BiasedLerp overloads fold negative inputs and biases above one half onto that basic curve, then
 * undo the fold; they differ only in whether the exponent is cached. A context holds a single
 * exponent, so curves sharing one still get right values but keep displacing each other's entry.
 */
#include "vehicle/CommonTools.h"

#include "host/core/Transform.h"
#include "host/core/math/Mathf.h"
#include "host/physics/DebugDraw.h"

#include <cmath>

namespace Kestrel
{

using host::Mathf::Abs;
using host::Mathf::Sign;

float CommonTools::BiasRaw(float x, float bias)
{
    if (x <= 0.0f)
        return 0.0f;
    if (x >= 1.0f)
        return 1.0f;
    if (bias <= 0.0f)
        return 0.0f;
    if (bias >= 1.0f)
        return 1.0f;
    if (bias == 0.5f)
        return x;
    // A bias of 0.25 gives the exponent 2, so x = 0.5 yields 0.25.
    return std::pow(x, -std::log2(bias));
}

float CommonTools::BiasWithContext(float x, float bias, BiasLerpContext& context)
{
    if (x <= 0.0f)
        return 0.0f;
    if (x >= 1.0f)
        return 1.0f;
    // Only curved biases (strictly between 0 and 1, not 0.5) are ever stored; the initial -1 is a
    // sentinel that must not match a (meaningless) negative bias.
    if (bias == context.lastBias && context.lastBias > 0.0f)
        return std::pow(x, context.lastExponent);
    if (bias <= 0.0f)
        return 0.0f;
    if (bias >= 1.0f)
        return 1.0f;
    if (bias == 0.5f)
        return x;
    context.lastBias = bias;
    context.lastExponent = -std::log2(bias);
    return std::pow(x, context.lastExponent);
}

float CommonTools::BiasedLerp(float x, float bias)
{
    // For x = 0.5 and bias 0.75 this is 1 - BiasRaw(0.5, 0.25) = 0.75.
    const float y = bias > 0.5f ? 1.0f - BiasRaw(1.0f - Abs(x), 1.0f - bias) : BiasRaw(Abs(x), bias);
    return x < 0.0f ? -y : y;
}

float CommonTools::BiasedLerp(float x, float bias, BiasLerpContext& context)
{
    // The context sees the mirrored bias, so 0.25 and 0.75 share one cached exponent.
    const float y = bias > 0.5f ? 1.0f - BiasWithContext(1.0f - Abs(x), 1.0f - bias, context)
                                : BiasWithContext(Abs(x), bias, context);
    return x < 0.0f ? -y : y;
}

float CommonTools::Lin2Log(float x)
{
    return std::log(Abs(x) + 1.0f) * Sign(x);
}

host::Vector3 CommonTools::Lin2Log(host::Vector3 v)
{
    // ln(m + 1) does not exceed m, so the clamp sets the length: 10 becomes about 2.4.
    return host::Vector3::ClampMagnitude(v, Lin2Log(v.Magnitude()));
}

void CommonTools::DrawCrossMark(host::Vector3 position, const host::Transform& frame, host::Color colour,
                                float length)
{
    const host::Vector3 axes[3] = {frame.Forward(), frame.Up(), frame.Right()};
    for (const host::Vector3& axis : axes)
        host::DrawDebugLine(position - axis * length, position + axis * length, colour);
}

} // namespace Kestrel
