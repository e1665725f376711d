// The window layer's events as SDL delivers them (pushed onto SDL's queue): keys, mouse presses on the
// on-screen controls, focus changes and closing the window reach the rig and the app services.

#include "WindowTestSupport.h"

#include "host/core/GameObject.h"
#include "host/platform/AppServices.h"
#include "host/platform/HostSettings.h"
#include "host/platform/Services.h"
#include "host/ui/DisplaySettings.h"
#include "support/TempDir.h"
#include "host/platform/PhoneBridge.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/Image.h"
#include "host/ui/KeyCode.h"
#include "host/ui/UiRect.h"
#include "host/ui/draw/OnScreenControls.h"

#include <SDL.h>

#include <chrono>
#include <thread>

namespace windowtest
{
namespace
{

// Replaces the base fixture's window system with one that also has app services. The helpers only
// queue SDL events; nothing reaches the rig, the UI or the app until the next Frames call, which
// handles the queued events in the order they were pushed.
class WindowInputTest : public GlWindowTest
{
protected:
    void SetUp() override
    {
        GlWindowTest::SetUp();
        // A skip or failed assertion in the base SetUp returns only from that function, so ready
        // tells whether there is anything to rewire.
        if (!ready)
            return;
        // Rewire with app services, which the base fixture goes without.
        world->RemoveSystem(windowSystem.get());
        windowSystem.reset();
        app = std::make_unique<host::AppServices>(phone);
        subscription = app->Subscribe([this](host::AppEvent e) { events.push_back(e); });
        windowSystem = std::make_unique<host::WindowSystem>(
            *window, host::WindowServices{input.get(), ui.get(), app.get(), renderer.get(), uiDraw.get()});
        // The other four are taken out and added back behind the window system, which restores the
        // base order: window events first, then input, renderer, UI and UI drawing.
        std::vector<host::WorldSystem*> order{input.get(), renderer.get(), ui.get(), uiDraw.get()};
        for (host::WorldSystem* s : order)
            world->RemoveSystem(s);
        world->AddSystem(windowSystem.get());
        for (host::WorldSystem* s : order)
            world->AddSystem(s);
        // Opening the window can cause focus and size events of its own. The pump moves pending
        // ones into SDL's queue and the flush empties it; the focus test compares the complete
        // event list and would fail on a stray one.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override
    {
        // The subscription ends before the app services it came from. Those outlive the base
        // TearDown, because the window system was given a plain pointer to them and is destroyed
        // there.
        subscription.Reset();
        GlWindowTest::TearDown();
        app.reset();
    }
    void Key(SDL_Keycode key, bool down)
    {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = key;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        SDL_PushEvent(&e);
    }
    // A left-button press or release at a point in drawable pixels (y up).
    void Mouse(host::Vector2 pixels, bool down)
    {
        // SDL reports the mouse in window points with y down, so y is flipped and both are divided
        // by the scale. With 2 pixels per point and a drawable 1200 high, (300, 200) becomes (150,
        // 500).
        const float k = window->PixelsPerPoint();
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = static_cast<int>(pixels.x / k);
        e.button.y = static_cast<int>((window->DrawableSize().y - pixels.y) / k);
        SDL_PushEvent(&e);
    }
    // No size travels with the event: data1 and data2 stay zero, so after SDL_WINDOWEVENT_RESIZED
    // the new size can only come from the window itself.
    void WindowEvent(Uint8 event)
    {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        SDL_PushEvent(&e);
    }
    host::Vector2 CentreOf(const char* name)
    {
        host::GameObject* object = world->Find(name);
        EXPECT_NE(object, nullptr) << name;
        return object->GetComponent<host::UiRect>()->ScreenRect(ui->ScreenSize()).Center();
    }

    host::PhoneBridge phone;
    std::unique_ptr<host::AppServices> app;
    host::AppEventSubscription subscription;
    std::vector<host::AppEvent> events;
};

TEST_F(WindowInputTest, DesktopKeysDriveTheRigAxesAndKeys)
{
    Key(SDLK_UP, true);
    Key(SDLK_b, true);
    Frames(1);
    EXPECT_TRUE(input->GetKeyDown(host::KeyCode::B));
    EXPECT_TRUE(input->GetKey(host::KeyCode::UpArrow));
    // Keyboard throttle ramps up like a stick pushed by hand: 4 units a second.
    EXPECT_NEAR(input->GetAxis("Vertical"), 4.0f / 60.0f, 1e-4f);
    // At 4/60 a frame the axis reaches 1 after 15 frames; running 30 more shows that it stops
    // there.
    Frames(30);
    EXPECT_FLOAT_EQ(input->GetAxis("Vertical"), 1.0f);
    Key(SDLK_b, false);
    Key(SDLK_UP, false);
    Key(SDLK_DOWN, true);
    Frames(1);
    EXPECT_TRUE(input->GetKeyUp(host::KeyCode::B));
    // Reversing snaps through zero instead of crawling back.
    EXPECT_NEAR(input->GetAxis("Vertical"), -4.0f / 60.0f, 1e-4f);
}

// Host settings in a scratch folder for one test, installed as the platform's; afterwards the
// platform has none again and the window is back at its default display, even when the test fails.
struct ScratchDisplaySettings
{
    explicit ScratchDisplaySettings(host::Window& shown) : window(shown)
    {
        services.settings = &settings;
        host::SetPlatform(&services);
    }
    ~ScratchDisplaySettings()
    {
        host::SetPlatform(nullptr);
        (void)window.ApplyDisplay(host::DisplaySettings{});
    }
    // services points at this object's own settings and the platform at its services, so a copy
    // would share the original's settings, and its destructor would uninstall the platform early.
    ScratchDisplaySettings(const ScratchDisplaySettings&) = delete;
    ScratchDisplaySettings& operator=(const ScratchDisplaySettings&) = delete;

