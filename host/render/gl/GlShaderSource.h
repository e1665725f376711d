#pragma once
// GlShaderSource: the GLSL of the GL backend. Each shader is one body written in the common subset of
// GLSL 3.30 core and GLSL ES 3.00 (explicit attribute and output locations, in/out, texture()); a
// version header in front picks the dialect, so the same body runs on desktop GL today and on phones
// (GLES 3) later. Attribute locations are fixed here for every vertex layout of the backend.
// Any thread (plain strings).

#include <string>
#include <string_view>

namespace host::gl
{

enum class GlslDialect
{
    Desktop330, // "#version 330 core"
    Es300,      // "#version 300 es" with default precisions
};

// Vertex attribute locations of meshes (the surface and shadow programs).
inline constexpr unsigned kAttribPosition = 0;
inline constexpr unsigned kAttribNormal = 1;
inline constexpr unsigned kAttribTangent = 2;
inline constexpr unsigned kAttribColor = 3;
inline constexpr unsigned kAttribUv = 4;

struct ShaderPair
{
    std::string_view name;
    std::string_view vertexBody;
    std::string_view fragmentBody;
};

// The version header, the feature defines, then the body.
std::string Compose(GlslDialect dialect, std::string_view body, std::string_view defines = {});

// What one build of the surface program does; what a surface does not need is left out of its build.
enum class SurfaceLighting
{
    Unlit = 0,
    PerVertex = 1,
    PerPixel = 2,
};
struct SurfaceFeatures
{
    SurfaceLighting lighting = SurfaceLighting::PerPixel;
    int shadowTaps = 0; // 0 (no shadow), 1 or 4 filtered lookups
    int fogMode = 0;    // 0 none, 1 linear, 2 exponential, 3 exponential squared
    bool additive = false;
    bool textured = true;     // false: the material has no texture, so none is read
    bool pointLights = false; // the view has point lights (lit surfaces only)

    // 0 .. kSurfaceVariants - 1, one per combination.
    int Index() const
    {
        const int taps = shadowTaps >= 4 ? 2 : (shadowTaps > 0 ? 1 : 0);
        return ((((static_cast<int>(lighting) * 3 + taps) * 4 + fogMode) * 2 + (additive ? 1 : 0)) * 2 +
                (textured ? 1 : 0)) *
                   2 +
               (pointLights ? 1 : 0);
    }
    bool operator==(const SurfaceFeatures&) const = default;
};
inline constexpr int kSurfaceVariants = 3 * 3 * 4 * 2 * 2 * 2;
// The "#define" lines that pick the features in the surface program's body.
std::string SurfaceDefines(const SurfaceFeatures& features);

// Surfaces with texture, tint, glow, fog, shadows and tire flattening, lit per pixel, per vertex or
// not at all; built with the defines of one SurfaceFeatures.
const ShaderPair& SurfaceShader();
// Edge smoothing of the finished 3D image (a full-screen pass reading it as a texture).
const ShaderPair& EdgeSmoothShader();
// Depth only, for the shadow map.
const ShaderPair& ShadowShader();
// Camera-facing particle quads, one instance per particle.
const ShaderPair& ParticleShader();
// Debug lines with a colour per vertex.
const ShaderPair& LineShader();
// Canvas quads in screen pixels: texture times colour, with the image shine sweep.
const ShaderPair& UiShader();

} // namespace host::gl
