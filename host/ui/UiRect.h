#pragma once
// UiRect: where a UI object sits inside its parent's rectangle, in reference pixels of its canvas.
// The anchors pick a point (or, when they differ, a stretched span) of the parent as shares of its
// size; the rectangle's pivot sits at anchoredPosition from there, and sizeDelta is the size beyond
// the anchors' span. An object with a Canvas covers the whole canvas; an object without a UiRect
// takes its parent's rectangle. Main thread only.

#include "host/core/Component.h"
#include "host/core/math/Vector2.h"
#include "host/ui/Rect.h"

namespace host
{

class UiRect : public ComponentOf<UiRect>
{
public:
    Vector2 anchorMin{0.5f, 0.5f}; // share of the parent (0..1 per axis)
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};         // share of this rectangle
    Vector2 anchoredPosition;          // (reference pixels)
    Vector2 sizeDelta{100.0f, 100.0f}; // (reference pixels)

    // Fill the parent exactly (a full-screen panel).
    void Stretch();

    // This rectangle on its canvas (reference pixels) and on a screen of screenSize pixels.
    Rect RectInCanvas(Vector2 screenSize) const;
    Rect ScreenRect(Vector2 screenSize) const;
};

} // namespace host
