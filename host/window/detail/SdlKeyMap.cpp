/*
 * Turns an SDL key code into the host's code in three steps: a printable code passes through
 * unchanged, a function key is moved by its distance from F1, and a switch pairs up the rest. It
 * keeps no state, and a key that no step knows gives KeyCode::None.
 */
#include "host/window/detail/SdlKeyMap.h"

#include "host/ui/KeyCode.h"

namespace host::detail
{

int HostKeyCode(SDL_Keycode key)
{
    // SDL's printable keys are their (lower-case) ASCII codes, as the host's are.
    if (key >= SDLK_SPACE && key <= SDLK_z)
        return static_cast<int>(key);
    // Both tables must number F1 to F12 in one unbroken run: F3 is two past SDLK_F1, so it becomes
    // KeyCode::F1 + 2.
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return KeyCode::F1 + static_cast<int>(key - SDLK_F1);
    switch (key)
    {
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_TAB:
        return KeyCode::Tab;
    // The keypad's Enter shares the main key's code, so the two cannot be told apart afterwards.
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return KeyCode::Return;
    case SDLK_PAUSE:
        return KeyCode::Pause;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: // a phone's back button
        return KeyCode::Escape;
    case SDLK_DELETE:
        return KeyCode::Delete;
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_INSERT:
        return KeyCode::Insert;
    case SDLK_HOME:
        return KeyCode::Home;
    case SDLK_END:
        return KeyCode::End;
    case SDLK_PAGEUP:
        return KeyCode::PageUp;
    case SDLK_PAGEDOWN:
        return KeyCode::PageDown;
    case SDLK_RSHIFT:
        return KeyCode::RightShift;
    case SDLK_LSHIFT:
        return KeyCode::LeftShift;
    case SDLK_RCTRL:
        return KeyCode::RightControl;
    case SDLK_LCTRL:
        return KeyCode::LeftControl;
    case SDLK_RALT:
        return KeyCode::RightAlt;
    case SDLK_LALT:
        return KeyCode::LeftAlt;
    default:
        return KeyCode::None;
    }
}

} // namespace host::detail
