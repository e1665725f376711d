/*
 * Joins the components of a vector, quaternion or colour into one bracketed text. Each ToString
 * lists its fields in order and leaves the layout to Tuple, which sends every number through
 * FormatFloat.
 */
#include "host/core/text/MathText.h"

#include "host/core/text/TextFormat.h"

#include <initializer_list>

namespace host
{
namespace
{

std::string Tuple(std::string_view prefix, std::initializer_list<float> values)
{
    std::string out(prefix);
    out += '(';
    bool first = true;
    for (const float v : values)
    {
        // The separator goes before each value but the first, so none trails.
        if (!first)
        {
            out += ", ";
        }
        out += FormatFloat(v);
        first = false;
    }
    out += ')';
    return out;
}

} // namespace

std::string ToString(Vector2 v)
{
    return Tuple("", {v.x, v.y});
}
std::string ToString(Vector3 v)
{
    return Tuple("", {v.x, v.y, v.z});
}
std::string ToString(Vector4 v)
{
    return Tuple("", {v.x, v.y, v.z, v.w});
}
std::string ToString(Quaternion q)
{
    return Tuple("", {q.x, q.y, q.z, q.w});
}
std::string ToString(Color c)
{
    return Tuple("RGBA", {c.r, c.g, c.b, c.a});
}

} // namespace host
