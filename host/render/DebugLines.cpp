#include "host/render/DebugLines.h"

#include <algorithm>

namespace host
{

void DebugLines::DrawLine(Vector3 from, Vector3 to, Color color, float durationSeconds)
{
    if (m_lines.size() >= kMaxLines)
    {
        ++m_dropped;
        return;
    }
    const double duration = durationSeconds > 0.0f ? static_cast<double>(durationSeconds) : 0.0;
    m_lines.push_back(DebugLine{from, to, color, m_now + duration});
}

void DebugLines::EndFrame(double gameTime)
{
    m_now = gameTime;
    // Frame times arrive as floats: a slack far below one frame keeps a one-second line from living
    // one frame longer because the frame that reaches the second reads 0.99999994.
    constexpr double kSlack = 1e-4;
    std::erase_if(m_lines, [&](const DebugLine& line) { return line.expires <= gameTime + kSlack; });
}

} // namespace host
