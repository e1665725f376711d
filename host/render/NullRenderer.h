#pragma once
// NullRenderer: the renderer of headless runs and tests. It draws nothing. By default it does not
// even gather the frame (no cameras, mesh renderers, particles or lights are walked), so a headless
// run pays nothing for drawing; only frames and debug lines are counted. In the CountDraws mode it
// gathers as a real backend would and counts what that backend would submit: one draw per material
// of each mesh renderer a camera sees, one per particle effect with live particles, and one for the
// debug lines of a frame that has any. Main thread only.

#include "host/render/Renderer.h"

namespace host
{

class NullRenderer final : public Renderer
{
public:
    enum class Mode
    {
        SkipDraws,
        CountDraws,
    };

    explicit NullRenderer(Mode mode = Mode::SkipDraws) : m_mode(mode) {}

    std::string_view BackendName() const override { return "null"; }
    bool DrawsPictures() const override { return false; }
    // Nothing is on screen to keep: logs "no renderer: screenshot skipped" and returns false.
    [[nodiscard]] bool Screenshot(const std::string& path) override;

protected:
    bool GathersDraws() const override { return m_mode == Mode::CountDraws; }
    void DrawView(const RenderView& view) override;
    void DrawDebugLines(std::span<const DebugLine> lines, const RenderView* lastView) override;

private:
    Mode m_mode;
};

} // namespace host
