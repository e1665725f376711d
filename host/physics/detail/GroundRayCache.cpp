/*
 * Answers a ray against a static triangle mesh from a small stored set of nearby triangles. A cast
 * moves the ray into mesh axes, looks for an entry whose box holds the whole ray, gathers a new
 * set through the mesh's own tree if there is none, then tests the stored triangles one by one.
 * Entries share three flat arrays, each entry owning a fixed stretch found from its position, so
 * the arrays are sized before any stretch is used. If even the tightest box holds too many
 * triangles, the cast reports nothing and returns false.
 */
#include "host/physics/detail/GroundRayCache.h"

#include "host/physics/detail/Slots.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

namespace host::physics_detail
{

namespace
{
// Containment, not overlap: a ray that pokes out of the gathered box could meet a triangle that
// was never collected.
bool Inside(const btVector3& lo, const btVector3& hi, const btVector3& boxLo, const btVector3& boxHi)
{
    return lo.x() >= boxLo.x() && lo.y() >= boxLo.y() && lo.z() >= boxLo.z() && hi.x() <= boxHi.x() &&
           hi.y() <= boxHi.y() && hi.z() <= boxHi.z();
}

// A triangle's box grown by more than the engine's edge tolerance could ever reach (a thousandth of
// the triangle's size, and a centimetre): a ray whose box misses it cannot hit the triangle, so
// skipping that triangle changes nothing.
void ToleranceBox(const btVector3* t, btVector3& lo, btVector3& hi)
{
    lo = t[0];
    hi = t[0];
    lo.setMin(t[1]);
    lo.setMin(t[2]);
    hi.setMax(t[1]);
    hi.setMax(t[2]);
    const btVector3 size = hi - lo;
    // The fixed part gives a flat triangle some thickness, since its box may have no extent along
    // one axis. A triangle 20 m across gets 0.01 + 0.02 = 0.03 m on every side.
    const btScalar pad = 0.01f + 0.001f * btMax(size.x(), btMax(size.y(), size.z()));
    lo -= btVector3(pad, pad, pad);
    hi += btVector3(pad, pad, pad);
}

// Boxes that merely touch count as overlapping, so a borderline triangle goes on to the exact
// test.
bool Overlap(const btVector3& aLo, const btVector3& aHi, const btVector3& bLo, const btVector3& bHi)
{
    return aLo.x() <= bHi.x() && aHi.x() >= bLo.x() && aLo.y() <= bHi.y() && aHi.y() >= bLo.y() &&
           aLo.z() <= bHi.z() && aHi.z() >= bLo.z();
}

// Collects the triangles the engine's tree finds in a box, in the tree's order, up to a capacity.
struct Gather final : btTriangleCallback
{
    btVector3* vertices = nullptr;
    int* ids = nullptr;
    int capacity = 0;
    int count = 0;
    bool overflow = false;
    void processTriangle(btVector3* triangle, int partId, int triangleIndex) override
    {
        // Exactly 32 triangles fit; the 33rd sets the flag. The tree walk cannot be stopped from
        // here, so further triangles are just ignored, and the partial set must not be used.
        if (count == capacity)
        {
            overflow = true;
            return;
        }
        vertices[3 * count] = triangle[0];
        vertices[3 * count + 1] = triangle[1];
        vertices[3 * count + 2] = triangle[2];
        // Both numbers share one int: part 1, triangle 5 becomes 2097157, which RayTest splits
        // back into 1 and 5. The triangle index has to stay below 2097152 or it would spill into
        // the part.
        ids[count] = (partId << 21) | triangleIndex;
        ++count;
    }
};

// The engine's ray-triangle test with the hit handed on as its own mesh ray test hands it on: the
// normal turned into world axes, the fraction along the world ray.
struct CachedRay final : btTriangleRaycastCallback
{
    CachedRay(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& result,
              const btCollisionObject& object, const btTransform& transform)
        : btTriangleRaycastCallback(from, to, result.m_flags), m_result(result), m_object(object),
          m_transform(transform)
    {
    }
    // The value returned becomes the base class's new hit fraction, so what the result answers
    // here decides how near a later triangle must be to count.
    btScalar reportHit(const btVector3& hitNormalLocal, btScalar hitFraction, int partId,
                       int triangleIndex) override
    {
        btCollisionWorld::LocalShapeInfo shapeInfo;
        shapeInfo.m_shapePart = partId;
        shapeInfo.m_triangleIndex = triangleIndex;
        const btVector3 hitNormalWorld = m_transform.getBasis() * hitNormalLocal;
        btCollisionWorld::LocalRayResult rayResult(&m_object, &shapeInfo, hitNormalWorld, hitFraction);
        // The true says the normal is already in world axes; with false it would be rotated a
        // second time.
        return m_result.addSingleResult(rayResult, true);
    }
    btCollisionWorld::RayResultCallback& m_result;
    const btCollisionObject& m_object;
    const btTransform& m_transform;
};
} // namespace

// The transform is compared exactly, so any movement of the collider misses. The generation tells
// a new collider in a reused slot from the old one. An entry cleared by a failed fill has a null
// shape and cannot match.
GroundRayCache::Entry* GroundRayCache::Find(const ColliderSlot& c, const btCollisionShape& shape,
                                            const btTransform& transform, const btVector3& lo,
                                            const btVector3& hi)
{
    for (Entry& e : m_entries)
        if (e.shape == &shape && e.collider == c.self && e.generation == c.generation &&
            e.transform == transform && Inside(lo, hi, e.lo, e.hi))
            return &e;
    return nullptr;
}

GroundRayCache::Entry* GroundRayCache::Fill(const ColliderSlot& c, const btBvhTriangleMeshShape& mesh,
                                            const btTransform& transform, const btVector3& lo,
                                            const btVector3& hi)
{
    // Sized once, for 192 vertices, 128 box corners and 64 ids.
    if (m_vertices.empty())
    {
        m_vertices.resize(static_cast<std::size_t>(kEntries) * kTrianglesPerEntry * 3);
        m_bounds.resize(static_cast<std::size_t>(kEntries) * kTrianglesPerEntry * 2);
        m_triangleIds.resize(static_cast<std::size_t>(kEntries) * kTrianglesPerEntry);
    }
    // The entry of this collider, else the one used longest ago.
    Entry* entry = &m_entries[0];
    // Reusing the collider's own entry keeps one mesh from taking both places and pushing out the
    // other. Entries never used have lastUse 0, so they are taken before any that served a cast.
    for (Entry& e : m_entries)
    {
        if (e.collider == c.self && e.generation == c.generation && e.shape == &mesh)
        {
            entry = &e;
            break;
        }
        if (e.lastUse < entry->lastUse)
            entry = &e;
    }
    const auto slot = static_cast<std::size_t>(entry - m_entries.data());
    // Widest margin first, as it survives the most movement. A ray from height 1 to 0 gathered
    // with 1 m covers -1 to 2 in height and 1 m to each side, so a sideways shift of 0.8 m still
    // hits the entry and 1.2 m refills it.
    for (const float margin : kMargins)
    {
        const btVector3 pad(margin, margin, margin);
        Gather gather;
        gather.vertices = &m_vertices[slot * kTrianglesPerEntry * 3];
        gather.ids = &m_triangleIds[slot * kTrianglesPerEntry];
        gather.capacity = kTrianglesPerEntry;
        mesh.processAllTriangles(&gather, lo - pad, hi + pad);
        if (gather.overflow)
            continue;
        // The entry is described only after a gather that fitted. A count of 0 is valid too: it
        // records that the box is empty, and casts inside it then cost no tree walk.
        entry->shape = &mesh;
        entry->collider = c.self;
        entry->generation = c.generation;
        entry->transform = transform;
        entry->lo = lo - pad;
        entry->hi = hi + pad;
        entry->count = gather.count;
        btVector3* bounds = &m_bounds[slot * kTrianglesPerEntry * 2];
        for (int i = 0; i < gather.count; ++i)
            ToleranceBox(&gather.vertices[3 * i], bounds[2 * i], bounds[2 * i + 1]);
        return entry;
    }
    // The attempts have already overwritten this entry's triangles, so its old description must
    // go, or Find would match it to the wrong data.
    entry->shape = nullptr; // nothing usable kept
    entry->count = 0;
    return nullptr;
}

bool GroundRayCache::RayTest(const ColliderSlot& c, const btBvhTriangleMeshShape& mesh,
                             const btTransform& transform, const btCollisionObject& object,
                             const btVector3& from, const btVector3& to,
                             btCollisionWorld::RayResultCallback& result)
{
    // The ray in the mesh's axes, computed as the engine's own mesh ray test computes it.
    const btTransform worldToMesh = transform.inverse();
    const btVector3 fromLocal = worldToMesh * from;
    const btVector3 toLocal = worldToMesh * to;
    btVector3 lo = fromLocal;
    btVector3 hi = fromLocal;
    lo.setMin(toLocal);
    hi.setMax(toLocal);

    Entry* entry = Find(c, mesh, transform, lo, hi);
    if (entry == nullptr)
        entry = Fill(c, mesh, transform, lo, hi);
    if (entry == nullptr)
        return false;
    // Counting before storing makes the first use 1, above the 0 of an untouched entry.
    entry->lastUse = ++m_uses;

    const auto slot = static_cast<std::size_t>(entry - m_entries.data());
    btVector3* vertices = &m_vertices[slot * kTrianglesPerEntry * 3];
    const btVector3* bounds = &m_bounds[slot * kTrianglesPerEntry * 2];
    const int* ids = &m_triangleIds[slot * kTrianglesPerEntry];
    CachedRay ray(fromLocal, toLocal, result, object, transform);
    // Starting from the result's fraction so far means only hits nearer than those already found
    // are reported.
    ray.m_hitFraction = result.m_closestHitFraction;
    for (int i = 0; i < entry->count; ++i)
    {
        if (Overlap(bounds[2 * i], bounds[2 * i + 1], lo, hi))
            ray.processTriangle(&vertices[3 * i], ids[i] >> 21, ids[i] & ((1 << 21) - 1));
    }
    // True means the test was complete, not that something was hit; hits are known only through
    // result.
    return true;
}

} // namespace host::physics_detail
