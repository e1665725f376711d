/*
 * Opens an SDL window with an OpenGL context and changes how it is shown. Open first takes a share
 * of SDL, then creates the window, then the context; when a step fails it undoes the earlier ones
 * and returns null. A Window that does come out holds one count in g_sdlUsers until its
 * destructor. The fullscreen and exclusive flags in the impl are kept by hand here, and
 * CurrentDisplay derives the mode from them.
 */
#include "host/window/Window.h"

#include "host/core/Log.h"
#include "host/window/detail/WindowImpl.h"

#include <string>

namespace host
{
namespace
{

// SDL's video and controller layers are shared by every window of the process.
int g_sdlUsers = 0;

// The count rises only on success, so a failed call must not be paired with ReleaseSdl. Only the
// first user starts SDL; later ones just add to the count.
bool AcquireSdl()
{
    if (g_sdlUsers == 0)
    {
        // Fingers arrive as touch events; SDL's mouse imitation of them would press everything twice.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        // The game pauses itself on focus loss; SDL must not minimise a fullscreen window for it.
        SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
            return false;
        // Controllers are optional: a machine without the subsystem still gets its window.
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
            LogInfo(std::string("window: no game controller support (") + SDL_GetError() + ")");
    }
    ++g_sdlUsers;
    return true;
}

// The last user shuts down all of SDL, so its windows, contexts and controllers have to be
// destroyed before this call.
void ReleaseSdl()
{
    if (--g_sdlUsers == 0)
        SDL_Quit();
}

// The attributes are state shared across SDL and read by SDL_GL_CreateContext, so each attempt
// sets all three again. gles is written even when creation fails; after a second attempt it
// describes the later profile.
bool CreateContext(detail::WindowImpl& impl, bool gles)
{
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    impl.context = SDL_GL_CreateContext(impl.window);
    impl.gles = gles;
    return impl.context != nullptr;
}

} // namespace

detail::WindowImpl::~WindowImpl()
{
    // The context goes before the window it was created for.
    if (context != nullptr)
        SDL_GL_DeleteContext(context);
    if (window != nullptr)
        SDL_DestroyWindow(window);
}

Window::Window(std::unique_ptr<detail::WindowImpl> impl) : m_impl(std::move(impl)) {}

Window::~Window()
{
    // Frees the context and window while SDL is still running. Left to the member's own
    // destruction, this would happen after the body, when SDL_Quit may already have run.
    m_impl.reset();
    ReleaseSdl();
}

std::unique_ptr<Window> Window::Open(const WindowSettings& settings)
{
    if (!AcquireSdl())
    {
        LogWarning(std::string("window: no display (") + SDL_GetError() + "); running without a window");
        return nullptr;
    }
    auto impl = std::make_unique<detail::WindowImpl>();
    // The framebuffer attributes must be set before SDL_CreateWindow, because the window's pixel
    // format is chosen from them.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (settings.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    if (settings.highDpi)
        flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (settings.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    impl->window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    settings.width, settings.height, flags);
    if (impl->window == nullptr)
    {
        LogWarning(std::string("window: cannot open a window (") + SDL_GetError() +
                   "); running without a window");
        // No Window exists yet to clean up, so the steps of ~Window are done by hand, in the same
        // order.
        impl.reset();
        ReleaseSdl();
        return nullptr;
    }
    impl->fullscreen = settings.fullscreen;
    // The preferred profile first, then the other: a desktop driver without ES support, or a phone
    // without desktop GL, still gets a context.
    if (!CreateContext(*impl, settings.preferGles) && !CreateContext(*impl, !settings.preferGles))
    {
        LogWarning(std::string("window: no OpenGL 3.3 or ES 3.0 context (") + SDL_GetError() +
                   "); running without a window");
        impl.reset();
        ReleaseSdl();
        return nullptr;
    }
    // The swap interval belongs to the current context, so this has to come before
    // SDL_GL_SetSwapInterval.
    SDL_GL_MakeCurrent(impl->window, impl->context);
    // Records what the driver accepted, not what was asked for: VsyncOn stays false when an
    // interval of 1 is refused.
    impl->vsync = settings.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!settings.vsync)
        SDL_GL_SetSwapInterval(0);
    // From here on ~Window gives back the SDL count. The constructor is private, which is why
    // make_unique cannot be used.
    return std::unique_ptr<Window>(new Window(std::move(impl)));
}

