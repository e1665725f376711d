#pragma once
// UiLayout: the building blocks every screen of the game is laid out with: a canvas covering the
// screen (1280 x 720 reference pixels, matching the screen height, so controls keep their size in
// screen height on any window or phone while anchors spread them to the edges), full-screen panels,
// and the placement of a control on its parent. Objects are named as given: tests and scripts find
// them by name. Main thread only.

#include "host/core/GameObject.h"
#include "host/core/math/Color.h"
#include "host/core/math/Vector2.h"

#include <string>

namespace host
{

class UiRect;

// The UI layer: cameras that draw the world leave it to the canvas.
inline constexpr int kUiLayer = 5;

struct UiPlace
{
    Vector2 anchor{0.5f, 0.5f}; // point of the parent the control hangs from (shares)
    Vector2 position;           // offset of the control's centre from there (reference pixels)
    Vector2 size{200.0f, 80.0f}; // (reference pixels)
};

// A root object on the UI layer with a Canvas covering the screen.
GameObject& MakeCanvas(World& world, const std::string& name, int sortingOrder);
// A full-screen child on its parent's layer; a backdrop colour with alpha above 0 gives it an image,
// which also takes the presses meant for what lies under it.
GameObject& MakePanel(GameObject& parent, const std::string& name, bool active, Color backdrop = Color::Clear());
// Puts a UiRect on object at place.
UiRect& PlaceRect(GameObject& object, const UiPlace& place);

} // namespace host
