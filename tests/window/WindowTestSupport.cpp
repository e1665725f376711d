/*
 * Builds a real window with a world of systems around it, steps that world in fixed frames and
 * reads the drawn pixels back for checks. SetUp creates the window and renderer first, since the
 * other systems are handed pointers to them, and TearDown takes everything apart again. A test may
 * call the pair itself to get a fresh renderer midway. Render and quality settings are shared by
 * the whole process, so both ends reset them.
 */
#include "WindowTestSupport.h"

#include "host/core/GameObject.h"
#include "host/render/Camera.h"
#include "host/render/QualitySettings.h"
#include "host/render/RenderSettings.h"

#include <algorithm>

namespace windowtest
{

void GlWindowTest::SetUp()
{
    SKIP_WITHOUT_DISPLAY();
    host::WindowSettings settings;
    settings.title = "window_tests";
    settings.vsync = false;
    settings.resizable = false;
    window = host::Window::Open(settings);
    ASSERT_NE(window, nullptr) << "a display exists but no window opened";
    renderer = host::CreateGlRenderer();
    ASSERT_NE(renderer, nullptr);
    (void)host::QualitySettings::SetQualityLevel(host::QualitySettings::kDefaultLevel);
    host::RenderSettings::ResetToDefaults();
    world = std::make_unique<host::World>();
    input = std::make_unique<host::InputRig>();
    ui = std::make_unique<host::UiSystem>();
    uiDraw = std::make_unique<host::UiDrawSystem>(renderer.get());
    windowSystem = std::make_unique<host::WindowSystem>(
        *window, host::WindowServices{input.get(), ui.get(), nullptr, renderer.get(), uiDraw.get()});
    host::SetInput(input.get());
    world->AddSystem(windowSystem.get());
    world->AddSystem(input.get());
    world->AddSystem(renderer.get());
    world->AddSystem(ui.get());
    world->AddSystem(uiDraw.get());
    // Set last, so that TearDown leaves a setup alone that was skipped or stopped at a failed
    // assertion.
    ready = true;
}

void GlWindowTest::TearDown()
{
    if (!ready)
        return;
    host::SetInput(nullptr);
    world.reset(); // scenes end while the systems still exist
    // Holds plain pointers to the window, input, UI, renderer and UI drawing, so it goes before
    // them. The renderer goes before the window whose GL context it uses.
    windowSystem.reset();
    uiDraw.reset();
    ui.reset();
    input.reset();
    renderer.reset();
    window.reset();
    host::RenderSettings::ResetToDefaults();
    (void)host::QualitySettings::SetQualityLevel(host::QualitySettings::kDefaultLevel);
}

void GlWindowTest::Frames(int count)
{
    for (int i = 0; i < count; ++i)
        world->RunFrame(1.0f / 60.0f);
}

std::vector<host::Rgba8> GlWindowTest::Screen(int& width, int& height) const
{
    std::vector<host::Rgba8> pixels;
    EXPECT_TRUE(renderer->ReadScreen(pixels, width, height));
    return pixels;
}

int GlWindowTest::CountIn(const host::Rect& rect, const std::function<bool(host::Rgba8)>& keep) const
{
    int width = 0, height = 0;
    const std::vector<host::Rgba8> pixels = Screen(width, height);
    int count = 0;
    // The bounds are cut to whole pixels and kept on the screen; the far edge is left out. An x of
    // 10.6 with width 5 covers columns 10 to 14.
    for (int y = std::max(0, static_cast<int>(rect.y));
         y < std::min(height, static_cast<int>(rect.y + rect.height)); ++y)
        for (int x = std::max(0, static_cast<int>(rect.x));
             x < std::min(width, static_cast<int>(rect.x + rect.width)); ++x)
            if (keep(pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                            static_cast<std::size_t>(x)]))
                ++count;
    return count;
}

host::Rgba8 GlWindowTest::PixelAt(const host::Camera& camera, host::Vector3 point) const
{
    const host::Vector3 screen = camera.WorldToScreenPoint(point, renderer->ViewportSize());
    int width = 0, height = 0;
    const std::vector<host::Rgba8> pixels = Screen(width, height);
    // A point off the screen yields the nearest edge pixel: at width 800, an x of 950 reads column
    // 799.
    const int x = std::clamp(static_cast<int>(screen.x), 0, width - 1);
    const int y = std::clamp(static_cast<int>(screen.y), 0, height - 1);
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
}

host::Camera& GlWindowTest::BlackCamera()
{
    host::GameObject& object = world->CreateObject("Main Camera");
    object.SetTag("MainCamera");
    host::Camera& camera = object.AddComponent<host::Camera>();
    camera.clearFlags = host::CameraClearFlags::SolidColor;
    camera.backgroundColor = host::Color::Black();
    camera.nearClipPlane = 0.1f;
    return camera;
}

} // namespace windowtest
