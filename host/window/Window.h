#pragma once
// Window: the game's one SDL2 window with its GL context (OpenGL 3.3 core, or OpenGL ES 3.0 where
// that is what the platform offers), current on the main thread from Open until destruction.
// Open returns nullptr with one log line when no display can be opened (headless machines), so the
// app keeps its null renderer. Sizes: the window in screen points, the drawable in pixels (they
// differ on high-DPI screens). Events are read by WindowSystem. Main thread only.

#include "host/core/math/Vector2.h"
#include "host/ui/DisplaySettings.h"
#include "host/window/WindowSettings.h"

#include <memory>
#include <string_view>

namespace host
{

namespace detail
{
struct WindowImpl;
}

class Window
{
public:
    [[nodiscard]] static std::unique_ptr<Window> Open(const WindowSettings& settings = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    Vector2 DrawableSize() const; // (pixels)
    Vector2 WindowSize() const;   // (screen points)
    // Drawable pixels per screen point (2 on a typical high-DPI screen).
    float PixelsPerPoint() const;

    bool IsFullscreen() const;
    // Shows the window as display says: a centred window of its size, the whole screen at the
    // desktop's resolution, or the whole screen at the display mode nearest its size. False (logged)
    // when the display refuses; a refused exclusive mode falls back to the desktop's resolution.
    bool ApplyDisplay(const DisplaySettings& display);
    // How the window shows now (its size in points when windowed).
    DisplaySettings CurrentDisplay() const;
    // False (logged) when the display refuses the change.
    [[nodiscard]] bool SetFullscreen(bool fullscreen);
    void ToggleFullscreen();

    void SetTitle(std::string_view title);
    // True for an OpenGL ES context (shaders then use the ES 3.00 header).
    bool IsGles() const;
    bool VsyncOn() const;

    // Shows what was drawn since the last call.
    void Present();

    detail::WindowImpl& Impl() const { return *m_impl; }

private:
    explicit Window(std::unique_ptr<detail::WindowImpl> impl);
    std::unique_ptr<detail::WindowImpl> m_impl;
};

} // namespace host
