#pragma once
// VehicleWaypoint: one marker of a chain the chase driver (FollowAI) laps: the next marker, the
// distance at which this one counts as reached and the throttle share from here on. A ring of
// markers loops. Plain scene data on a marker object; main thread only.

#include "host/core/Component.h"
#include "host/core/Handle.h"

class VehicleWaypoint : public host::ComponentOf<VehicleWaypoint>
{
public:
    host::Handle<VehicleWaypoint> nextPoint;
    float radius = 10.0f; // (m)
    float speed = 1.0f;   // 0..1
};
