/*
 * Forwards debug lines to one process-wide drawer held as a plain pointer, so a drawer must be
 * replaced or cleared with nullptr before it is destroyed.
 */
#include "host/physics/DebugDraw.h"

namespace host
{

namespace
{
DebugDraw* g_debugDraw = nullptr;
}

DebugDraw* GetDebugDraw()
{
    return g_debugDraw;
}

void SetDebugDraw(DebugDraw* drawer)
{
    g_debugDraw = drawer;
}

void DrawDebugLine(Vector3 from, Vector3 to, Color color, float durationSeconds)
{
    if (g_debugDraw != nullptr)
        g_debugDraw->DrawLine(from, to, color, durationSeconds);
}

void DrawDebugRay(Vector3 origin, Vector3 direction, Color color, float durationSeconds)
{
    // The length of direction is the length of the line.
    DrawDebugLine(origin, origin + direction, color, durationSeconds);
}

} // namespace host
