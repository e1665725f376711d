// bench_bare_window: the peer of the windowed start-up figures. Opens the game's window with its GL
// context exactly as the game does (host::Window), clears and shows a few frames and exits, so its
// peak memory is what the windowing and GL stack (the driver, on llvmpipe the software rasteriser)
// take before the game builds anything. Prints "startup: first frame shown" as the game does. Exit 0 when a
// frame was shown, 1 when no window opened.
//   bench_bare_window [frames]

#include "host/window/Window.h"

#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    const int frames = argc > 1 ? std::atoi(argv[1]) : 30;
    std::unique_ptr<host::Window> window = host::Window::Open(host::WindowSettings{});
    if (!window)
        return 1;
    for (int i = 0; i < frames; ++i)
    {
        glClearColor(0.2f, 0.3f, 0.4f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        window->Present();
        if (i == 0)
        {
            std::puts("startup: first frame shown");
            std::fflush(stdout);
        }
    }
    return 0;
}
