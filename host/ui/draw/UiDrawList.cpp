/*
 * Collects quads as four vertices and six indices each, and extends or opens a batch as it goes. A
 * batch is a run of consecutive indices, so the batches in order cover the whole index list. Clear
 * empties the three vectors together but keeps their capacity.
 */
#include "host/ui/draw/UiDrawList.h"

namespace host
{

void UiDrawList::Clear()
{
    m_vertices.clear();
    m_indices.clear();
    m_batches.clear();
}

void UiDrawList::AddQuad(const Rect& rect, const Rect& uv, Color color, const Texture* texture,
                         UiEffect effect, float skew)
{
    // A clear quad shows nothing, unless it carries a shine band: then the band is what shows.
    if (rect.width <= 0.0f || rect.height <= 0.0f || (color.a <= 0.0f && effect.shineWidth <= 0.0f))
        return;
    // Only the last batch is compared, since joining an earlier one would change what lies on top:
    // textures A, B, A make three batches.
    if (m_batches.empty() || m_batches.back().texture != texture || !(m_batches.back().effect == effect))
        m_batches.push_back(UiBatch{texture, effect, static_cast<std::uint32_t>(m_indices.size()), 0});
    const auto base = static_cast<std::uint32_t>(m_vertices.size());
    const float x0 = rect.x;
    const float x1 = rect.x + rect.width;
    const float y0 = rect.y;
    const float y1 = rect.y + rect.height;
    const float u0 = uv.x;
    const float u1 = uv.x + uv.width;
    const float v0 = uv.y;
    const float v1 = uv.y + uv.height;
    m_vertices.push_back({{x0, y0}, {u0, v0}, color, {0.0f, 0.0f}});
    m_vertices.push_back({{x1, y0}, {u1, v0}, color, {1.0f, 0.0f}});
    m_vertices.push_back({{x1 + skew, y1}, {u1, v1}, color, {1.0f, 1.0f}});
    m_vertices.push_back({{x0 + skew, y1}, {u0, v1}, color, {0.0f, 1.0f}});
    // Two triangles sharing the diagonal from bottom left to top right; the second quad, with base
    // 4, gets 4 5 6 and 4 6 7.
    for (const std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
        m_indices.push_back(base + i);
    m_batches.back().indexCount += 6;
}

} // namespace host
