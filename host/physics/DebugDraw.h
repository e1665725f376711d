#pragma once
// DebugDraw: the sink for debug lines (collider outlines, contacts, casts, gizmos of game code). The
// renderer implements it and installs itself with SetDebugDraw; until then lines go nowhere, so
// headless runs and tests pay nothing. The drawer is not owned. Main thread only.

#include "host/core/math/Color.h"
#include "host/core/math/Vector3.h"

namespace host
{

class DebugDraw
{
public:
    virtual ~DebugDraw() = default;
    // A line from from to to (world, m) in colour, shown for durationSeconds of game time
    // (0: this frame only).
    virtual void DrawLine(Vector3 from, Vector3 to, Color color, float durationSeconds) = 0;
};

// The one installed drawer, or nullptr.
DebugDraw* GetDebugDraw();
void SetDebugDraw(DebugDraw* drawer);

// Draws through the installed drawer; does nothing without one.
void DrawDebugLine(Vector3 from, Vector3 to, Color color, float durationSeconds = 0.0f);
void DrawDebugRay(Vector3 origin, Vector3 direction, Color color, float durationSeconds = 0.0f);

} // namespace host
