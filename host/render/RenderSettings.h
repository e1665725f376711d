#pragma once
// RenderSettings: the lighting and atmosphere of what is on screen: ambient light, fog and sky.
// One process-wide set (Active()), written by the scene builders when a scene loads and read by the
// renderer each frame. Colours are linear; distances in m. Main thread only.

#include "host/core/math/Color.h"

namespace host
{

enum class FogMode
{
    Linear,             // from fogStartDistance (none) to fogEndDistance (full)
    Exponential,        // 1 - e^(-density * d)
    ExponentialSquared, // 1 - e^(-(density * d)^2)
};

struct RenderSettings
{
    Color ambientLight{0.21f, 0.23f, 0.26f, 1.0f};
    bool fog = false;
    FogMode fogMode = FogMode::ExponentialSquared;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogDensity = 0.01f;      // per m
    float fogStartDistance = 0.0f; // (m)
    float fogEndDistance = 300.0f; // (m)
    Color skyColor{0.45f, 0.62f, 0.85f, 1.0f};

    // How much of the fog colour covers a surface at distance (m), 0..1; 0 while fog is off.
    float FogFactor(float distance) const;

    static RenderSettings& Active();
    static void ResetToDefaults() { Active() = RenderSettings{}; }
};

} // namespace host
