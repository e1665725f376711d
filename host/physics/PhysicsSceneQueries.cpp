// PhysicsScene: ray, sphere and capsule casts and sphere overlaps in terms of components.

#include "host/core/GameObject.h"
#include "host/physics/Collider.h"
#include "host/physics/PhysicsScene.h"
#include "host/physics/Rigidbody.h"
#include "host/physics/detail/ComponentTags.h"

#include <algorithm>

namespace host
{

namespace
{
// Leaves ignoreBody at its default; the RaycastNonAlloc overload that takes a body sets it on the
// returned filter.
QueryFilter FilterOf(LayerMask mask, QueryTriggerInteraction triggers)
{
    QueryFilter filter;
    filter.layerMask = mask;
    filter.triggers = triggers;
    return filter;
}
} // namespace

// Turns a hit of the PhysicsWorld into one in terms of components. When the user data yields no
// Collider, the point, normal and distance are still filled in and the component fields keep their
// defaults, so a reported hit may have a null collider.
RaycastHit PhysicsScene::MakeHit(const QueryHit& hit) const
{
    RaycastHit out;
    out.point = hit.point;
    out.normal = hit.normal;
    out.distance = hit.distance;
    out.collider = physics_detail::UntagCollider(hit.colliderUserData); // as ColliderOf(hit.collider) has it
    if (out.collider != nullptr)
    {
        out.rigidbody = out.collider->AttachedRigidbody();
        out.gameObject = &out.collider->GetGameObject();
        // The body's transform wins over the collider's own: for a collider on a child of a car's
        // body, gameObject is the child while transform is the car's. DispatchCollision fills a
        // Collision by the same rule.
        out.transform =
            out.rigidbody != nullptr ? &out.rigidbody->GetTransform() : &out.collider->GetTransform();
    }
    return out;
}

// On a miss, hit keeps what the caller had in it; the same goes for SphereCast and CapsuleCast.
bool PhysicsScene::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                           LayerMask layerMask, QueryTriggerInteraction triggers) const
{
    QueryHit found;
    if (!m_physics.Raycast(origin, direction, maxDistance, found, FilterOf(layerMask, triggers)))
        return false;
    hit = MakeHit(found);
    return true;
}

bool PhysicsScene::Raycast(Vector3 origin, Vector3 direction, float maxDistance, LayerMask layerMask,
                           QueryTriggerInteraction triggers) const
{
    QueryHit found;
    return m_physics.Raycast(origin, direction, maxDistance, found, FilterOf(layerMask, triggers));
}

void PhysicsScene::RaycastAll(Vector3 origin, Vector3 direction, std::vector<RaycastHit>& hits,
                              float maxDistance, LayerMask layerMask, QueryTriggerInteraction triggers) const
{
    hits.clear();
    // The scratch is a member shared by the const queries, so two of them must not run at once.
    // Its entries are converted before returning, since the next query overwrites them.
    const int count =
        m_physics.RaycastAll(origin, direction, maxDistance, m_hitScratch, FilterOf(layerMask, triggers));
    for (int i = 0; i < count; ++i)
        hits.push_back(MakeHit(m_hitScratch[static_cast<std::size_t>(i)]));
}

int PhysicsScene::RaycastNonAlloc(Vector3 origin, Vector3 direction, std::span<RaycastHit> hits,
                                  float maxDistance, LayerMask layerMask,
                                  QueryTriggerInteraction triggers) const
{
    return RaycastNonAlloc(origin, direction, hits, maxDistance, layerMask, nullptr, triggers);
}

int PhysicsScene::RaycastNonAlloc(Vector3 origin, Vector3 direction, std::span<RaycastHit> hits,
                                  float maxDistance, LayerMask layerMask, const Rigidbody* ignore,
                                  QueryTriggerInteraction triggers) const
{
    QueryFilter filter = FilterOf(layerMask, triggers);
    // A body id only means something in the scene that issued it. A body of another scene, or of
    // none, is therefore not filtered out, as its id could match an unrelated body here.
    if (ignore != nullptr && ignore->m_scene == this)
        filter.ignoreBody = ignore->m_id;
    // Results pass through the scratch, which is not grown here, so its current size limits the
    // count too: 16 places in hits and a scratch of 8 give at most 8 hits.
    const std::size_t room = std::min(hits.size(), m_hitScratch.size());
    const int count =
        m_physics.RaycastAll(origin, direction, maxDistance, std::span<QueryHit>(m_hitScratch.data(), room), filter);
    for (int i = 0; i < count; ++i)
        hits[static_cast<std::size_t>(i)] = MakeHit(m_hitScratch[static_cast<std::size_t>(i)]);
    return count;
}

bool PhysicsScene::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                              float maxDistance, LayerMask layerMask, QueryTriggerInteraction triggers) const
{
    QueryHit found;
    if (!m_physics.SphereCast(origin, radius, direction, maxDistance, found, FilterOf(layerMask, triggers)))
        return false;
    hit = MakeHit(found);
    return true;
}

bool PhysicsScene::CapsuleCast(Vector3 point1, Vector3 point2, float radius, Vector3 direction,
                               RaycastHit& hit, float maxDistance, LayerMask layerMask,
                               QueryTriggerInteraction triggers) const
{
    QueryHit found;
    if (!m_physics.CapsuleCast(point1, point2, radius, direction, maxDistance, found,
                               FilterOf(layerMask, triggers)))
        return false;
    hit = MakeHit(found);
    return true;
}

void PhysicsScene::OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& colliders,
                                 LayerMask layerMask, QueryTriggerInteraction triggers) const
{
    colliders.clear();
    const int count =
        m_physics.OverlapSphere(center, radius, m_overlapScratch, FilterOf(layerMask, triggers));
    // Ids without a component behind them are dropped, so colliders may end up shorter than count,
    // whereas the ray queries keep such hits with a null collider.
    for (int i = 0; i < count; ++i)
        if (Collider* c = ColliderOf(m_overlapScratch[static_cast<std::size_t>(i)]))
            colliders.push_back(c);
}

} // namespace host
