#pragma once
// PointerRouter: what the mouse and the fingers do to the UI. A pointer going down over a control
// takes it: an on-screen TouchControl is held until the pointer lifts or slides onto another control
// (a thumb rocking between steer left and steer right); a Button or Toggle is clicked when the
// pointer lifts over the same one, through UiSystem::QueuePress, so its listeners run at the UI's
// place in the frame; a Slider follows the pointer while it is down. Pointer ids are the window
// layer's (the mouse is kMousePointer, fingers their own ids). Screen points in pixels from the
// bottom-left. Does not own the UiSystem. Main thread only.

#include "host/core/Handle.h"
#include "host/core/math/Vector2.h"

#include <cstdint>
#include <vector>

namespace host
{

class GameObject;
class InputFeed;
class UiSystem;
class World;

class PointerRouter
{
public:
    static constexpr std::int64_t kMousePointer = -1;

    explicit PointerRouter(UiSystem& ui) : m_ui(&ui) {}

    // True when the pointer landed on a control (the press is the UI's, not the game's).
    bool Down(World& world, std::int64_t pointer, Vector2 point);
    void Move(World& world, std::int64_t pointer, Vector2 point);
    void Up(World& world, std::int64_t pointer, Vector2 point);
    // Focus lost or a touch cancelled: every pointer lets go without clicking.
    void CancelAll();

    // The object is held by some pointer (a pressed button, a held touch control).
    bool IsPressed(const GameObject& object) const;
    int ActivePointers() const { return static_cast<int>(m_pointers.size()); }

    // What the held touch controls feed this frame (the Touch source of the feed).
    void Contribute(InputFeed& feed) const;

private:
    enum class Kind
    {
        None,
        Touch,
        Click,
        Slider,
    };
    struct Pointer
    {
        std::int64_t id = 0;
        Kind kind = Kind::None;
        Handle<GameObject> target;
    };
    // The control under the point and what kind of taking it allows.
    std::pair<GameObject*, Kind> ControlAt(World& world, Vector2 point) const;
    void DragSlider(GameObject& target, Vector2 point) const;
    Pointer* Find(std::int64_t id);

    UiSystem* m_ui;
    std::vector<Pointer> m_pointers;
};

} // namespace host
