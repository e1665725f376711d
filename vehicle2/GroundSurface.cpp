// Ground surfaces: publishing the table and resolving an instance's friction.
#include "vehicle2/GroundSurface.h"

#include "vehicle2/FamilyMath.h"

#include "host/core/GameObject.h"
#include "host/physics/Collider.h"

// Publishes a scene's surface table through a static pointer and turns a ground object's surface
// index into a friction. Awake sets the pointer, OnDestroy withdraws it, and an instance's Start
// reads it through Row. The table therefore has to be published before an instance starts, or the
// instance takes the default row's friction and keeps it.
const GroundSurface& GroundSurfaceMaster::Row(int index)
{
    static const GroundSurface fallback;
    static bool warned = false;
    const std::vector<GroundSurface>* table = surfaceTypesStatic;
    if (table != nullptr && index >= 0 && index < static_cast<int>(table->size()))
        return (*table)[static_cast<std::size_t>(index)];
    family::WarnOnce(warned,
                     "ground surface: no surface table or an index outside it; using the default surface");
    return fallback;
}

void GroundSurfaceMaster::Awake()
{
    surfaceTypesStatic = &surfaceTypes;
}

void GroundSurfaceMaster::OnDestroy()
{
    // Another master may have published its own table since; clearing without this test would
    // withdraw that one.
    if (surfaceTypesStatic == &surfaceTypes)
        surfaceTypesStatic = nullptr;
}

void GroundSurfaceInstance::Start()
{
    const GroundSurface& row = GroundSurfaceMaster::Row(surfaceType);
    if (!row.useColliderFriction)
    {
        friction = row.friction;
        return;
    }
    const host::Collider* col = GetGameObject().GetComponent<host::Collider>();
    const float dynamic = col != nullptr && col->SharedMaterial()
                              ? col->SharedMaterial()->dynamicFriction
                              : host::PhysicsMaterial::DefaultMaterial().dynamicFriction;
    // Doubled, so a dynamic friction of 0.5 gives 1.0, the same as the default row.
    friction = 2.0f * dynamic;
}
