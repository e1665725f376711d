#pragma once
// WindowSystem: the window's part in the frame. Add it to the world FIRST (before the input rig):
// its FrameBegin shows the frame drawn last time (the buffer swap), then reads every pending SDL
// event, so the rig latches this frame's input right after. It
//   - turns keys, mouse, fingers and game controllers into the rig (through an InputFeed: keys go
//     in as pressed, and the rig's bindings make them steer (host/ui/KeyboardAxes.h); see
//     ControllerMapping.h for the pad), and the mouse and fingers into UI presses and on-screen
//     control holds (PointerRouter);
//   - keeps the renderer's viewport and the UI's screen size at the drawable size (high-DPI pixels);
//   - shows the window as the host settings file's display settings say (host/ui/DisplaySettings.h),
//     when it starts and whenever they change; F11 and Alt+Enter toggle the whole screen and keep
//     the choice there; a window the player resizes by dragging keeps its new size there too,
//     written once the drag has been still for kResizeQuietMs; the pad's dead zones come from the
//     same file (ControllerMapping.h);
//   - raises focus and background changes on the app services (and lets go of every held control
//     when focus goes), and asks the app to quit when the window is closed.
// Swapping at the start of the next frame instead of the end of this one changes nothing on screen
// and keeps the back buffer readable for screenshots after a frame. Does not own the window or any
// service it is given; each pointer but the window may be null. Main thread only.

#include "host/core/WorldSystem.h"
#include "host/core/math/Vector2.h"
#include "host/ui/draw/InputFeed.h"
#include "host/ui/draw/PointerRouter.h"
#include "host/window/ControllerMapping.h"

#include <memory>
#include <vector>

namespace host
{

class AppServices;
class InputRig;
class Renderer;
class UiDrawSystem;
class UiSystem;
class Window;

struct WindowServices
{
    InputRig* input = nullptr;
    UiSystem* ui = nullptr;
    AppServices* app = nullptr;
    Renderer* renderer = nullptr;
    UiDrawSystem* uiDraw = nullptr;
};

class WindowSystem : public WorldSystem
{
public:
    WindowSystem(Window& window, const WindowServices& services);
    ~WindowSystem() override;

    void FrameBegin(World& world) override;

    // The window was closed (also raised as AppServices::Quit when there are app services).
    bool CloseRequested() const { return m_closeRequested; }
    bool Focused() const { return m_focused; }
    const PointerRouter* Pointers() const { return m_pointers.get(); }
    const InputFeed& Feed() const { return m_feed; }
    ControllerDeadZones& DeadZones() { return m_deadZones; }
    int ControllerCount() const { return static_cast<int>(m_controllers.size()); }

    // Applies the drawable size to the renderer and the UI (done on every resize; call after changing
    // the window from outside).
    void SyncSizes();

    // How long a drag of the window's edge stays still before its size is kept (real milliseconds).
    static constexpr unsigned kResizeQuietMs = 300;

private:
    struct Controller;
    void HandleEvent(World& world, const void* sdlEvent);
    void LoseFocus();
    Vector2 ToPixels(float x, float y) const; // window points (y down) to drawable pixels (y up)
    void ReadControllers();
    void ApplySettings(); // display settings and the pad's dead zones
    void ToggleFullscreen();
    void RememberResize(); // a windowed size the player dragged to, once the drag has ended

    Window& m_window;
    WindowServices m_services;
    std::unique_ptr<PointerRouter> m_pointers;
    InputFeed m_feed;
    ControllerDeadZones m_deadZones;
    std::vector<std::unique_ptr<Controller>> m_controllers;
    Vector2 m_mouseDelta;
    float m_wheel = 0.0f; // wheel notches of this frame, as the "Mouse ScrollWheel" axis reads them
    bool m_presentPending = false;
    bool m_closeRequested = false;
    bool m_focused = true;
    bool m_inBackground = false;
    const void* m_settingsSeen = nullptr; // the host settings and their revision last applied
    unsigned m_settingsRevision = 0;
    bool m_resizePending = false;
    long long m_resizeMs = 0; // (steady-clock milliseconds) of the drag's last resize
};

} // namespace host
