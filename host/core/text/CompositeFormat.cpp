// Composite formatting: "{index[,alignment][:pattern]}" items with "{{" / "}}" escapes.

#include "host/core/text/TextFormat.h"

#include <optional>

namespace host
{
namespace
{

// Turns one argument into text, before any padding. Numbers honour the pattern; bool, char and
// string arguments ignore it.
std::string FormatOne(const FormatArg& arg, std::string_view pattern)
{
    switch (arg.GetKind())
    {
    case FormatArg::Kind::Float:
        // Both {0} and {0:} arrive here with an empty pattern and take the default format for the
        // kind.
        return pattern.empty() ? FormatFloat(arg.AsFloat()) : FormatNumber(arg.AsFloat(), pattern);
    case FormatArg::Kind::Double:
        return pattern.empty() ? FormatDouble(arg.AsDouble()) : FormatNumber(arg.AsDouble(), pattern);
    case FormatArg::Kind::Integer:
        return pattern.empty() ? ToString(arg.AsInteger()) : FormatNumber(arg.AsInteger(), pattern);
    case FormatArg::Kind::Bool:
        return arg.AsBool() ? "True" : "False";
    case FormatArg::Kind::Char:
        return std::string(1, arg.AsChar());
    case FormatArg::Kind::String:
        return std::string(arg.AsString());
    }
    return {};
}

// Columns a UTF-8 string takes: one per code point (continuation bytes do not count).
int Columns(std::string_view s)
{
    int count = 0;
    for (const char c : s)
    {
        // Continuation bytes have the form 10xxxxxx. A two-byte character such as C3 A9 counts
        // once: C3 masks to C0, A9 masks to 80.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
        {
            ++count;
        }
    }
    return count;
}

// One parsed item. A positive alignment pads on the left, a negative one on the right, and 0 means
// no padding. The pattern is a view into the format string, so an Item must not outlive that text.
struct Item
{
    std::size_t index = 0;
    int alignment = 0;
    std::string_view pattern;
    std::size_t end = 0; // position just past the closing brace
};

// Reads one item starting at the '{' at `open`; empty when it is malformed.
std::optional<Item> ReadItem(std::string_view f, std::size_t open)
{
    Item item;
    std::size_t i = open + 1;
    auto skipSpaces = [&]
    {
        while (i < f.size() && f[i] == ' ')
        {
            ++i;
        }
    };
    // Reads decimal digits at i and leaves i just past them. Fails when there is no digit or the
    // value passes the limit; testing after each digit stops a long run of digits from
    // overflowing.
    auto readNumber = [&](std::size_t limit) -> std::optional<std::size_t>
    {
        const std::size_t start = i;
        std::size_t value = 0;
        while (i < f.size() && f[i] >= '0' && f[i] <= '9')
        {
            value = value * 10 + static_cast<std::size_t>(f[i] - '0');
            if (value > limit)
            {
                return std::nullopt;
            }
            ++i;
        }
        if (i == start)
        {
            return std::nullopt;
        }
        return value;
    };

    // No spaces are skipped before the index, so "{ 0}" is malformed while "{0 }" is accepted.
    const auto index = readNumber(1000000);
    if (!index)
    {
        return std::nullopt;
    }
    item.index = *index;
    skipSpaces();
    if (i < f.size() && f[i] == ',')
    {
        ++i;
        skipSpaces();
        const bool left = i < f.size() && f[i] == '-';
        if (left)
        {
            ++i;
        }
        const auto width = readNumber(static_cast<std::size_t>(kMaxAlignment));
        if (!width)
        {
            return std::nullopt;
        }
        item.alignment = left ? -static_cast<int>(*width) : static_cast<int>(*width);
        skipSpaces();
    }
    if (i < f.size() && f[i] == ':')
    {
        ++i;
        const std::size_t start = i;
        // The pattern ends at the first brace of either kind, so it cannot contain escaped braces;
        // stopping at '{' makes the check below reject the item.
        while (i < f.size() && f[i] != '}' && f[i] != '{')
        {
            ++i;
        }
        item.pattern = f.substr(start, i - start);
    }
    if (i >= f.size() || f[i] != '}')
    {
        return std::nullopt;
    }
    item.end = i + 1;
    return item;
}

} // namespace

// Copies literal text and expands items in one pass from left to right. Any error abandons the
// partial output and returns the whole format string unchanged, so a bad format shows up as
// itself.
std::string FormatComposite(std::string_view format, std::initializer_list<FormatArg> args)
{
    std::string out;
    out.reserve(format.size() + 16);
    std::size_t i = 0;
    while (i < format.size())
    {
        const char c = format[i];
        if (c == '{')
        {
            // The escape must be tested before an item is read: "{{0}}" yields the literal text
            // {0}.
            if (i + 1 < format.size() && format[i + 1] == '{')
            {
                out.push_back('{');
                i += 2;
                continue;
            }
            const std::optional<Item> item = ReadItem(format, i);
            if (!item || item->index >= args.size())
            {
                return std::string(format);
            }
            const std::string text = FormatOne(args.begin()[item->index], item->pattern);
            const int width = item->alignment < 0 ? -item->alignment : item->alignment;
            // Text wider than the field gives a negative pad and is kept whole. For "{0,5}" and
            // "abc", pad is 2 and two spaces go in front; "{0,-5}" puts them behind.
            const int pad = width - Columns(text);
            if (pad > 0 && item->alignment > 0)
            {
                out.append(static_cast<std::size_t>(pad), ' ');
            }
            out += text;
            if (pad > 0 && item->alignment < 0)
            {
                out.append(static_cast<std::size_t>(pad), ' ');
            }
            i = item->end;
        }
        else if (c == '}')
        {
            if (i + 1 < format.size() && format[i + 1] == '}')
            {
                out.push_back('}');
                i += 2;
                continue;
            }
            // Items consume their own closing brace, so a single '}' met here has no opening
            // partner and is an error.
            return std::string(format);
        }
        else
        {
            out.push_back(c);
            ++i;
        }
    }
    return out;
}

} // namespace host
