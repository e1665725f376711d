#pragma once
// UiBuilders: small helpers the scene builders lay out their canvases with. Positions and sizes
// are reference pixels of the canvas (see host/ui/Canvas.h); anchors are shares of the parent.
// Objects are named as given: scripts and tests press buttons and read labels by those names, so a
// name used twice in one scene is a bug. Main thread only.

#include "host/core/GameObject.h"
#include "host/core/math/Color.h"
#include "host/core/math/Vector2.h"
#include "host/ui/UiLayout.h"

#include <functional>
#include <string>

namespace host
{
class Button;
class Text;
} // namespace host

namespace scenes
{

using UiPlacement = host::UiPlace;
using host::MakeCanvas;
using host::MakePanel;

// A label.
host::Text& MakeText(host::GameObject& parent, const std::string& name, const std::string& text,
                     const UiPlacement& place, int fontSize, host::Color colour = host::Color::White());
// A button with a plate and a centred caption (the caption object is name + "Label").
host::Button& MakeButton(host::GameObject& parent, const std::string& name, const std::string& caption,
                         const UiPlacement& place, std::function<void()> onClick);

} // namespace scenes
