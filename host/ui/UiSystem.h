#pragma once
// UiSystem: the host's UI service, a WorldSystem whose FrameEnd (after the renderer; see World.h)
// delivers the pointer presses the window layer queued since the last frame. It finds controls by
// their object's name for tests and scripts, and hit-tests screen points against the UiRects of
// the world's canvases: rectangles are axis-aligned, and the topmost one wins (a higher canvas
// sortingOrder, then later in the canvas's depth-first order). Not owned by the world: add it with
// world.AddSystem and remove it before it dies. Main thread only.

#include "host/core/WorldSystem.h"
#include "host/core/math/Vector2.h"

#include <string_view>
#include <vector>

namespace host
{

class Button;
class GameObject;
class Slider;
class Text;
class World;

class UiSystem : public WorldSystem
{
public:
    // Size of the screen the canvases are laid out on (pixels); the window layer sets it.
    Vector2 ScreenSize() const { return m_screenSize; }
    void SetScreenSize(Vector2 size);

    // Presses the first button, in creation order, whose object has this name and that can be
    // pressed (interactable, enabled, on an active object, not under an active canvas that blocks
    // presses beneath it); inactive ones are never pressed. Logs and returns false when there is none.
    static bool PressButton(World& world, std::string_view name);
    // The same, as a finger would find it: the button must also not be covered (a press at its
    // centre reaches it), so one under a modal popup or a loading overlay is refused. On refusal,
    // why (when given) says what covers it or that there is no such button; also logged.
    static bool PressButtonAsFinger(World& world, std::string_view name, std::string* why = nullptr);
    // Drags the first usable slider of that name to value, as a user would; logs and returns false
    // when there is none.
    static bool DragSlider(World& world, std::string_view name, float value);
    // The label on the object of that name: one on an active object first, else one on a hidden
    // panel (a countdown label keeps changing while the pause panel covers it). nullptr when none.
    static Text* FindText(const World& world, std::string_view name);
    static Button* FindButton(const World& world, std::string_view name, bool includeInactive = false);
    static Slider* FindSlider(const World& world, std::string_view name, bool includeInactive = false);

    // True while an active canvas that blocks presses beneath it sits above the canvas of control:
    // nothing may act on that control (a press, keyboard focus) until the blocking canvas goes.
    static bool BlockedBeneath(const World& world, const GameObject& control);

    // The topmost object under screenPoint (pixels from the bottom-left) that takes presses: an
    // active object with a UiRect and a live Image or Text whose raycastTarget is set.
    GameObject* HitTest(const World& world, Vector2 screenPoint) const;
    // The centre of a button on this screen (pixels from the bottom-left).
    Vector2 CentreOf(const Button& button) const;
    // Hit-tests and presses the nearest Button (or clicks the nearest Toggle) on the hit object or
    // its ancestors. True when something was pressed.
    bool PressAt(World& world, Vector2 screenPoint);
    // A press of the window layer, delivered in this system's next FrameEnd.
    void QueuePress(Vector2 screenPoint) { m_queuedPresses.push_back(screenPoint); }

    void FrameEnd(World& world) override;

private:
    Vector2 m_screenSize{1280.0f, 720.0f};
    std::vector<Vector2> m_queuedPresses;
};

} // namespace host
