/*
 * Computes rectangles by climbing from the object to its nearest canvas, or to the root when there
 * is none, then placing each UiRect in its parent's result on the way back. Nothing is cached, so
 * a moved ancestor shows in the next call. The work is done in canvas units, and ScreenRect scales
 * the result to pixels at the end.
 */
#include "host/ui/UiRect.h"

#include "host/core/GameObject.h"
#include "host/ui/Canvas.h"

namespace host
{
namespace
{

Rect Place(const UiRect& r, const Rect& parent)
{
    const Vector2 anchorLo = parent.Min() + Vector2::Scale(parent.Size(), r.anchorMin);
    const Vector2 anchorHi = parent.Min() + Vector2::Scale(parent.Size(), r.anchorMax);
    // With a 1280 x 720 parent at the origin, default anchors and pivot, no offset and a sizeDelta
    // of 200 x 80, the span is 0, the pivot lands at (640, 360) and the lower corner at (540,
    // 320).
    const Vector2 size = (anchorHi - anchorLo) + r.sizeDelta;
    const Vector2 pivotAt = anchorLo + Vector2::Scale(anchorHi - anchorLo, r.pivot) + r.anchoredPosition;
    const Vector2 lo = pivotAt - Vector2::Scale(size, r.pivot);
    return Rect{lo.x, lo.y, size.x, size.y};
}

Rect Resolve(const GameObject& object, Vector2 canvasSize)
{
    // The climb ends here: a UiRect on the canvas object itself does not affect the result.
    if (object.GetComponent<Canvas>() != nullptr)
        return Rect{0.0f, 0.0f, canvasSize.x, canvasSize.y};
    const Rect parent = object.Parent() != nullptr ? Resolve(*object.Parent(), canvasSize)
                                                   : Rect{0.0f, 0.0f, canvasSize.x, canvasSize.y};
    const UiRect* rect = object.GetComponent<UiRect>();
    return rect != nullptr ? Place(*rect, parent) : parent;
}

float ScaleOf(const GameObject& object, Vector2 screenSize)
{
    const Canvas* canvas = object.GetComponentInParent<Canvas>();
    return canvas != nullptr ? canvas->ScaleFactor(screenSize) : 1.0f;
}

} // namespace

void UiRect::Stretch()
{
    anchorMin = Vector2::Zero();
    anchorMax = Vector2::One();
    anchoredPosition = Vector2::Zero();
    sizeDelta = Vector2::Zero();
}

Rect UiRect::RectInCanvas(Vector2 screenSize) const
{
    // Dividing by the scale gives the canvas size: at 1.5, a 1920 x 1080 screen is 1280 x 720
    // units.
    const float scale = ScaleOf(GetGameObject(), screenSize);
    return Resolve(GetGameObject(), screenSize / scale);
}

Rect UiRect::ScreenRect(Vector2 screenSize) const
{
    const float scale = ScaleOf(GetGameObject(), screenSize);
    const Rect r = Resolve(GetGameObject(), screenSize / scale);
    return Rect{r.x * scale, r.y * scale, r.width * scale, r.height * scale};
}

} // namespace host
