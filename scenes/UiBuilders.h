#pragma once
// UiBuilders: small helpers the scene builders lay out their canvases with. Positions and sizes
// are reference pixels of the canvas (see host/ui/Canvas.h); anchors are shares of the parent.
// Objects are named as given: scripts and tests press buttons and read labels by those names, so a
// name used twice in one scene is a bug. Main thread only.

#include "host/core/GameObject.h"
#include "host/core/math/Color.h"
#include "host/core/math/Vector2.h"

#include <functional>
#include <string>

namespace host
{
class Button;
class Text;
} // namespace host

namespace scenes
{

struct UiPlacement
{
    host::Vector2 anchor{0.5f, 0.5f}; // point of the parent the control hangs from
    host::Vector2 position;           // offset of the control's centre from that point
    host::Vector2 size{200.0f, 80.0f};
};

// A root object with a Canvas covering the screen.
host::GameObject& MakeCanvas(host::World& world, const std::string& name, int sortingOrder);
// A full-screen child, optionally with a tinted backdrop; active as asked.
host::GameObject& MakePanel(host::GameObject& parent, const std::string& name, bool active,
                            host::Color backdrop = host::Color::Clear());
// A label.
host::Text& MakeText(host::GameObject& parent, const std::string& name, const std::string& text,
                     const UiPlacement& place, int fontSize, host::Color colour = host::Color::White());
// A button with a plate and a centred caption (the caption object is name + "Label").
host::Button& MakeButton(host::GameObject& parent, const std::string& name, const std::string& caption,
                         const UiPlacement& place, std::function<void()> onClick);

} // namespace scenes
