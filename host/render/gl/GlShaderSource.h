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

// The version header, then the body.
std::string Compose(GlslDialect dialect, std::string_view body);

// Lit (or unlit) surfaces with texture, colour, emission, fog, shadows and tire deformation.
const ShaderPair& StandardShader();
// Depth only, for the shadow map.
const ShaderPair& ShadowShader();
// Camera-facing particle quads, one instance per particle.
const ShaderPair& ParticleShader();
// Debug lines with a colour per vertex.
const ShaderPair& LineShader();
// Canvas quads in screen pixels: texture times colour, with the image shine sweep.
const ShaderPair& UiShader();

} // namespace host::gl
