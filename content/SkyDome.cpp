// SkyDome: gradient dome, sun and silhouettes in one mesh.
#include "content/SkyDome.h"

#include "content/MeshBuilder.h"
#include "content/TextureRecipe.h"

#include "host/core/math/Mathf.h"
#include "host/render/Mesh.h"

#include <cmath>

namespace content
{

using host::Color;
using host::Vector2;
using host::Vector3;

namespace
{

constexpr int kRings = 16;    // from the nadir to the zenith
constexpr int kSegments = 48; // round the horizon
constexpr float kSunSize = 0.045f;
constexpr float kSilhouetteRadius = 0.92f; // in front of the dome

Color DomeColour(const SkyLook& look, Vector3 dir, Vector3 toSun)
{
    // Below the horizon the haze colour; above it the gradient bends quickly out of the haze.
    const float up = host::Mathf::Clamp01(dir.y);
    Color c = Color::Lerp(look.horizon, look.zenith, std::pow(up, 0.55f));
    const float facing = host::Mathf::Max(Vector3::Dot(dir, toSun), 0.0f);
    const float glow = std::pow(facing, 12.0f) * 0.55f + std::pow(facing, 3.0f) * 0.12f;
    c = Color::Lerp(c, look.sun, glow);
    c.a = 1.0f;
    return c;
}

float SkylineHeight(const SkyLook& look, float angle, const TilingNoise& coarse, const TilingNoise& fine)
{
    const float u = angle / (2.0f * host::Mathf::PI);
    const float h = look.skylineHeight;
    switch (look.skyline)
    {
    case Skyline::Islands:
    {
        // Islands rise from the water here and there: humps only where the coarse noise is high.
        const float n = coarse.At(u, 0.3f);
        return n > 0.55f ? h * std::sqrt((n - 0.55f) / 0.45f) * (0.8f + 0.2f * fine.At(u, 0.5f)) : -0.01f;
    }
    case Skyline::Mountains:
        return h * (0.35f + 0.45f * coarse.At(u, 0.3f) + 0.3f * std::fabs(fine.At(u, 0.7f) - 0.5f) * 2.0f);
    case Skyline::Towers:
    {
        // Flat-topped blocks: the height steps with the fine cell, gaps where the coarse noise is low.
        const float step = std::floor(u * 160.0f) / 160.0f;
        if (coarse.At(step, 0.3f) < 0.4f)
            return h * 0.08f;
        return h * (0.25f + 0.75f * fine.At(step, 0.6f) * fine.At(step, 0.6f));
    }
    case Skyline::Dunes:
        return h * (0.2f + 0.35f * coarse.At(u, 0.3f));
    }
    return 0.0f;
}

void Dome(MeshBuilder& builder, const SkyLook& look, Vector3 toSun)
{
    std::int32_t index[kRings + 1][kSegments + 1];
    for (int r = 0; r <= kRings; ++r)
    {
        // Rings packed near the horizon, where the gradient changes fastest.
        const float t = static_cast<float>(r) / kRings * 2.0f - 1.0f; // -1 nadir .. 1 zenith
        const float elevation = t * std::fabs(t) * host::Mathf::PI * 0.5f;
        for (int s = 0; s <= kSegments; ++s)
        {
            const float azimuth = static_cast<float>(s) / kSegments * 2.0f * host::Mathf::PI;
            const Vector3 dir{std::cos(elevation) * std::sin(azimuth), std::sin(elevation),
                              std::cos(elevation) * std::cos(azimuth)};
            index[r][s] = builder.Vertex(dir, -dir, DomeColour(look, dir, toSun), {});
        }
    }
    for (int r = 0; r < kRings; ++r)
        for (int s = 0; s < kSegments; ++s)
        {
            builder.Index(index[r][s], index[r + 1][s], index[r + 1][s + 1]);
            builder.Index(index[r][s], index[r + 1][s + 1], index[r][s + 1]);
        }
}

void Sun(MeshBuilder& builder, const SkyLook& look, Vector3 toSun)
{
    // A fan facing the centre, just inside the dome.
    const Vector3 helper = std::fabs(toSun.y) > 0.9f ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
    const Vector3 a = Vector3::Cross(helper, toSun).Normalized();
    const Vector3 b = Vector3::Cross(toSun, a);
    const Vector3 centre = toSun * 0.97f;
    const std::int32_t middle = builder.Vertex(centre, -toSun, look.sun, {});
    constexpr int kSides = 20;
    std::int32_t rim[kSides];
    for (int i = 0; i < kSides; ++i)
    {
        const float angle = static_cast<float>(i) / kSides * 2.0f * host::Mathf::PI;
        const Vector3 p = centre + (a * std::cos(angle) + b * std::sin(angle)) * kSunSize;
        rim[i] = builder.Vertex(p, -toSun, look.sun, {});
    }
    for (int i = 0; i < kSides; ++i)
        builder.Index(middle, rim[i], rim[(i + 1) % kSides]);
}

void Silhouettes(MeshBuilder& builder, const SkyLook& look, Vector3 toSun)
{
    const TilingNoise coarse(12, look.seed);
    const TilingNoise fine(96, look.seed + 1);
    constexpr int kColumns = 480;
    const float foot = -0.02f;
    std::int32_t previousLow = -1, previousHigh = -1;
    for (int i = 0; i <= kColumns; ++i)
    {
        const float angle = static_cast<float>(i % kColumns) / kColumns * 2.0f * host::Mathf::PI;
        const float height = SkylineHeight(look, angle, coarse, fine);
        const Vector3 dir{std::sin(angle), 0.0f, std::cos(angle)};
        // Haze at the feet; the side towards the sun a little lighter.
        const float lit = 0.12f * host::Mathf::Max(Vector3::Dot(dir, Vector3{toSun.x, 0.0f, toSun.z}), 0.0f);
        Color top = Color::Lerp(look.silhouette, look.sun, lit);
        top.a = 1.0f;
        const Color bottom = Color::Lerp(look.silhouette, look.horizon, 0.8f);
        const std::int32_t low =
            builder.Vertex(dir * kSilhouetteRadius + Vector3{0.0f, foot, 0.0f}, -dir, bottom, {});
        const std::int32_t high = builder.Vertex(dir * kSilhouetteRadius + Vector3{0.0f, height, 0.0f}, -dir,
                                                 Color::Lerp(bottom, top, height > 0.0f ? 1.0f : 0.0f), {});
        if (previousLow >= 0)
        {
            builder.Index(previousLow, previousHigh, high);
            builder.Index(previousLow, high, low);
        }
        previousLow = low;
        previousHigh = high;
    }
}

} // namespace

std::shared_ptr<host::Mesh> SkyDomeMesh(const SkyLook& look)
{
    const Vector3 toSun = look.toSun.Normalized();
    MeshBuilder builder;
    Dome(builder, look, toSun);
    Sun(builder, look, toSun);
    Silhouettes(builder, look, toSun);
    return builder.Build("Sky dome");
}

} // namespace content
