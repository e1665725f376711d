#include "host/physics/WheelFrictionCurve.h"

#include "host/core/math/Mathf.h"

namespace host
{

float WheelFrictionCurve::Evaluate(float slip) const
{
    const float s = Mathf::Abs(slip);
    float value = 0.0f;
    if (extremumSlip > 0.0f && s < extremumSlip)
    {
        // Rises with a finite slope and arrives flat at the peak, so grip is smooth through it.
        const float u = s / extremumSlip;
        value = extremumValue * u * (2.0f - u);
    }
    else if (asymptoteSlip > extremumSlip && s < asymptoteSlip)
    {
        const float u = (s - extremumSlip) / (asymptoteSlip - extremumSlip);
        value = extremumValue + (asymptoteValue - extremumValue) * u * u * (3.0f - 2.0f * u);
    }
    else
    {
        value = asymptoteValue; // past the asymptote, or a curve without a falling part
    }
    return Mathf::Max(0.0f, value * stiffness);
}

} // namespace host
