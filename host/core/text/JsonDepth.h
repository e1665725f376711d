#pragma once
// JsonDepth: how deeply a JSON text nests its arrays and objects, found by one pass over the bytes
// without building anything, so a reader can refuse a hostile document before a recursive parser,
// printer or destructor walks it. Brackets inside strings (escapes included) do not count. Works on
// any text, valid JSON or not. Pure; any thread.

#include <cstddef>
#include <string_view>

namespace host
{

// The deepest nesting in text, stopping early (and returning limit + 1) once it passes limit.
inline std::size_t JsonNestingDepth(std::string_view text, std::size_t limit)
{
    std::size_t depth = 0;
    std::size_t deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text)
    {
        if (inString)
        {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"')
            inString = true;
        else if (c == '[' || c == '{')
        {
            if (++depth > deepest && (deepest = depth) > limit)
                return limit + 1;
        }
        else if ((c == ']' || c == '}') && depth > 0)
            --depth;
    }
    return deepest;
}

} // namespace host
