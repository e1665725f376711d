/*
 * Turns a material's shader name into draw settings by searching it for words, ignoring case.
 * Additive, particle and sky names return at once with fixed settings; other names start from the
 * defaults and are adjusted.
 */
#include "host/render/gl/GlSurfaceKind.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace host::gl
{
namespace
{

bool ContainsNoCase(std::string_view text, std::string_view word)
{
    // tolower is undefined for negative char values, hence the unsigned char.
    auto lower = [](unsigned char c) { return static_cast<char>(std::tolower(c)); };
    return std::search(text.begin(), text.end(), word.begin(), word.end(),
                       [&](char a, char b) {
                           return lower(static_cast<unsigned char>(a)) ==
                                  lower(static_cast<unsigned char>(b));
                       }) != text.end();
}

} // namespace

SurfaceKind ClassifyShader(std::string_view shaderName)
{
    SurfaceKind kind;
    // Order matters: a name holding both "additive" and "particle" blends additively.
    if (ContainsNoCase(shaderName, "additive"))
        return {Blend::Additive, false};
    if (ContainsNoCase(shaderName, "particle"))
        return {Blend::Alpha, false};
    if (ContainsNoCase(shaderName, "sky"))
        return {Blend::Opaque, false, false, true};
    // This check and the next combine: "Unlit/Transparent" ends up unlit and alpha blended.
    if (ContainsNoCase(shaderName, "unlit"))
        kind.lit = false;
    if (ContainsNoCase(shaderName, "transparent") || ContainsNoCase(shaderName, "fade") ||
        ContainsNoCase(shaderName, "marks"))
        kind.blend = Blend::Alpha;
    return kind;
}

} // namespace host::gl
