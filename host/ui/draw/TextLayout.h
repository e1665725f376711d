#pragma once
// TextLayout: places the runs of a label inside its rectangle: lines break at '\n' and, when a word
// would run past the right edge, before that word (a word longer than the line breaks where it must);
// the block of lines is aligned by the label's anchor. Bold runs use the bold font when there is one,
// italic runs lean by a fifth of the font size. Coordinates in screen pixels, y up. Main thread only.

#include "host/ui/Rect.h"
#include "host/ui/RichText.h"
#include "host/ui/Text.h"

#include <span>

namespace host
{

class FontAtlas;
class UiDrawList;

struct TextLayoutResult
{
    int lines = 0;
    float width = 0.0f;  // widest line (pixels)
    float height = 0.0f; // (pixels)
    int glyphs = 0;      // quads added
};

TextLayoutResult LayoutText(std::span<const TextRun> runs, const Rect& rect, float pixelSize,
                            TextAnchor alignment, const FontAtlas& regular, const FontAtlas* bold,
                            UiDrawList& out);

} // namespace host
