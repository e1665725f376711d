// The SDL2 functions the window backend calls, defined here as forwarders into libSDL2 opened on the
// first call (host/core/LazyLibrary.h): a headless run never loads SDL and the display, input and
// sound-server libraries behind it. Without the library, SDL_Init fails and SDL_GetError says why, so
// the window layer falls back to the null forms as it does on a machine without a display.
#include "host/core/LazyLibrary.h"

#include <SDL.h>

namespace
{
// One library object stands behind all the entries below, so they share a single handle. The
// string is the runtime name SDL2 has on Linux; the plain libSDL2.so link normally comes with
// development packages, so a player's machine may not have it.
host::LazyLibrary g_sdl("libSDL2-2.0.so.0");

// Stands in for SDL_GetError when SDL itself cannot be asked, since SDL's own error text lives
// inside the library that failed to load. It returns a string literal, so the pointer stays valid
// for the whole run and the caller must not free it, which is also how SDL's own error string is
// treated.
const char* MissingError(void)
{
    // The library name is spelled out again here; change it together with the one given to g_sdl,
    // or the message will name the wrong file.
    return "the SDL2 library (libSDL2-2.0.so.0) could not be loaded";
}
} // namespace

STUNT_LAZY_ENTRY(g_sdl, int, SDL_Init, (Uint32 flags), (flags), -1)
STUNT_LAZY_ENTRY(g_sdl, int, SDL_InitSubSystem, (Uint32 flags), (flags), -1)
STUNT_LAZY_VOID_ENTRY(g_sdl, SDL_Quit, (void), ())
STUNT_LAZY_ENTRY(g_sdl, const char*, SDL_GetError, (void), (), MissingError())
STUNT_LAZY_ENTRY(g_sdl, SDL_bool, SDL_SetHint, (const char* name, const char* value), (name, value),
                 SDL_FALSE)
STUNT_LAZY_ENTRY(g_sdl, SDL_Window*, SDL_CreateWindow,
                 (const char* title, int x, int y, int w, int h, Uint32 flags), (title, x, y, w, h, flags),
                 nullptr)
STUNT_LAZY_VOID_ENTRY(g_sdl, SDL_DestroyWindow, (SDL_Window * window), (window))
STUNT_LAZY_VOID_ENTRY(g_sdl, SDL_SetWindowTitle, (SDL_Window * window, const char* title), (window, title))
STUNT_LAZY_VOID_ENTRY(g_sdl, SDL_GetWindowSize, (SDL_Window * window, int* w, int* h), (window, w, h))
STUNT_LAZY_ENTRY(g_sdl, int, SDL_SetWindowFullscreen, (SDL_Window * window, Uint32 flags), (window, flags),
                 -1)
STUNT_LAZY_VOID_ENTRY(g_sdl, SDL_SetWindowSize, (SDL_Window * window, int w, int h), (window, w, h))
STUNT_LAZY_VOID_ENTRY(g_sdl, SDL_SetWindowPosition, (SDL_Window * window, int x, int y), (window, x, y))
STUNT_LAZY_ENTRY(g_sdl, int, SDL_GetWindowDisplayIndex, (SDL_Window * window), (window), -1)
STUNT_LAZY_ENTRY(g_sdl, SDL_DisplayMode*, SDL_GetClosestDisplayMode,
                 (int displayIndex, const SDL_DisplayMode* mode, SDL_DisplayMode* closest),
                 (displayIndex, mode, closest), nullptr)
STUNT_LAZY_ENTRY(g_sdl, int, SDL_SetWindowDisplayMode, (SDL_Window * window, const SDL_DisplayMode* mode),
                 (window, mode), -1)
STUNT_LAZY_ENTRY(g_sdl, int, SDL_GL_SetAttribute, (SDL_GLattr attr, int value), (attr, value), -1)
STUNT_LAZY_ENTRY(g_sdl, SDL_GLContext, SDL_GL_CreateContext, (SDL_Window * window), (window), nullptr)
STUNT_LAZY_ENTRY(g_sdl, int, SDL_GL_MakeCurrent, (SDL_Window * window, SDL_GLContext context),
                 (window, context), -1)
STUNT_LAZY_VOID_ENTRY(g_sdl, SDL_GL_GetDrawableSize, (SDL_Window * window, int* w, int* h), (window, w, h))
STUNT_LAZY_ENTRY(g_sdl, int, SDL_GL_SetSwapInterval, (int interval), (interval), -1)
STUNT_LAZY_VOID_ENTRY(g_sdl, SDL_GL_SwapWindow, (SDL_Window * window), (window))
STUNT_LAZY_VOID_ENTRY(g_sdl, SDL_GL_DeleteContext, (SDL_GLContext context), (context))
STUNT_LAZY_ENTRY(g_sdl, int, SDL_PollEvent, (SDL_Event * event), (event), 0)
STUNT_LAZY_ENTRY(g_sdl, SDL_JoystickID, SDL_JoystickInstanceID, (SDL_Joystick * joystick), (joystick), -1)
STUNT_LAZY_ENTRY(g_sdl, SDL_GameController*, SDL_GameControllerOpen, (int index), (index), nullptr)
STUNT_LAZY_VOID_ENTRY(g_sdl, SDL_GameControllerClose, (SDL_GameController * controller), (controller))
STUNT_LAZY_ENTRY(g_sdl, const char*, SDL_GameControllerName, (SDL_GameController * controller), (controller),
                 nullptr)
STUNT_LAZY_ENTRY(g_sdl, SDL_Joystick*, SDL_GameControllerGetJoystick, (SDL_GameController * controller),
                 (controller), nullptr)
STUNT_LAZY_ENTRY(g_sdl, Sint16, SDL_GameControllerGetAxis,
                 (SDL_GameController * controller, SDL_GameControllerAxis axis), (controller, axis), 0)
STUNT_LAZY_ENTRY(g_sdl, Uint8, SDL_GameControllerGetButton,
                 (SDL_GameController * controller, SDL_GameControllerButton button), (controller, button), 0)
