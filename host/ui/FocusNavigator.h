#pragma once
// FocusNavigator: keyboard and game-pad use of a canvas's buttons. The arrows and the pad's D-pad
// move the focus to the nearest usable button that way, Tab and Shift+Tab step through them in
// building order, Return and the pad's A press the focused one, and Escape and the pad's B (Start
// arrives as Escape) press the back button on screen (Button::isBack). A usable button can be
// pressed (active, interactable) and is not covered where a pointer would press it: under a modal
// popup only the popup's buttons take the focus or the back key, as a finger would find.
//
// The focus shows as a ring of four bars round the button, a child of it so it follows the
// button's layout; it shows after the first navigation key and hides on a pointer press, or when the
// button stops being usable. While one of the quiet panels is shown (a level's driving panel, whose
// arrows steer) the navigator does nothing and hides the ring; while one of the holding panels is
// shown (a prompt waiting for a key to bind) it does nothing and keeps the ring where it is. Put it
// on the canvas root; buttons are gathered only when a navigation key is pressed. Main thread only.

#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/math/Color.h"
#include "host/ui/Button.h"

#include <vector>

namespace host
{

class GameObject;

class FocusNavigator : public ComponentOf<FocusNavigator>
{
public:
    static constexpr Color kRingColour{1.0f, 0.85f, 0.2f, 1.0f};
    static constexpr float kRingWidth = 5.0f; // (reference pixels)

    std::vector<Handle<GameObject>> quietPanels;
    std::vector<Handle<GameObject>> holdingPanels;

    void Update() override;

    // The focused button, or nullptr.
    Button* Focused() const { return m_focused.Get(); }
    bool RingShown() const;

    // Moves the focus as the key would: +1/-1 steps in building order, or a direction (x, y).
    void MoveFocus(float dx, float dy);
    void StepFocus(int step);

private:
    void Gather(std::vector<Button*>& out) const;
    bool Usable(const Button& button) const;
    void SetFocus(Button* button);
    void ShowRing(bool shown);

    Handle<Button> m_focused;
    Handle<GameObject> m_ring;
};

} // namespace host
