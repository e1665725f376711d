#pragma once
// Canvas: the root of a tree of UI objects, laid out in reference pixels and scaled to the screen:
// the scale moves between fitting the reference width (matchWidthOrHeight 0) and the reference
// height (1) on a logarithmic scale, so a layout made for one aspect ratio stays usable on another.
// Canvases draw (and take pointer presses) in order of sortingOrder, higher on top. A canvas that
// blocks presses beneath (a full-screen ad, a modal card) keeps every button of a lower canvas from
// being pressed while it is active, by pointer or by name. The fit is multiplied by the player's UI
// scale from the host settings file (host/ui/UiScale.h), read again only when that file changes.
// A choice above 100 % grows the canvas only as far as its layout (layoutSize, the reference
// resolution unless set) still fits inside the screen, and never below its size at 100 %: a larger
// choice than the window has room for draws as large as fits, and the choice itself is kept.
// Main thread only.

#include "host/core/Component.h"
#include "host/core/math/Vector2.h"

namespace host
{

class HostSettings;

class Canvas : public ComponentOf<Canvas>
{
public:
    Vector2 referenceResolution{1280.0f, 720.0f}; // (reference pixels)
    float matchWidthOrHeight = 0.5f;              // 0 width .. 1 height
    int sortingOrder = 0;
    bool blocksPressesBeneath = false;
    // The room the canvas's content needs to show whole (reference pixels); zero: the reference
    // resolution. A canvas of a few corner readouts needs less than one of full-screen panels.
    Vector2 layoutSize;

    // Screen pixels per reference pixel for a screen of screenSize pixels.
    float ScaleFactor(Vector2 screenSize) const;
    // The share of the player's UI scale that the screen has room for: ScaleFactor over the fit
    // at 100 % (1.25 when a 125 % choice fits, 1 when the window only has room for the layout).
    float ShownUiScale(Vector2 screenSize) const;
    // The canvas's own size in reference pixels on that screen.
    Vector2 CanvasSize(Vector2 screenSize) const;

private:
    float PlayerScale() const;
    // The fit to the screen before the player's scale and the cap.
    float Fit(Vector2 screenSize) const;

    // The UI scale as last read, and the settings file and revision it was read from.
    mutable float m_playerScale = 1.0f;
    mutable const HostSettings* m_settingsSeen = nullptr;
    mutable unsigned m_settingsRevision = 0;
};

} // namespace host
