/*
 * Turns a distance into a fog share and holds the process-wide settings.
 */
#include "host/render/RenderSettings.h"

#include "host/core/math/Mathf.h"

namespace host
{

float RenderSettings::FogFactor(float distance) const
{
    if (!fog || distance <= 0.0f)
        return 0.0f;
    switch (fogMode)
    {
    case FogMode::Linear:
        return Mathf::InverseLerp(fogStartDistance, fogEndDistance, distance);
    case FogMode::Exponential:
        return 1.0f - Mathf::Exp(-fogDensity * distance);
    case FogMode::ExponentialSquared:
    {
        // With density 0.01, 50 m gives d = 0.5 and a share of 1 - e^-0.25 = 0.22, against 0.39 in
        // Exponential mode.
        const float d = fogDensity * distance;
        return 1.0f - Mathf::Exp(-d * d);
    }
    }
    return 0.0f;
}

RenderSettings& RenderSettings::Active()
{
    static RenderSettings settings;
    return settings;
}

} // namespace host
