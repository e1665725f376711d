#pragma once
// MenuWidgets: the menu's UI building blocks and its look: canvases, panels, pictures, labels and
// buttons, sized in reference pixels of a 1280 x 720 canvas that matches the screen height (so a
// button keeps its size in screen height on any window or phone; anchors spread controls to the
// edges). Every button is at least 64 reference pixels tall, a comfortable thumb on a phone and an
// easy mouse target. Objects are named as given: tests and scripts press and read them by name, so
// a name must be unique in the scene. Main thread only.

#include "host/core/GameObject.h"
#include "host/core/math/Color.h"
#include "host/core/math/Vector2.h"
#include "host/ui/Text.h"
#include "host/ui/UiLayout.h"

#include <functional>
#include <memory>
#include <string>

namespace host
{
class Button;
class Image;
class Texture;
} // namespace host

namespace menu
{

// The menu's colours.
namespace theme
{
inline constexpr host::Color kBackdrop{0.03f, 0.05f, 0.10f, 0.82f}; // panels over the garage stage
inline constexpr host::Color kDialog{0.10f, 0.13f, 0.22f, 0.97f};
inline constexpr host::Color kDim{0.0f, 0.0f, 0.0f, 0.6f};
inline constexpr host::Color kAccent{1.0f, 0.74f, 0.1f, 1.0f};   // primary buttons: play, select
inline constexpr host::Color kButton{0.20f, 0.45f, 0.85f, 1.0f}; // ordinary buttons
inline constexpr host::Color kQuiet{0.28f, 0.31f, 0.38f, 1.0f};  // back and secondary buttons
inline constexpr host::Color kDanger{0.85f, 0.22f, 0.2f, 1.0f};
inline constexpr host::Color kEasy{0.25f, 0.7f, 0.3f, 1.0f};
inline constexpr host::Color kHard{0.95f, 0.55f, 0.1f, 1.0f};
inline constexpr host::Color kImpossible{0.8f, 0.15f, 0.25f, 1.0f};
inline constexpr host::Color kText = host::Color::White();
inline constexpr host::Color kTitle{1.0f, 0.85f, 0.3f, 1.0f};
} // namespace theme

using Place = host::UiPlace;
using host::MakeCanvas;
using host::MakePanel;

// A picture (a plain rectangle without a texture); raycast says whether it takes presses.
host::Image& MakePicture(host::GameObject& parent, const std::string& name, const Place& place,
                         std::shared_ptr<host::Texture> sprite, host::Color colour, bool raycast = false);
// A label; never takes presses, so it cannot swallow one meant for a button under it.
host::Text& MakeLabel(host::GameObject& parent, const std::string& name, const std::string& text,
                      const Place& place, int fontSize, host::Color colour = theme::kText,
                      host::TextAnchor alignment = host::TextAnchor::MiddleCenter);
// A button with a rounded face of colour face and a centred caption; the caption's object is
// name + "Label". onClick listeners run in order.
host::Button& MakeButton(host::GameObject& parent, const std::string& name, const std::string& caption,
                         const Place& place, host::Color face, std::function<void()> onClick);
// The caption label MakeButton made.
host::Text* ButtonLabel(host::Button& button);

} // namespace menu
