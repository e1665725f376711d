#pragma once
// UiDrawSystem: draws the UI each frame, a WorldSystem whose FrameEnd paints every canvas of the world
// into a draw list and hands it to the backend (the GL renderer in the window; none headless, where
// the list is still built, so tests can read what would be on screen). Add it after the renderer and
// the UiSystem, so the UI lands on the finished 3D image. Loads DejaVu Sans (regular and bold) when
// made; without the font files text is left out with one log line. On a screen twice the reference
// height or more (a high-resolution window, where the canvas draws everything at twice its size) the
// fonts are baked again at twice the detail, so text stays sharp rather than magnified; the bake
// happens when the size changes, never in a steady frame. Does not own the backend or the pointer
// router. Main thread only.

#include "host/core/WorldSystem.h"
#include "host/core/math/Color.h"
#include "host/core/math/Vector2.h"
#include "host/ui/Rect.h"
#include "host/ui/draw/CanvasPainter.h"
#include "host/ui/draw/UiDrawList.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace host
{

class FontAtlas;
class PointerRouter;

class UiDrawSystem : public WorldSystem
{
public:
    explicit UiDrawSystem(UiDrawBackend* backend = nullptr);
    ~UiDrawSystem() override;

    void SetBackend(UiDrawBackend* backend) { m_backend = backend; }
    // Pressed buttons and held touch controls paint darker.
    void SetPointerRouter(const PointerRouter* pointers) { m_pointers = pointers; }
    // The window's drawable size (pixels); the window layer sets it.
    void SetScreenSize(Vector2 size);
    // The fonts' detail for a screen height (pixels): 1 up to about 1.5 times the reference height, then 2.
    static int FontDetailFor(float screenHeight);
    Vector2 ScreenSize() const { return m_screenSize; }

    // Immediate-mode overlays for development tools (the telemetry panel): a dark box with a title and
    // plain labels, drawn over every canvas in the frame they were asked for, then forgotten. Rects in
    // screen pixels from the top-left corner (x right, y down), as such tools lay them out.
    void Box(const Rect& topLeftRect, std::string_view title);
    void Label(const Rect& topLeftRect, std::string_view text, int fontSize = 10,
               Color color = Color::White());

    const UiDrawList& LastFrame() const { return m_list; }
    const FontAtlas* Font() const { return m_regular.get(); }

    void FrameEnd(World& world) override;

private:
    UiDrawBackend* m_backend;
    const PointerRouter* m_pointers = nullptr;
    Vector2 m_screenSize{1280.0f, 720.0f};
    std::unique_ptr<FontAtlas> m_regular;
    std::unique_ptr<FontAtlas> m_bold;
    CanvasPainter m_painter;
    UiDrawList m_list;
    struct Overlay
    {
        Rect rect; // top-left origin
        std::string text;
        int fontSize = 10;
        Color color;
        bool box = false;
    };
    std::vector<Overlay> m_overlays;
};

} // namespace host
