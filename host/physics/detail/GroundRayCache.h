#pragma once
// GroundRayCache: the triangles of static ground meshes around one wheel, kept between steps so that
// the wheel's suspension ray tests the few triangles near it instead of walking the whole tree of a
// level-sized mesh every step. An entry holds the triangles of one static mesh collider inside a box
// fattened around the ray (in the mesh's own axes); it is refilled when the ray leaves that box or
// the collider was replaced, moved or reshaped. Each cached triangle goes through the engine's own
// ray-triangle test in the engine's order, so a cast gives exactly the hit the full test would.
// Storage is taken on the first fill and never grows: a box holding more triangles than fit is
// shrunk, and failing that the caller falls back to the engine's full test. Internal to host/physics
// (.cpp files only); main thread only.

#include <btBulletCollisionCommon.h>

#include <array>
#include <cstdint>
#include <vector>

namespace host::physics_detail
{

struct ColliderSlot;

class GroundRayCache
{
public:
    static constexpr int kEntries = 2;                       // meshes under one wheel at a time
    static constexpr int kTrianglesPerEntry = 32;            // triangles one entry holds
    static constexpr float kMargins[] = {1.0f, 0.5f, 0.25f}; // box fattening tried in turn (m)

    // Casts from `from` to `to` (world) against the static triangle mesh of collider c placed at
    // transform, reporting to result as the engine's ray test of that shape would. False when the
    // triangles near the ray do not fit: the caller then runs the engine's test.
    bool RayTest(const ColliderSlot& c, const btBvhTriangleMeshShape& mesh, const btTransform& transform,
                 const btCollisionObject& object, const btVector3& from, const btVector3& to,
                 btCollisionWorld::RayResultCallback& result);

private:
    struct Entry
    {
        const btCollisionShape* shape = nullptr;
        std::uint32_t collider = 0;
        std::uint32_t generation = 0;
        btTransform transform;
        btVector3 lo{0, 0, 0}; // box the triangles were gathered for (mesh axes)
        btVector3 hi{0, 0, 0};
        int count = 0; // triangles held
        std::uint64_t lastUse = 0;
    };

    Entry* Find(const ColliderSlot& c, const btCollisionShape& shape, const btTransform& transform,
                const btVector3& lo, const btVector3& hi);
    Entry* Fill(const ColliderSlot& c, const btBvhTriangleMeshShape& mesh, const btTransform& transform,
                const btVector3& lo, const btVector3& hi);

    std::array<Entry, kEntries> m_entries;
    std::vector<btVector3> m_vertices; // kEntries * kTrianglesPerEntry * 3, mesh axes, scaled
    std::vector<btVector3> m_bounds;   // 2 per triangle: its box, grown by the engine's edge tolerance
    std::vector<int> m_triangleIds;    // part << 21 | index, as the engine reports them
    std::uint64_t m_uses = 0;
};

} // namespace host::physics_detail