    host::Window& window;
    // Declared before settings, whose path is built from it, and so destroyed after it.
    test_support::TempDir dir;
    host::HostSettings settings{dir / "host-settings.json"};
    host::PlatformServices services;
};

TEST_F(WindowInputTest, TheDisplaySettingsApplyWhenTheyChangeAndF11KeepsItsChoice)
{
    if (!ready)
        GTEST_SKIP() << "no window";
    ScratchDisplaySettings scratch(*window);
    host::HostSettings& settings = scratch.settings;
    host::DisplaySettings small;
    small.width = 800;
    small.height = 450;
    ASSERT_TRUE(small.Save(settings));
    Frames(2);
    EXPECT_EQ(window->WindowSize().x, 800.0f);
    EXPECT_EQ(window->WindowSize().y, 450.0f);
    small.width = 640;
    small.height = 360;
    ASSERT_TRUE(small.Save(settings));
    Frames(2);
    EXPECT_EQ(window->CurrentDisplay(), small);
    EXPECT_EQ(ui->ScreenSize(), window->DrawableSize()) << "the UI follows the new size";

    Key(SDLK_F11, true);
    Key(SDLK_F11, false);
    Frames(2);
    // Whether fullscreen is granted depends on the display the tests run on, so the stored choice
    // is checked only when it was.
    if (window->IsFullscreen())
    {
        EXPECT_EQ(settings.GetString("display-mode", ""), "borderless") << "kept for the next run";
    }
}

TEST_F(WindowInputTest, AWindowResizedByDraggingIsKeptOnceTheDragEnds)
{
    if (!ready)
        GTEST_SKIP() << "no window";
    ScratchDisplaySettings scratch(*window);
    host::HostSettings& settings = scratch.settings;
    host::DisplaySettings stored;
    stored.width = 800;
    stored.height = 450;
    ASSERT_TRUE(stored.Save(settings));
    Frames(2);
    ASSERT_EQ(window->WindowSize().x, 800.0f);
    // The quiet period passes in real time, while Frames advances only a virtual clock; hence the
    // sleep, with 50 ms to spare.
    const auto still = std::chrono::milliseconds(host::WindowSystem::kResizeQuietMs + 50);
    std::this_thread::sleep_for(still);
    Frames(1);
    EXPECT_EQ(settings.GetInt("window-width", 0), 800) << "the window's own resize writes nothing new";

    // The player drags the edge: the window manager resizes the window and reports each step.
    host::DisplaySettings dragged = stored;
    // Heights are cut to whole numbers: 760 gives 427, 720 gives 405 and 700 gives 393 (from
    // 393.75). No sleep comes between the steps, so the drag counts as still going on.
    for (int width : {760, 720, 700})
    {
        dragged.width = width;
        dragged.height = width * 9 / 16;
        (void)window->ApplyDisplay(dragged);
        WindowEvent(SDL_WINDOWEVENT_RESIZED);
        Frames(1);
    }
    EXPECT_EQ(settings.GetInt("window-width", 0), 800) << "nothing written while the drag goes on";
    std::this_thread::sleep_for(still);
    Frames(1);
    EXPECT_EQ(settings.GetInt("window-width", 0), 700);
    EXPECT_EQ(settings.GetInt("window-height", 0), 393);
    EXPECT_EQ(settings.GetString("display-mode", ""), "windowed");
    // Keeping the size changes the very settings the window system follows; these frames give it
    // the chance to react to its own write.
    Frames(2);
    EXPECT_EQ(window->WindowSize().x, 700.0f) << "the kept size is not applied again";

}

TEST_F(WindowInputTest, MouseMotionAndTheWheelReadForTheFrameTheyHappenedIn)
{
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 1;
    // Two events in one frame add up: 0.1 for each notch gives 0.2. Motion is scaled the same way,
    // so 5 gives 0.5 and -3, with SDL's y down, gives 0.3.
    SDL_PushEvent(&wheel);
    SDL_PushEvent(&wheel);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 100;
    motion.motion.y = 100;
    motion.motion.xrel = 5;
    motion.motion.yrel = -3; // up the screen
    SDL_PushEvent(&motion);
    Frames(1);
    EXPECT_NEAR(input->GetAxis("Mouse ScrollWheel"), 0.2f, 1e-6f) << "two notches";
    EXPECT_NEAR(input->GetAxis("Mouse X"), 0.5f, 1e-6f);
    EXPECT_NEAR(input->GetAxis("Mouse Y"), 0.3f, 1e-6f);
    Frames(1);
    EXPECT_EQ(input->GetAxis("Mouse ScrollWheel"), 0.0f) << "a wheel at rest zooms nothing";
    EXPECT_EQ(input->GetAxis("Mouse X"), 0.0f);
}

TEST_F(WindowInputTest, OnScreenControlsFeedTheRigWhileTheMouseHoldsThem)
{
    host::BuildOnScreenControls(*world);
    Frames(1);
    Mouse(CentreOf("Accelerate"), true);
    Frames(1);
    // The on-screen control gives full throttle in its first frame, unlike the arrow key, which
    // starts at 4/60.
    EXPECT_FLOAT_EQ(input->GetAxis("Vertical"), 1.0f);
    Mouse(CentreOf("Accelerate"), false);
    Mouse(CentreOf("Boost"), true);
    Frames(1);
    EXPECT_FLOAT_EQ(input->GetAxis("Vertical"), 0.0f);
    EXPECT_TRUE(input->GetKeyDown(host::KeyCode::B));
    // A press on a control is the UI's: the game sees no mouse button.
    EXPECT_FALSE(input->GetKey(host::KeyCode::Mouse0));
    Mouse(CentreOf("Boost"), false);
    Frames(1);
    EXPECT_TRUE(input->GetKeyUp(host::KeyCode::B));
}

TEST_F(WindowInputTest, TwoFingersSteerAndAccelerateAtOnce)
{
    host::BuildOnScreenControls(*world);
    Frames(1);
    auto finger = [&](Uint32 type, SDL_FingerID id, host::Vector2 pixels) {
        const host::Vector2 size = window->DrawableSize();
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = pixels.x / size.x; // SDL gives fingers as shares of the window, y down
        // Flipping after the division keeps the share between 0 and 1: a point a quarter of the
        // way up becomes 0.75.
        e.tfinger.y = 1.0f - pixels.y / size.y;
        SDL_PushEvent(&e);
    };
    finger(SDL_FINGERDOWN, 1, CentreOf("Steer Right"));
    finger(SDL_FINGERDOWN, 2, CentreOf("Accelerate"));
    Frames(1);
    EXPECT_FLOAT_EQ(input->GetAxis("Horizontal"), 1.0f);
    EXPECT_FLOAT_EQ(input->GetAxis("Vertical"), 1.0f);
    // Finger 1 slides across without lifting: the control under it changes, so steering goes from
    // 1 to -1 while finger 2 lets go of the throttle.
    finger(SDL_FINGERMOTION, 1, CentreOf("Steer Left"));
    finger(SDL_FINGERUP, 2, CentreOf("Accelerate"));
    Frames(1);
    EXPECT_FLOAT_EQ(input->GetAxis("Horizontal"), -1.0f);
    EXPECT_FLOAT_EQ(input->GetAxis("Vertical"), 0.0f);
}

TEST_F(WindowInputTest, AButtonClicksWhenTheMouseIsReleasedOverIt)
{
    host::GameObject& canvas = world->CreateObject("Menu");
    canvas.AddComponent<host::Canvas>();
    host::GameObject& buttonObject = world->CreateObject("Play", &canvas);
    buttonObject.AddComponent<host::UiRect>().sizeDelta = {200.0f, 80.0f};
    buttonObject.AddComponent<host::Image>();
    int clicks = 0;
    buttonObject.AddComponent<host::Button>().onClick.AddListener([&] { ++clicks; });
    Frames(1);
    Mouse(CentreOf("Play"), true);
    Frames(1);
    EXPECT_EQ(clicks, 0);
    Mouse(CentreOf("Play"), false);
    Frames(1);
    EXPECT_EQ(clicks, 1);
    // Pressed on the button, released elsewhere: no click.
    Mouse(CentreOf("Play"), true);
    Mouse({5.0f, 5.0f}, false);
    Frames(1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(WindowInputTest, FocusChangesReachTheAppAndReleaseHeldKeys)
{
    Key(SDLK_SPACE, true);
    Frames(1);
    EXPECT_TRUE(input->GetKey(host::KeyCode::Space));
    // No key-up is pushed for Space: losing focus alone has to release it, or the game would go on
    // reading it as held.
    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    Frames(1);
    EXPECT_FALSE(input->GetKey(host::KeyCode::Space));
    EXPECT_FLOAT_EQ(input->GetAxis("Jump"), 0.0f);
    // One frame handles all three. The exact comparison below also fixes their order and rules out
    // duplicates; FocusLost comes from the frame before.
    WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    WindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    WindowEvent(SDL_WINDOWEVENT_RESTORED);
    Frames(1);
    EXPECT_EQ(events,
              (std::vector<host::AppEvent>{host::AppEvent::FocusLost, host::AppEvent::FocusGained,
                                           host::AppEvent::WentToBackground, host::AppEvent::CameBack}));
}

TEST_F(WindowInputTest, ClosingTheWindowAsksTheAppToQuit)
{
    EXPECT_FALSE(app->QuitRequested());
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    Frames(1);
    EXPECT_TRUE(app->QuitRequested());
    EXPECT_TRUE(windowSystem->CloseRequested());
}

} // namespace
} // namespace windowtest
