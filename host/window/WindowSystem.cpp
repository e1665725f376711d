/*
 * Connects SDL's window and input events to the host's services once per frame. FrameBegin
 * presents the previous drawing, applies changed settings, drains the event queue through
 * HandleEvent, and then hands the collected input to the rig. Keys and axes gather in m_feed and
 * are applied together at the end, while pointer positions go to the rig and the pointer router as
 * they arrive. ApplySettings, ToggleFullscreen and RememberResize share the stored settings
 * revision, so that a display choice saved here is not applied a second time. Each service is
 * optional and is tested for null before use.
 */
#include "host/window/WindowSystem.h"

#include "host/core/Log.h"
#include "host/core/World.h"
#include "host/platform/AppServices.h"
#include "host/platform/HostSettings.h"
#include "host/platform/Services.h"
#include "host/render/Renderer.h"
#include "host/ui/InputRig.h"
#include "host/ui/KeyCode.h"
#include "host/ui/UiSystem.h"
#include "host/ui/draw/UiDrawSystem.h"
#include "host/window/Window.h"
#include "host/window/detail/SdlKeyMap.h"
#include "host/window/detail/WindowImpl.h"

#include <chrono>
#include <string>

namespace host
{
namespace
{

// Mouse motion reads as look axes: a tenth of the pixels moved in the frame.
constexpr float kMouseAxisPerPixel = 0.1f;

float AxisShare(Sint16 value)
{
    // SDL's range is lopsided: 32767 gives exactly 1, but -32768 gives slightly less than -1 and
    // needs the clamp.
    return Mathf::Clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f);
}

// Uses the steady clock because only differences matter here, and a change of the system time must
// not shorten or stretch the wait in RememberResize.
long long NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

// Owns one open controller and closes it on destruction. It is held through unique_ptr, since a
// copy would close the same handle twice.
struct WindowSystem::Controller
{
    SDL_GameController* controller = nullptr;
    SDL_JoystickID id = -1;
    ~Controller()
    {
        if (controller != nullptr)
            SDL_GameControllerClose(controller);
    }
};

WindowSystem::WindowSystem(Window& window, const WindowServices& services)
    : m_window(window), m_services(services)
{
    if (m_services.ui != nullptr)
        m_pointers = std::make_unique<PointerRouter>(*m_services.ui);
    if (m_services.uiDraw != nullptr)
        m_services.uiDraw->SetPointerRouter(m_pointers.get());
    // ApplySettings may return early without touching the sizes, so SyncSizes follows in any case
    // and gives the services their first values.
    ApplySettings();
    SyncSizes();
}

void WindowSystem::ApplySettings()
{
    const HostSettings* settings = Platform().settings;
    // The pointer is compared as well as the revision, so a different settings object is read even
    // if its revision number happens to match.
    if (settings == nullptr || (settings == m_settingsSeen && settings->Revision() == m_settingsRevision))
        return;
    m_settingsSeen = settings;
    m_settingsRevision = settings->Revision();
    // Dead zones are reloaded on every settings change, before the display checks below can
    // return.
    m_deadZones = ControllerDeadZones::Load(*settings);
    const std::optional<DisplaySettings> wanted = DisplaySettings::Load(*settings);
    const DisplaySettings now = m_window.CurrentDisplay();
    // A size change does not matter to the whole screen at the desktop's resolution.
    if (!wanted || *wanted == now || (wanted->mode == now.mode && now.mode == DisplaySettings::Mode::Borderless))
        return;
    (void)m_window.ApplyDisplay(*wanted);
    SyncSizes();
}

void WindowSystem::ToggleFullscreen()
{
    m_window.ToggleFullscreen();
    SyncSizes();
    // Kept for the next run, as a choice on the settings panel is.
    if (HostSettings* settings = Platform().settings)
    {
        // Starts from the stored display so that the saved windowed size survives; only the mode
        // is replaced.
        DisplaySettings display = DisplaySettings::Load(*settings).value_or(DisplaySettings{});
        display.mode = m_window.IsFullscreen() ? DisplaySettings::Mode::Borderless : DisplaySettings::Mode::Windowed;
        (void)display.Save(*settings);
        // Without this, the next ApplySettings would take our own save for a new change and load
        // it again.
        m_settingsRevision = settings->Revision(); // already applied
    }
}

void WindowSystem::RememberResize()
{
    // Waits until kResizeQuietMs have passed since the last resize event. Each new event restarts
    // the wait, so one drag leads to at most one save when it pauses or ends.
    if (!m_resizePending || NowMs() - m_resizeMs < static_cast<long long>(kResizeQuietMs))
        return;
    m_resizePending = false;
    HostSettings* settings = Platform().settings;
    if (settings == nullptr || m_window.IsFullscreen())
        return;
    DisplaySettings display = DisplaySettings::Load(*settings).value_or(DisplaySettings{});
    // The size is kept only if the stored mode is Windowed too, the size really differs, and both
    // sides lie within the allowed limits. Otherwise the stored values stay as they are.
    const DisplaySettings now = m_window.CurrentDisplay();
    // Our own size changes end at the stored size and write nothing.
    if (display.mode != DisplaySettings::Mode::Windowed || (now.width == display.width && now.height == display.height) ||
        now.width < DisplaySettings::kMinWidth || now.width > DisplaySettings::kMaxWidth ||
        now.height < DisplaySettings::kMinHeight || now.height > DisplaySettings::kMaxHeight)
        return;
    display.width = now.width;
    display.height = now.height;
    (void)display.Save(*settings);
    // If these settings have not been through ApplySettings yet, the revision is left alone so
    // that they are still loaded in full.
    if (m_settingsSeen == settings)
        m_settingsRevision = settings->Revision(); // already the window's size
}

WindowSystem::~WindowSystem()
{
    // uiDraw was given a raw pointer to the router, so it is cleared before m_pointers frees the
    // object.
    if (m_services.uiDraw != nullptr)
        m_services.uiDraw->SetPointerRouter(nullptr);
}

void WindowSystem::SyncSizes()
{
    // All three services get the size in pixels, not in screen points, which keeps drawing and hit
    // positions in the same units as ToPixels.
    const Vector2 size = m_window.DrawableSize();
    if (m_services.renderer != nullptr)
        m_services.renderer->SetViewportSize(size);
    if (m_services.ui != nullptr)
        m_services.ui->SetScreenSize(size);
    if (m_services.uiDraw != nullptr)
        m_services.uiDraw->SetScreenSize(size);
}

Vector2 WindowSystem::ToPixels(float x, float y) const
{
    const float k = m_window.PixelsPerPoint();
    // SDL measures y down from the top in points; the result is in pixels measured up from the
    // bottom. With 2 pixels per point and a drawable 1440 high, the point (100, 50) becomes (200,
    // 1340).
    return {x * k, m_window.DrawableSize().y - y * k};
}

void WindowSystem::LoseFocus()
{
    m_feed.ClearAll();
    if (m_pointers)
        m_pointers->CancelAll();
    if (m_services.input != nullptr)
    {
        // FrameBegin does not apply the feed while unfocused, so the emptied feed is passed on
        // here. Otherwise the rig would keep the keys and axes it last saw.
        m_feed.Apply(*m_services.input);
        m_services.input->ReleaseAll();
    }
}

void WindowSystem::FrameBegin(World& world)
{
    // Presenting is put off to the start of the next frame, so everything drawn after the previous
    // FrameBegin is included.
    if (m_presentPending)
        m_window.Present();
    m_presentPending = true;
    // Motion and wheel are sums over one frame's events, so they must be reset before the queue is
    // read.
    m_mouseDelta = Vector2::Zero();
    m_wheel = 0.0f;

    ApplySettings();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0)
        HandleEvent(world, &event);
    // Runs after the queue is drained, so a resize that arrived in this frame has already
    // restarted the quiet time.
    RememberResize();

