// stunt-showroom: the windowed host on its own, without the game: opens the window, the GL renderer,
// the UI drawing and OpenAL audio (each falling back to its null form), and shows the showroom scene.
// It is the reference for wiring the window into the game's host, and a quick look at what the
// renderer draws:
//   stunt-showroom [--frames N] [--screenshot out.png] [--quality 0..5] [--hidden]
// With --frames it stops after N frames (and writes the screenshot of the last one).

#include "content/Showroom.h"
#include "host/audio/NullAudioDevice.h"
#include "host/core/Log.h"
#include "host/core/World.h"
#include "host/platform/AppServices.h"
#include "host/platform/PhoneBridge.h"
#include "host/render/NullRenderer.h"
#include "host/render/QualitySettings.h"
#include "host/render/gl/GlRenderer.h"
#include "host/ui/Input.h"
#include "host/ui/InputRig.h"
#include "host/ui/UiSystem.h"
#include "host/ui/draw/UiDrawSystem.h"
#include "host/window/Window.h"
#include "host/window/WindowSystem.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

int main(int argc, char** argv)
{
    long frames = -1;
    std::string screenshot;
    host::WindowSettings settings;
    settings.title = "Stunt Drive - showroom";
    for (int i = 1; i < argc; ++i)
    {
        const std::string_view arg = argv[i];
        if (arg == "--frames" && i + 1 < argc)
            frames = std::strtol(argv[++i], nullptr, 10);
        else if (arg == "--screenshot" && i + 1 < argc)
            screenshot = argv[++i];
        else if (arg == "--quality" && i + 1 < argc)
            (void)host::QualitySettings::SetQualityLevel(
                static_cast<int>(std::strtol(argv[++i], nullptr, 10)));
        else if (arg == "--hidden")
            settings.hidden = true;
        else
        {
            host::LogError(
                "usage: stunt-showroom [--frames N] [--screenshot out.png] [--quality 0..5] [--hidden]");
            return 2;
        }
    }

    host::PhoneBridge phone;
    host::AppServices app(phone);
    host::World world(std::make_unique<host::MonotonicClock>());

    // Devices first: each may be missing, and the game then runs on its null form.
    std::unique_ptr<host::Window> window = host::Window::Open(settings);
    std::unique_ptr<host::GlRenderer> gl = window ? host::CreateGlRenderer() : nullptr;
    host::NullRenderer nullRenderer;
    host::Renderer& renderer = gl ? static_cast<host::Renderer&>(*gl) : nullRenderer;
    host::NullAudioDevice audio;

    host::InputRig input;
    host::UiSystem ui;
    host::UiDrawSystem uiDraw(gl.get());
    std::unique_ptr<host::WindowSystem> windowSystem;
    if (window)
        windowSystem = std::make_unique<host::WindowSystem>(
            *window, host::WindowServices{&input, &ui, &app, &renderer, &uiDraw});

    // Frame order: window events, input latch, ..., renderer, UI presses, UI drawing, audio.
    host::SetInput(&input);
    if (windowSystem)
        world.AddSystem(windowSystem.get());
    world.AddSystem(&input);
    world.AddSystem(&renderer);
    world.AddSystem(&ui);
    world.AddSystem(&uiDraw);
    world.AddSystem(&audio);

    (void)content::BuildShowroom(world);
    for (long frame = 0; (frames < 0 || frame < frames) && !app.QuitRequested(); ++frame)
    {
        world.RunFrame();
        if (frames < 0 && !window)
            break; // nothing to look at without a window
    }
    int status = 0;
    if (!screenshot.empty() && !renderer.Screenshot(screenshot))
        status = 1;
    host::SetInput(nullptr);
    world.RemoveSystem(&audio);
    world.RemoveSystem(&uiDraw);
    world.RemoveSystem(&ui);
    world.RemoveSystem(&renderer);
    world.RemoveSystem(&input);
    if (windowSystem)
        world.RemoveSystem(windowSystem.get());
    return status;
}
