#pragma once
// RichText: splits label text with markup into runs of one style. Understood: <color=#RRGGBB>,
// <color=#RRGGBBAA> and a few colour names (<color=red>) closed by </color>, <b>..</b> and
// <i>..</i>; tags nest. A tag the parser does not understand, or a closing tag with nothing open,
// stays in the text as written; a tag left open runs to the end. Any thread.

#include "host/core/math/Color.h"

#include <string>
#include <string_view>
#include <vector>

namespace host
{

struct TextRun
{
    std::string text;
    Color color;
    bool bold = false;
    bool italic = false;
    bool operator==(const TextRun&) const = default;
};

// Runs in order; neighbours of the same style are merged and empty runs left out.
std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor);
// The text without the markup the parser understands.
std::string StripRichText(std::string_view text);

} // namespace host
