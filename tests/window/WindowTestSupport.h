#pragma once
// What the window tests share: the no-display flag set by main(), and a fixture with a real window,
// the GL renderer and the UI drawing wired in frame order, on a virtual clock.

#include "host/audio/NullAudioDevice.h"
#include "host/core/World.h"
#include "host/render/Rgba8.h"
#include "host/render/gl/GlRenderer.h"
#include "host/ui/Input.h"
#include "host/ui/InputRig.h"
#include "host/ui/Rect.h"
#include "host/ui/UiSystem.h"
#include "host/ui/draw/UiDrawSystem.h"
#include "host/window/Window.h"
#include "host/window/WindowSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace host
{
class Camera;
}

namespace windowtest
{

inline constexpr int kSkipExitCode = 77;
extern bool g_noDisplay;
extern bool g_skippedForDisplay;

// Skips the calling test when there is no display (and remembers that one was skipped).
#define SKIP_WITHOUT_DISPLAY()                                                                               \
    do                                                                                                       \
    {                                                                                                        \
        if (::windowtest::g_noDisplay)                                                                       \
        {                                                                                                    \
            ::windowtest::g_skippedForDisplay = true;                                                        \
            GTEST_SKIP() << "no X server could be started: this test needs a window";                        \
        }                                                                                                    \
    } while (false)

class GlWindowTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs frames of 1/60 s of virtual time.
    void Frames(int count);
    std::vector<host::Rgba8> Screen(int& width, int& height) const;
    // Pixels of the screen inside rect (pixels, y up) for which keep(pixel) holds.
    int CountIn(const host::Rect& rect, const std::function<bool(host::Rgba8)>& keep) const;
    // The screen pixel under a world point as camera sees it (clamped to the screen).
    host::Rgba8 PixelAt(const host::Camera& camera, host::Vector3 point) const;
    // A main camera at the origin looking down +z at a black background.
    host::Camera& BlackCamera();

    std::unique_ptr<host::World> world;
    std::unique_ptr<host::Window> window;
    std::unique_ptr<host::GlRenderer> renderer;
    std::unique_ptr<host::InputRig> input;
    std::unique_ptr<host::UiSystem> ui;
    std::unique_ptr<host::UiDrawSystem> uiDraw;
    std::unique_ptr<host::WindowSystem> windowSystem;
    bool ready = false;
};

} // namespace windowtest
