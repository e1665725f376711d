#pragma once
// Text: a label on a UI object: its text (UTF-8, with colour markup when richText is on; see
// RichText.h), font size, colour and alignment inside its UiRect. Main thread only.

#include "host/core/Component.h"
#include "host/core/math/Color.h"
#include "host/ui/RichText.h"

#include <string>
#include <vector>

namespace host
{

enum class TextAnchor
{
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Text : public ComponentOf<Text>
{
public:
    std::string text;
    int fontSize = 14; // (reference pixels)
    Color color = Color::Black();
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    bool raycastTarget = true; // takes pointer presses (see UiSystem::HitTest)

    // The runs to draw: the parsed markup, or the whole text in color when richText is off.
    std::vector<TextRun> Runs() const;
    // What a reader sees: the text without its markup.
    std::string PlainText() const;
};

} // namespace host
