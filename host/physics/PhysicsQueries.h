#pragma once
// Query types of PhysicsWorld: the filter every cast takes and the hit it reports.

#include "host/core/math/Vector3.h"
#include "host/physics/CollisionLayers.h"
#include "host/physics/PhysicsIds.h"
#include "host/physics/PhysicsTypes.h"

#include <cstdint>

namespace host
{

struct QueryFilter
{
    LayerMask layerMask = kDefaultRaycastLayers;
    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal;
    BodyId ignoreBody; // colliders of this body are not seen (a wheel does not see its own car)
};

struct QueryHit
{
    Vector3 point;      // world (m)
    Vector3 normal;     // unit surface normal at the point, facing the caster
    float distance = 0; // along the cast direction from its start (m)
    ColliderId collider;
    BodyId body; // null for a static collider
    std::uintptr_t colliderUserData = 0;
};

// Reads the live layer of a collider at query time, so that moving an object to another layer is seen
// by the very next query without a sync pass. Implemented by the component layer; optional.
class LayerResolver
{
public:
    virtual ~LayerResolver() = default;
    // The collider's layer now, or -1 to use the layer stored with the collider.
    virtual int LayerOf(std::uintptr_t colliderUserData) const = 0;
};

} // namespace host