    ReadControllers();
    // A sum of 20 gives an axis value of 2; unlike a stick, this axis is not limited to 1.
    m_feed.SetAxis(InputSource::Mouse, "Mouse X", m_mouseDelta.x * kMouseAxisPerPixel);
    m_feed.SetAxis(InputSource::Mouse, "Mouse Y", m_mouseDelta.y * kMouseAxisPerPixel);
    // Like the motion, the wheel reads for the frame it turned in, then goes back to 0.
    m_feed.SetAxis(InputSource::Mouse, "Mouse ScrollWheel", m_wheel);
    if (m_pointers)
        m_pointers->Contribute(m_feed);
    // While unfocused, the feed is still filled but does not reach the rig.
    if (m_services.input != nullptr && m_focused)
        m_feed.Apply(*m_services.input);
}

void WindowSystem::ReadControllers()
{
    // Controllers are polled afresh each frame. Clearing first means that an unplugged controller
    // leaves no stick or button behind.
    m_feed.ClearSource(InputSource::Controller);
    for (const auto& c : m_controllers)
    {
        SDL_GameController* gc = c->controller;
        ControllerState state;
        // SDL counts a stick pushed down as positive; y is negated so that up is positive.
        state.leftStick = {AxisShare(SDL_GameControllerGetAxis(gc, SDL_CONTROLLER_AXIS_LEFTX)),
                           -AxisShare(SDL_GameControllerGetAxis(gc, SDL_CONTROLLER_AXIS_LEFTY))};
        state.rightStick = {AxisShare(SDL_GameControllerGetAxis(gc, SDL_CONTROLLER_AXIS_RIGHTX)),
                            -AxisShare(SDL_GameControllerGetAxis(gc, SDL_CONTROLLER_AXIS_RIGHTY))};
        state.leftTrigger = AxisShare(SDL_GameControllerGetAxis(gc, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
        state.rightTrigger = AxisShare(SDL_GameControllerGetAxis(gc, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
        bool buttons[static_cast<int>(ControllerButton::kCount)] = {};
        // The index is cast straight to SDL's button enum, so ControllerButton must keep the same
        // order and numbering as SDL.
        for (int b = 0; b < static_cast<int>(ControllerButton::kCount); ++b)
            buttons[b] = SDL_GameControllerGetButton(gc, static_cast<SDL_GameControllerButton>(b)) != 0;
        // Only the first controller drives: two pads would fight over the same axes.
        FeedController(state, buttons, m_deadZones, m_feed);
        break;
    }
}

void WindowSystem::HandleEvent(World& world, const void* sdlEvent)
{
    const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
    AppServices* app = m_services.app;
    switch (e.type)
    {
    case SDL_QUIT:
        m_closeRequested = true;
        if (app != nullptr)
            app->Quit();
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        // Both the app events and the window events below use m_inBackground. A window that is
        // minimised and then hidden thus raises WentToBackground once, and CameBack is raised only
        // after it.
        if (!m_inBackground && app != nullptr)
            app->Raise(AppEvent::WentToBackground);
        m_inBackground = true;
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        if (m_inBackground && app != nullptr)
            app->Raise(AppEvent::CameBack);
        m_inBackground = false;
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event)
        {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // The drawable changed, so the renderer and UI are told at once, even in the middle of
            // a drag; only saving the size waits.
            SyncSizes();
            break;
        case SDL_WINDOWEVENT_RESIZED:
            // A drag sends many of these; the size is kept once they stop (RememberResize).
            m_resizePending = true;
            m_resizeMs = NowMs();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            if (m_focused)
            {
                // The flag also filters repeated focus events, so FocusLost and FocusGained
                // alternate. Input is released before the app hears about the loss.
                m_focused = false;
                LoseFocus();
                if (app != nullptr)
                    app->Raise(AppEvent::FocusLost);
            }
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            if (!m_focused)
            {
                m_focused = true;
                if (app != nullptr)
                    app->Raise(AppEvent::FocusGained);
            }
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            if (!m_inBackground && app != nullptr)
                app->Raise(AppEvent::WentToBackground);
            m_inBackground = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            if (m_inBackground && app != nullptr)
                app->Raise(AppEvent::CameBack);
            m_inBackground = false;
            break;
        default:
            break;
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    {
        // Repeats are dropped before the shortcut test; otherwise holding F11 would keep switching
        // between fullscreen and windowed.
        if (e.key.repeat != 0)
            break;
        const bool down = e.type == SDL_KEYDOWN;
        const SDL_Keycode sym = e.key.keysym.sym;
        // The press of a shortcut stops here and never enters the feed. Its release does go on, as
        // an up for a key that was not marked as held.
        if (down && (sym == SDLK_F11 || (sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT) != 0)))
        {
            ToggleFullscreen();
            break;
        }
        const int code = detail::HostKeyCode(sym);
        m_feed.SetKey(InputSource::Keyboard, code, down);
        break;
    }
    case SDL_MOUSEMOTION:
    {
        // Mouse events that SDL makes up from touches are skipped, because the finger cases below
        // already handle the same touch.
        if (e.motion.which == SDL_TOUCH_MOUSEID)
            break;
        const Vector2 p = ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        // Added up because several motion events can arrive in one frame. y is negated to make
        // upward motion positive.
        m_mouseDelta += Vector2{static_cast<float>(e.motion.xrel), -static_cast<float>(e.motion.yrel)};
        if (m_services.input != nullptr)
            m_services.input->SetPointerPosition(p);
        if (m_pointers)
            m_pointers->Move(world, PointerRouter::kMousePointer, p);
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    {
        if (e.button.which == SDL_TOUCH_MOUSEID)
            break;
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        const int key = e.button.button == SDL_BUTTON_LEFT     ? KeyCode::Mouse0
                        : e.button.button == SDL_BUTTON_RIGHT  ? KeyCode::Mouse1
                        : e.button.button == SDL_BUTTON_MIDDLE ? KeyCode::Mouse2
                                                               : KeyCode::None;
        const Vector2 p = ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        bool tookByUi = false;
        // Only the left button is offered to the UI; the right and middle buttons go straight to
        // the feed.
        if (key == KeyCode::Mouse0 && m_pointers)
        {
            if (down)
                tookByUi = m_pointers->Down(world, PointerRouter::kMousePointer, p);
            else
                m_pointers->Up(world, PointerRouter::kMousePointer, p);
        }
        // A click on a control is the UI's; the game does not also see a mouse button.
        if (!tookByUi || !down)
            m_feed.SetKey(InputSource::Mouse, key, down && !tookByUi);
        break;
    }
    case SDL_MOUSEWHEEL:
        // Each notch counts as 0.1, and notches in the same frame add up: three give 0.3.
        m_wheel += static_cast<float>(e.wheel.y) * 0.1f;
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
    {
        const Vector2 points = m_window.WindowSize();
        // Finger positions are fractions of the window, so they are scaled to points first: 0.5 of
        // 1280 is 640, which ToPixels turns into 1280 at 2 pixels per point.
        const Vector2 p = ToPixels(e.tfinger.x * points.x, e.tfinger.y * points.y);
        // Each finger is its own pointer in the router, which lets several controls be pressed at
        // once.
        const auto id = static_cast<std::int64_t>(e.tfinger.fingerId);
        if (m_services.input != nullptr)
            m_services.input->SetPointerPosition(p);
        if (!m_pointers)
            break;
        if (e.type == SDL_FINGERDOWN)
            (void)m_pointers->Down(world, id, p);
        else if (e.type == SDL_FINGERUP)
            m_pointers->Up(world, id, p);
        else
            m_pointers->Move(world, id, p);
        break;
    }
    case SDL_CONTROLLERDEVICEADDED:
    {
        // For this event, which is a device index; for the removal event it is an instance id. The
        // id is therefore looked up and stored now, so that the removal can find its controller.
        SDL_GameController* gc = SDL_GameControllerOpen(e.cdevice.which);
        if (gc == nullptr)
            break;
        auto c = std::make_unique<Controller>();
        c->controller = gc;
        c->id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc));
        const char* name = SDL_GameControllerName(gc);
        LogInfo(std::string("window: game controller connected: ") + (name != nullptr ? name : "unnamed"));
        m_controllers.push_back(std::move(c));
        break;
    }
    case SDL_CONTROLLERDEVICEREMOVED:
        // Erasing the entry closes the controller. If it was the first in the list, the next one
        // takes over in ReadControllers.
        std::erase_if(m_controllers,
                      [&](const std::unique_ptr<Controller>& c) { return c->id == e.cdevice.which; });
        break;
    default:
        break;
    }
}

} // namespace host
