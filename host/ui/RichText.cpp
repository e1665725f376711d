/*
 * Splits marked-up label text with one left-to-right scan. Walk stops at each '<', asks ReadTag
 * what starts there, and tracks the style with a colour stack and two depth counters. When a tag
 * takes effect, the text gathered before it goes to a callback in the style that held until then.
 * ParseRichText collects these pieces into runs and StripRichText joins them without their style,
 * so both agree on what counts as markup.
 */
#include "host/ui/RichText.h"

#include <array>
#include <optional>
#include <utility>

namespace host
{
namespace
{

std::optional<Color> NamedColor(std::string_view name)
{
    static constexpr std::array<std::pair<std::string_view, Color>, 12> kNames{{
        {"black", {0.0f, 0.0f, 0.0f, 1.0f}},
        {"blue", {0.0f, 0.0f, 1.0f, 1.0f}},
        {"cyan", {0.0f, 1.0f, 1.0f, 1.0f}},
        {"gray", {0.5f, 0.5f, 0.5f, 1.0f}},
        {"green", {0.0f, 0.5f, 0.0f, 1.0f}},
        {"grey", {0.5f, 0.5f, 0.5f, 1.0f}},
        {"lime", {0.0f, 1.0f, 0.0f, 1.0f}},
        {"magenta", {1.0f, 0.0f, 1.0f, 1.0f}},
        {"orange", {1.0f, 0.647f, 0.0f, 1.0f}},
        {"red", {1.0f, 0.0f, 0.0f, 1.0f}},
        {"white", {1.0f, 1.0f, 1.0f, 1.0f}},
        {"yellow", {1.0f, 1.0f, 0.0f, 1.0f}},
    }};
    // Names match exactly, case included: "red" is found, "Red" is not, and its tag then stays in
    // the text.
    for (const auto& [key, color] : kNames)
        if (key == name)
            return color;
    return std::nullopt;
}

std::optional<Color> ParseColorValue(std::string_view value)
{
    // Drops one matching pair of quotes, so "red" in quotes (5 characters) becomes the 3 in the
    // middle. The size test keeps a lone quote from counting as both ends.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    if (!value.empty() && value.front() == '#')
        return Color::FromHex(value);
    return NamedColor(value);
}

enum class TagKind
{
    None,
    OpenColor,
    CloseColor,
    OpenBold,
    CloseBold,
    OpenItalic,
    CloseItalic,
};

struct Tag
{
    TagKind kind = TagKind::None;
    Color color;
    std::size_t length = 0;
};

// The tag starting at text[0] == '<', or kind None when it is not one we understand.
Tag ReadTag(std::string_view text)
{
    // The first '>' ends the tag. In "<b>x" it is at index 2, which gives the body "b" and a
    // length of 3.
    const std::size_t close = text.find('>');
    if (close == std::string_view::npos)
        return {};
    const std::string_view body = text.substr(1, close - 1);
    Tag tag;
    tag.length = close + 1;
    if (body == "b")
        tag.kind = TagKind::OpenBold;
    else if (body == "/b")
        tag.kind = TagKind::CloseBold;
    else if (body == "i")
        tag.kind = TagKind::OpenItalic;
    else if (body == "/i")
        tag.kind = TagKind::CloseItalic;
    else if (body == "/color")
        tag.kind = TagKind::CloseColor;
    else if (body.starts_with("color="))
    {
        const std::optional<Color> color = ParseColorValue(body.substr(6));
        // A colour that cannot be read makes the whole tag plain text, so no colour is pushed for
        // it.
        if (!color)
            return {};
        tag.kind = TagKind::OpenColor;
        tag.color = *color;
    }
    return tag.kind == TagKind::None ? Tag{} : tag;
}

struct Style
{
    Color color;
    bool bold = false;
    bool italic = false;
};

template <class OnText> void Walk(std::string_view text, Color baseColor, OnText&& onText)
{
    // The base colour stays at the bottom of the stack: CloseColor pops only while more than one
    // entry is left, so back() is valid throughout.
    std::vector<Color> colors{baseColor};
    // Depths rather than flags: in "<b><b>x</b>y</b>" the y is still bold. Bold, italic and colour
    // are tracked apart, so their closing tags may come in any order.
    int bold = 0;
    int italic = 0;
    std::size_t i = 0;
    std::size_t literalStart = 0;
    // Sends out the text from literalStart up to end. It must run before the style changes, or the
    // earlier text would take the new style. Adjacent tags leave nothing between them and cause no
    // call.
    auto flush = [&](std::size_t end)
    {
        if (end > literalStart)
            onText(text.substr(literalStart, end - literalStart), Style{colors.back(), bold > 0, italic > 0});
    };
    while (i < text.size())
    {
        if (text[i] != '<')
        {
            ++i;
            continue;
        }
        const Tag tag = ReadTag(text.substr(i));
        bool consumed = true;
        switch (tag.kind)
        {
        case TagKind::OpenColor:
            flush(i);
            colors.push_back(tag.color);
            break;
        case TagKind::CloseColor:
            if (colors.size() > 1)
            {
                flush(i);
                colors.pop_back();
            }
            else
                consumed = false;
            break;
        case TagKind::OpenBold:
            flush(i);
            ++bold;
            break;
        case TagKind::CloseBold:
            if (bold > 0)
            {
                flush(i);
                --bold;
            }
            else
                consumed = false;
            break;
        case TagKind::OpenItalic:
            flush(i);
            ++italic;
            break;
        case TagKind::CloseItalic:
            if (italic > 0)
            {
                flush(i);
                --italic;
            }
            else
                consumed = false;
            break;
        case TagKind::None:
            consumed = false;
            break;
        }
        if (consumed)
        {
            // In "a<b>c" the tag starts at 1 and is 3 long, so scanning and the next piece both
            // resume at 4.
            i += tag.length;
            literalStart = i;
        }
        else
        {
            // Steps over one character only, so a tag right behind is still found: in "<<b>" the
            // first '<' stays text and "<b>" opens bold. literalStart does not move, which keeps
            // the '<' in the next piece.
            ++i; // the '<' is plain text
        }
    }
    flush(text.size());
}

} // namespace

std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor)
{
    std::vector<TextRun> runs;
    Walk(text, baseColor,
         [&](std::string_view piece, const Style& style)
         {
             // Tags can leave the style as it was: "a<b></b>c" arrives as two pieces of one style
             // and becomes the single run "ac".
             if (!runs.empty() && runs.back().color == style.color && runs.back().bold == style.bold &&
                 runs.back().italic == style.italic)
                 runs.back().text += piece;
             else
                 runs.push_back(TextRun{std::string(piece), style.color, style.bold, style.italic});
         });
    return runs;
}

std::string StripRichText(std::string_view text)
{
    std::string plain;
    plain.reserve(text.size());
    // The colour passed here has no effect on the result, since the callback ignores the style.
    Walk(text, Color::White(), [&](std::string_view piece, const Style&) { plain += piece; });
    return plain;
}

} // namespace host
