#pragma once
// GlSurfaceKind: how the GL backend draws a material, read from words in its shader name (any case):
//   "Lit" and anything unknown        lit, opaque
//   "Unlit..." / ".../Unlit..."       not lit, opaque (unless also transparent)
//   "...Transparent..." / "...Fade..." / "...Marks..."   lit, alpha blended, no depth writes
//   "...Particle..."                  not lit, alpha blended
//   "...Additive..."                  not lit, added onto what is behind (flames, glows)
//   "...Sky..."                       not lit, opaque, no fog, both faces (the sky dome and the
//                                     distant silhouettes: they already wear the haze they need)
// Transparent kinds draw after every opaque surface, farthest first. Any thread.

#include <string_view>

namespace host::gl
{

enum class Blend
{
    Opaque,
    Alpha,
    Additive,
};

struct SurfaceKind
{
    Blend blend = Blend::Opaque;
    bool lit = true;
    bool fogged = true;     // false: the fog colour never covers it
    bool bothFaces = false; // drawn seen from either side

    bool Transparent() const { return blend != Blend::Opaque; }
    bool operator==(const SurfaceKind&) const = default;
};

SurfaceKind ClassifyShader(std::string_view shaderName);

} // namespace host::gl
