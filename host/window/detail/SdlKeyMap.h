#pragma once
// SdlKeyMap: SDL key and controller-button codes to the host's key codes (KeyCode.h). Letters and
// digits keep their lower-case ASCII code; arrows, shifts, controls, function keys and the rest map to
// the host's table. Main thread only (SDL types).

#include <SDL.h>

namespace host::detail
{

// KeyCode::None for a key the host has no code for.
int HostKeyCode(SDL_Keycode key);

} // namespace host::detail
