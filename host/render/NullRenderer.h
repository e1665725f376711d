#pragma once
// NullRenderer: the renderer of headless runs and tests. It draws nothing but counts what a real
// backend would submit: one draw per material of each mesh renderer a camera sees, one per particle
// effect with live particles, and one for the debug lines of a frame that has any. Main thread only.

#include "host/render/Renderer.h"

namespace host
{

class NullRenderer final : public Renderer
{
public:
    std::string_view BackendName() const override { return "null"; }
    // Nothing is on screen to keep: logs "no renderer: screenshot skipped" and returns false.
    [[nodiscard]] bool Screenshot(const std::string& path) override;

protected:
    void DrawView(const RenderView& view) override;
    void DrawDebugLines(std::span<const DebugLine> lines, const RenderView* lastView) override;
};

} // namespace host
