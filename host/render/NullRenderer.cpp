/*
 * Tallies the submissions a drawing backend would make, without drawing.
 */
#include "host/render/NullRenderer.h"

#include "host/core/Log.h"
#include "host/render/MeshRenderer.h"

namespace host
{

bool NullRenderer::Screenshot(const std::string& path)
{
    LogInfo("no renderer: screenshot skipped");
    return false;
}

void NullRenderer::DrawView(const RenderView& view)
{
    // Empty material slots add nothing: items with two and one materials, plus three particle
    // effects, count as 2 + 1 + 3 = 6.
    for (const DrawItem& item : view.items)
        for (const auto& material : item.renderer->materials)
            if (material != nullptr)
                CountSubmission();
    CountSubmission(static_cast<int>(view.particles.size()));
}

void NullRenderer::DrawDebugLines(std::span<const DebugLine> lines, const RenderView* lastView)
{
    if (!lines.empty() && lastView != nullptr)
        CountSubmission();
}

} // namespace host
