#pragma once
// DebugLines: the lines game and host code draw to see what they do (rays, contacts, paths). Each
// line lives for its duration of game time and at least for the frame it was drawn in; the renderer
// that owns the list draws the live lines every frame and then retires the expired ones. Lines in
// world space (m). A full list drops new lines (kMaxLines) so a line drawn every frame with a long
// duration cannot eat the memory. Main thread only.

#include "host/core/math/Color.h"
#include "host/core/math/Vector3.h"

#include <cstdint>
#include <span>
#include <vector>

namespace host
{

struct DebugLine
{
    Vector3 from;
    Vector3 to;
    Color color = Color::White();
    double expires = 0.0; // game time after which it is retired (s)
};

class DebugLines
{
public:
    static constexpr std::size_t kMaxLines = 65536;

    // durationSeconds 0 shows the line for the current frame only.
    void DrawLine(Vector3 from, Vector3 to, Color color, float durationSeconds = 0.0f);
    void DrawRay(Vector3 origin, Vector3 direction, Color color, float durationSeconds = 0.0f)
    {
        DrawLine(origin, origin + direction, color, durationSeconds);
    }

    std::span<const DebugLine> Lines() const { return m_lines; }
    std::size_t Count() const { return m_lines.size(); }
    std::int64_t DroppedCount() const { return m_dropped; }
    void Clear() { m_lines.clear(); }

    // The renderer's frame: the game time lines drawn from now on start at, then retirement after
    // drawing (every line whose end is not after gameTime goes).
    void BeginFrame(double gameTime) { m_now = gameTime; }
    void EndFrame(double gameTime);

private:
    std::vector<DebugLine> m_lines;
    double m_now = 0.0;
    std::int64_t m_dropped = 0;
};

} // namespace host
