/*
 * Chooses between parsed markup and literal text; with richText off, tags are ordinary characters
 * in both methods.
 */
#include "host/ui/Text.h"

namespace host
{

std::vector<TextRun> Text::Runs() const
{
    if (richText)
        return ParseRichText(text, color);
    if (text.empty())
        return {};
    return {TextRun{text, color, false, false}};
}

std::string Text::PlainText() const
{
    return richText ? StripRichText(text) : text;
}

} // namespace host