Vector2 Window::DrawableSize() const
{
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(m_impl->window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Vector2 Window::WindowSize() const
{
    int w = 0, h = 0;
    SDL_GetWindowSize(m_impl->window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

float Window::PixelsPerPoint() const
{
    const Vector2 points = WindowSize();
    // A drawable 2560 pixels wide in a window of 1280 points gives 2. A width of 0 gives 1 and
    // avoids the division.
    return points.x > 0.0f ? DrawableSize().x / points.x : 1.0f;
}

bool Window::IsFullscreen() const
{
    return m_impl->fullscreen;
}

bool Window::SetFullscreen(bool fullscreen)
{
    // Fullscreen here means the desktop's resolution, so success also clears the exclusive flag.
    // On refusal both flags keep their values.
    if (SDL_SetWindowFullscreen(m_impl->window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    {
        LogWarning(std::string("window: fullscreen change refused (") + SDL_GetError() + ")");
        return false;
    }
    m_impl->fullscreen = fullscreen;
    m_impl->exclusive = false;
    return true;
}

bool Window::ApplyDisplay(const DisplaySettings& display)
{
    SDL_Window* window = m_impl->window;
    using Mode = DisplaySettings::Mode;
    if (display.mode == Mode::Windowed)
    {
        // Fullscreen is left first so that the size and position below act on an ordinary window.
        if (SDL_SetWindowFullscreen(window, 0) != 0)
        {
            LogWarning(std::string("window: leaving fullscreen refused (") + SDL_GetError() + ")");
            return false;
        }
        m_impl->fullscreen = false;
        m_impl->exclusive = false;
        SDL_SetWindowSize(window, display.width, display.height);
        SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        return true;
    }
    if (display.mode == Mode::Fullscreen)
    {
        const int screen = SDL_GetWindowDisplayIndex(window);
        SDL_DisplayMode wanted{};
        wanted.w = display.width;
        wanted.h = display.height;
        SDL_DisplayMode closest{};
        // The calls run in order and the first failure skips the rest. The code then logs, leaves
        // this block and tries the desktop's resolution instead.
        if (screen >= 0 && SDL_GetClosestDisplayMode(screen, &wanted, &closest) != nullptr &&
            SDL_SetWindowDisplayMode(window, &closest) == 0 && SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN) == 0)
        {
            m_impl->fullscreen = true;
            m_impl->exclusive = true;
            return true;
        }
        LogWarning("window: no fullscreen mode of " + std::to_string(display.width) + " x " +
                   std::to_string(display.height) + " (" + SDL_GetError() + "); using the desktop's resolution");
    }
    m_impl->exclusive = false;
    // Reached for Borderless and also after a refused exclusive mode. True therefore does not
    // prove that the requested mode is showing; CurrentDisplay tells which one is.
    return SetFullscreen(true);
}

DisplaySettings Window::CurrentDisplay() const
{
    DisplaySettings display;
    // exclusive counts only while fullscreen is set, so the windowed case is decided first.
    display.mode = !m_impl->fullscreen ? DisplaySettings::Mode::Windowed
                   : m_impl->exclusive ? DisplaySettings::Mode::Fullscreen
                                       : DisplaySettings::Mode::Borderless;
    const Vector2 size = WindowSize();
    display.width = static_cast<int>(size.x);
    display.height = static_cast<int>(size.y);
    return display;
}

void Window::ToggleFullscreen()
{
    (void)SetFullscreen(!m_impl->fullscreen);
}

void Window::SetTitle(std::string_view title)
{
    // A string_view need not end in a zero, which SDL expects, hence the temporary string.
    SDL_SetWindowTitle(m_impl->window, std::string(title).c_str());
}

bool Window::IsGles() const
{
    return m_impl->gles;
}

bool Window::VsyncOn() const
{
    return m_impl->vsync;
}

void Window::Present()
{
    SDL_GL_SwapWindow(m_impl->window);
}

} // namespace host
