/*
 * Flattens the runs into one list of characters, breaks that list into lines and adds a quad for
 * each visible glyph. BreakLines measures and LayoutText moves its pen with the same Advance
 * function, so the widths used for wrapping and alignment match what is drawn. Each character
 * keeps the index of its run, through which its font, colour and slant are found again. Nothing is
 * laid out for a size of zero or less or for text without characters.
 */
#include "host/ui/draw/TextLayout.h"

#include "host/ui/draw/FontAtlas.h"
#include "host/ui/draw/UiDrawList.h"

#include <cmath>
#include <string>
#include <vector>

namespace host
{
namespace
{

struct Char
{
    char32_t c;
    int run;
};

// A range into the flattened characters. The newline or space a line was broken at belongs to no
// line and is not in its width.
struct Line
{
    std::size_t begin;
    std::size_t end; // one past the last character drawn
    float width;
};

const FontAtlas& FontFor(const TextRun& run, const FontAtlas& regular, const FontAtlas* bold)
{
    return run.bold && bold != nullptr ? *bold : regular;
}

float Advance(const std::vector<Char>& chars, std::size_t i, std::span<const TextRun> runs, float size,
              const FontAtlas& regular, const FontAtlas* bold)
{
    const FontAtlas& font = FontFor(runs[static_cast<std::size_t>(chars[i].run)], regular, bold);
    float a = font.Glyph(chars[i].c, size).advance;
    // Kerning applies only inside a run, as the next run may use another font.
    if (i + 1 < chars.size() && chars[i + 1].run == chars[i].run && chars[i + 1].c != U'\n')
        a += font.Kerning(chars[i].c, chars[i + 1].c, size);
    return a;
}

// Greedy wrapping: characters are added until one would pass maxWidth, then the line is cut at the
// last space or, without one, right before that character.
std::vector<Line> BreakLines(const std::vector<Char>& chars, std::span<const TextRun> runs, float size,
                             float maxWidth, const FontAtlas& regular, const FontAtlas* bold)
{
    std::vector<Line> lines;
    std::size_t lineStart = 0;
    float width = 0.0f;
    std::size_t lastSpace = std::string::npos;
    float widthAtSpace = 0.0f;
    for (std::size_t i = 0; i < chars.size(); ++i)
    {
        if (chars[i].c == U'\n')
        {
            // Pushed even when empty, so two newlines in a row leave a blank line.
            lines.push_back({lineStart, i, width});
            lineStart = i + 1;
            width = 0.0f;
            lastSpace = std::string::npos;
            continue;
        }
        const float advance = Advance(chars, i, runs, size, regular, bold);
        // The test on lineStart gives each wrapped line at least one character, so the loop gets
        // on even when a single glyph is wider than maxWidth. A space never starts a wrap and may
        // hang past the edge.
        if (width + advance > maxWidth && i > lineStart && chars[i].c != U' ')
        {
            if (lastSpace != std::string::npos && lastSpace > lineStart)
            {
                // With ten pixels per character and maxWidth 50, "abc def" overflows at e: the
                // line "abc" is stored with width 30, and the new line starts at d with its width
                // measured again as 10 before e is added.
                lines.push_back({lineStart, lastSpace, widthAtSpace});
                lineStart = lastSpace + 1;
                width = 0.0f;
                for (std::size_t k = lineStart; k < i; ++k)
                    width += Advance(chars, k, runs, size, regular, bold);
            }
            else
            {
                lines.push_back({lineStart, i, width});
                lineStart = i;
                width = 0.0f;
            }
            lastSpace = std::string::npos;
        }
        if (chars[i].c == U' ')
        {
            lastSpace = i;
            // Taken before the space's own advance is added, so centred and right-aligned lines
            // ignore the space they broke at.
            widthAtSpace = width;
        }
        width += advance;
    }
    lines.push_back({lineStart, chars.size(), width});
    return lines;
}

} // namespace

TextLayoutResult LayoutText(std::span<const TextRun> runs, const Rect& rect, float pixelSize,
                            TextAnchor alignment, const FontAtlas& regular, const FontAtlas* bold,
                            UiDrawList& out)
{
    TextLayoutResult result;
    if (pixelSize <= 0.0f || runs.empty())
        return result;
    std::vector<Char> chars;
    // Carriage returns are dropped, so a CR LF pair breaks the line once.
    for (std::size_t r = 0; r < runs.size(); ++r)
        for (const char32_t c : DecodeUtf8(runs[r].text))
            if (c != U'\r')
                chars.push_back({c, static_cast<int>(r)});
    if (chars.empty())
        return result;

    // The wrap width is at least one font size, even in a narrower or empty rect.
    const std::vector<Line> lines =
        BreakLines(chars, runs, pixelSize, Mathf::Max(rect.width, pixelSize), regular, bold);
    const float lineHeight = regular.LineHeight(pixelSize);
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    result.lines = static_cast<int>(lines.size());
    result.height = blockHeight;

    // Relies on the anchors being numbered row by row, three to a row: 5 gives column 2 and row 1,
    // right and middle.
    const int anchor = static_cast<int>(alignment);
    const int column = anchor % 3; // left, centre, right
    const int row = anchor / 3;    // upper, middle, lower
    float top = rect.y + rect.height;
    // For a rect 100 high at y 0 and a block of 40, top is 70, which leaves 30 above and below.
    if (row == 1)
        top = rect.y + (rect.height + blockHeight) * 0.5f;
    else if (row == 2)
        top = rect.y + blockHeight;

    for (std::size_t l = 0; l < lines.size(); ++l)
    {
        const Line& line = lines[l];
        result.width = Mathf::Max(result.width, line.width);
        float x = rect.x;
        if (column == 1)
            x = rect.x + (rect.width - line.width) * 0.5f;
        else if (column == 2)
            x = rect.x + rect.width - line.width;
        // Whole pixels for the pen keep small glyphs crisp.
        x = std::round(x);
        // The space left in a line after ascent and descent is split evenly above and below. With
        // line height 20, ascent 14 and descent 4, the first baseline lies 15 below top.
        const float baseline =
            std::round(top - lineHeight * static_cast<float>(l) - regular.Ascent(pixelSize) -
                       (lineHeight - regular.Ascent(pixelSize) - regular.Descent(pixelSize)) * 0.5f);
        for (std::size_t i = line.begin; i < line.end; ++i)
        {
            const TextRun& run = runs[static_cast<std::size_t>(chars[i].run)];
            const FontAtlas& font = FontFor(run, regular, bold);
            const GlyphQuad q = font.Glyph(chars[i].c, pixelSize);
            if (chars[i].c != U' ' && q.x1 > q.x0)
            {
                // Together skew and lean slant the glyph about the baseline: from y -5 to 15, the
                // bottom edge moves 1 left and the top edge 3 right.
                const float skew = run.italic ? (q.y1 - q.y0) * 0.2f : 0.0f;
                const float lean = run.italic ? q.y0 * 0.2f : 0.0f;
                out.AddQuad(Rect{x + q.x0 + lean, baseline + q.y0, q.x1 - q.x0, q.y1 - q.y0},
                            Rect{q.u0, q.v0, q.u1 - q.u0, q.v1 - q.v0}, run.color, font.AtlasTexture().get(),
                            {}, skew);
                ++result.glyphs;
            }
            x += Advance(chars, i, runs, pixelSize, regular, bold);
        }
    }
    return result;
}

} // namespace host
