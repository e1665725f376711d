#pragma once
// Canvas: the root of a tree of UI objects, laid out in reference pixels and scaled to the screen:
// the scale moves between fitting the reference width (matchWidthOrHeight 0) and the reference
// height (1) on a logarithmic scale, so a layout made for one aspect ratio stays usable on another.
// Canvases draw (and take pointer presses) in order of sortingOrder, higher on top. A canvas that
// blocks presses beneath (a full-screen ad, a modal card) keeps every button of a lower canvas from
// being pressed while it is active, by pointer or by name. The fit is multiplied by the player's UI
// scale from the host settings file (host/ui/UiScale.h), read again only when that file changes.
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

    // Screen pixels per reference pixel for a screen of screenSize pixels.
    float ScaleFactor(Vector2 screenSize) const;
    // The canvas's own size in reference pixels on that screen.
    Vector2 CanvasSize(Vector2 screenSize) const;

private:
    float PlayerScale() const;

    // The UI scale as last read, and the settings file and revision it was read from.
    mutable float m_playerScale = 1.0f;
    mutable const HostSettings* m_settingsSeen = nullptr;
    mutable unsigned m_settingsRevision = 0;
};

} // namespace host
