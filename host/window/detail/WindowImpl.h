#pragma once
// WindowImpl: the SDL objects behind a Window. Included only by host/window's own sources, so SDL's
// header stays out of every other part of the game. Main thread only.

#include <SDL.h>

namespace host::detail
{

struct WindowImpl
{
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool gles = false;
    bool vsync = false;
    bool fullscreen = false;
    bool exclusive = false; // fullscreen at a display mode of its own, not the desktop's

    ~WindowImpl();
};

} // namespace host::detail
