// PhysicsWorld: ray casts, sphere and capsule casts and sphere overlaps.
//
// Queries walk the broad phase for candidate objects and then test each collider on its own (also the
// children of a body's compound shape), so that the layer, trigger and body filters apply per
// collider and read the layer a collider has right now.

#include "host/core/math/Mathf.h"
#include "host/physics/DebugDraw.h"
#include "host/physics/PhysicsWorld.h"
#include "host/physics/detail/BulletConvert.h"
#include "host/physics/detail/ShapeRayTest.h"
#include "host/physics/detail/Validation.h"
#include "host/physics/detail/WorldImpl.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace host
{

namespace physics_detail
{

namespace
{
// Longest cast the engine is asked for (m): beyond this float precision is gone anyway.
constexpr float kMaxCastDistance = 100000.0f;

// Calls visit(collider, shape, worldTransform, childIndex) for each collider of object that passes
// the filter.
template <class Visit>
void ForEachCollider(const WorldImpl& w, const btCollisionObject& object, const QueryFilter& filter,
                     Visit&& visit)
{
    const auto kind = static_cast<ObjectKind>(object.getUserIndex());
    if (kind == ObjectKind::Probe)
        return;
    if (kind == ObjectKind::Body)
    {
        // The ignored body as a whole, before any of its colliders is looked at.
        if (filter.ignoreBody && static_cast<std::uint32_t>(object.getUserIndex2()) == filter.ignoreBody.index &&
            w.bodies.At(filter.ignoreBody.index) != nullptr &&
            w.bodies.At(filter.ignoreBody.index)->generation == filter.ignoreBody.generation)
            return;
        const auto* compound = static_cast<const btCompoundShape*>(object.getCollisionShape());
        for (int i = 0; i < compound->getNumChildShapes(); ++i)
        {
            const btCollisionShape* shape = compound->getChildShape(i);
            const auto* collider = static_cast<const ColliderSlot*>(shape->getUserPointer());
            if (collider == nullptr || !w.PassesQueryFilter(*collider, filter))
                continue;
            visit(*collider, shape, object.getWorldTransform() * compound->getChildTransform(i), i);
        }
        return;
    }
    const ColliderSlot* collider = w.colliders.At(static_cast<std::uint32_t>(object.getUserIndex2()));
    if (collider != nullptr && w.PassesQueryFilter(*collider, filter))
        visit(*collider, object.getCollisionShape(), object.getWorldTransform(), -1);
}

template <class Visit> struct BroadphaseVisitor final : btBroadphaseRayCallback
{
    BroadphaseVisitor(const btVector3& from, const btVector3& to, Visit& visit) : m_visit(visit)
    {
        btVector3 direction = to - from;
        direction.normalize();
        for (int i = 0; i < 3; ++i)
        {
            m_rayDirectionInverse[i] = direction[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / direction[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f ? 1u : 0u;
        }
        m_lambda_max = direction.dot(to - from);
    }
    bool process(const btBroadphaseProxy* proxy) override
    {
        m_visit(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
    Visit& m_visit;
};

// Whether a ray meets a broad-phase node's box: the engine's own test, as its ray walk makes it. That
// test takes the latest entry and the earliest exit over the three axes; a box whose entry along one
// axis is already past the ray's end, or whose exit is not ahead of its start, fails it whatever the
// other axes say. Those two checks, with the very products the test makes, turn most boxes beside a
// cast's path away one axis at a time, reading the node's corners in place.
inline bool RayMeets(const btDbvtNode& node, const btVector3& from, const btBroadphaseRayCallback& ray)
{
    const btVector3& lo = node.volume.Mins();
    const btVector3& hi = node.volume.Maxs();
    for (int i = 0; i < 3; ++i)
    {
        const bool negative = ray.m_signs[i] != 0;
        const btScalar inverse = ray.m_rayDirectionInverse[i];
        if (((negative ? hi[i] : lo[i]) - from[i]) * inverse >= ray.m_lambda_max ||
            ((negative ? lo[i] : hi[i]) - from[i]) * inverse <= 0.0f)
            return false;
    }
    const btVector3 bounds[2] = {lo, hi};
    btScalar enter = 1.0f;
    return btRayAabb2(from, ray.m_rayDirectionInverse, ray.m_signs, bounds, enter, 0.0f, ray.m_lambda_max);
}

// The engine's ray walk below a node the ray meets: depth first, the second child before the first.
template <class Visit>
void WalkBelow(const btDbvtNode* node, const btVector3& from, const BroadphaseVisitor<Visit>& ray,
               std::vector<const btDbvtNode*>& stack)
{
    auto visit = [&](const btDbvtNode& leaf)
    {
        ray.m_visit(*static_cast<const btCollisionObject*>(
            static_cast<const btBroadphaseProxy*>(leaf.data)->m_clientObject));
    };
    if (node->isleaf())
    {
        visit(*node);
        return;
    }
    stack.clear();
    stack.push_back(node->childs[0]);
    stack.push_back(node->childs[1]);
    while (!stack.empty())
    {
        const btDbvtNode* n = stack.back();
        stack.pop_back();
        if (!RayMeets(*n, from, ray))
            continue;
        if (n->isinternal())
        {
            stack.push_back(n->childs[0]);
            stack.push_back(n->childs[1]);
        }
        else
        {
            visit(*n);
        }
    }
}

// The engine object of the body a filter ignores, or nullptr.
const btCollisionObject* IgnoredObject(const WorldImpl& w, const QueryFilter& filter)
{
    if (!filter.ignoreBody)
        return nullptr;
    const BodySlot* body = w.bodies.At(filter.ignoreBody.index);
    return body != nullptr && body->generation == filter.ignoreBody.generation ? body->body.get() : nullptr;
}

// The broad phase's ray walk, visiting the same objects in the same order as the engine's, but without
// the ignored body. A cast from inside that body (a wheel's, from inside its car) meets every node
// above the body's leaf: those boxes hold the leaf's box, so the ray meets them whenever it meets the
// leaf, and the walk starts at the leaf instead of the root, testing only the siblings on the way up.
// The engine's depth-first walk (second child first) takes the siblings that are second children
// before the leaf, outermost first, and the others after it, innermost first; so does this one.
template <class Visit>
void WalkRay(const WorldImpl& w, const btVector3& from, const btVector3& to, BroadphaseVisitor<Visit>& ray,
             const btCollisionObject* ignored)
{
    const auto* proxy =
        ignored != nullptr ? static_cast<const btDbvtProxy*>(ignored->getBroadphaseHandle()) : nullptr;
    const btDbvtNode* leaf = proxy != nullptr ? proxy->leaf : nullptr;
    if (leaf == nullptr || !RayMeets(*leaf, from, ray))
    {
        w.broadphase->rayTest(from, to, ray);
        return;
    }
    std::vector<const btDbvtNode*>& before = w.rayScratch.before;
    before.clear();
    const btDbvtNode* root = leaf;
    for (; root->parent != nullptr; root = root->parent)
        if (root == root->parent->childs[0])
            before.push_back(root->parent->childs[1]);
    // Most of the siblings beside a cast's path are missed: each is tested here before any walk.
    auto walk = [&](const btDbvtNode* node)
    {
        if (RayMeets(*node, from, ray))
            WalkBelow(node, from, ray, w.rayScratch.stack);
    };
    for (const btDbvt& set : w.broadphase->m_sets)
    {
        if (set.m_root == nullptr)
            continue;
        if (set.m_root != root)
        {
            walk(set.m_root);
            continue;
        }
        for (std::size_t i = before.size(); i > 0; --i)
            walk(before[i - 1]);
        for (const btDbvtNode* n = leaf; n->parent != nullptr; n = n->parent)
            if (n == n->parent->childs[1])
                walk(n->parent->childs[0]);
    }
}

template <class Visit> struct AabbVisitor final : btBroadphaseAabbCallback
{
    explicit AabbVisitor(Visit& visit) : m_visit(visit) {}
    bool process(const btBroadphaseProxy* proxy) override
    {
        m_visit(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
    Visit& m_visit;
};

// Closest hit of one ray against one collider.
struct SingleRayResult final : btCollisionWorld::RayResultCallback
{
    btVector3 normal{0, 0, 0};
    btMatrix3x3 basis = btMatrix3x3::getIdentity();
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override
    {
        if (result.m_hitFraction < m_closestHitFraction)
        {
            m_closestHitFraction = result.m_hitFraction;
            m_collisionObject = result.m_collisionObject;
            normal = normalInWorldSpace ? result.m_hitNormalLocal : basis * result.m_hitNormalLocal;
        }
        return m_closestHitFraction;
    }
};

// Closest hit of one sweep against one collider; hits at the very start (already overlapping) are
// not hits.
struct SingleSweepResult final : btCollisionWorld::ConvexResultCallback
{
    btVector3 normal{0, 0, 0};
    btVector3 point{0, 0, 0};
    bool found = false;
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override
    {
        (void)normalInWorldSpace; // the engine's sweeps report world-space normals and points
        if (result.m_hitFraction <= 1e-6f)
            return m_closestHitFraction;
        if (result.m_hitFraction < m_closestHitFraction)
        {
            m_closestHitFraction = result.m_hitFraction;
            normal = result.m_hitNormalLocal;
            point = result.m_hitPointLocal;
            found = true;
        }
        return m_closestHitFraction;
    }
};

QueryHit MakeHit(const WorldImpl& w, const ColliderSlot& c, Vector3 point, Vector3 normal, float distance,
                 Vector3 direction)
{
    QueryHit hit;
    hit.point = point;
    hit.normal = normal.Normalized();
    if (Vector3::Dot(hit.normal, direction) > 0.0f)
        hit.normal = -hit.normal;
    hit.distance = distance;
    hit.collider = ColliderId{c.self, c.generation};
    hit.body = w.BodyIdOf(c.body);
    hit.colliderUserData = c.userData;
    return hit;
}

bool IsFiniteCast(Vector3 direction, float distance)
{
    return Mathf::IsFinite(direction.x) && Mathf::IsFinite(direction.y) && Mathf::IsFinite(direction.z) &&
           !std::isnan(distance);
}

bool PrepareCast(Vector3& direction, float& distance)
{
    if (!IsFiniteCast(direction, distance))
        return false;
    direction = direction.Normalized();
    distance = Mathf::Min(distance, kMaxCastDistance);
    return direction.SqrMagnitude() > 0.0f && distance > 0.0f;
}

void DrawCast(const WorldImpl& w, Vector3 from, Vector3 direction, float distance, bool hit,
              float hitDistance)
{
    if (!w.debugQueries)
        return;
    const Vector3 end = from + direction * (hit ? hitDistance : distance);
    DrawDebugLine(from, end, hit ? Color::Red() : Color::Green());
}

// Sweeps castShape from `from` to `to` (same rotation) and keeps the closest hit.
bool Sweep(const WorldImpl& w, const btConvexShape& castShape, const btTransform& from, const btTransform& to,
           Vector3 direction, float distance, const QueryFilter& filter, QueryHit& out)
{
    btVector3 lo;
    btVector3 hi;
    btTransform rotationOnly(from.getBasis(), btVector3(0, 0, 0));
    castShape.getAabb(rotationOnly, lo, hi);
    float best = 1.0f;
    bool found = false;
    auto visit = [&](const btCollisionObject& object)
    {
        ForEachCollider(
            w, object, filter,
            [&](const ColliderSlot& c, const btCollisionShape* shape, const btTransform& transform, int child)
            {
                SingleSweepResult result;
                result.m_closestHitFraction = best;
                const btCollisionObjectWrapper wrap(nullptr, shape, &object, transform, -1, child);
                btCollisionWorld::objectQuerySingleInternal(&castShape, from, to, &wrap, result, 0.0f);
                if (result.found && result.m_closestHitFraction < best)
                {
                    best = result.m_closestHitFraction;
                    out = MakeHit(w, c, FromBullet(result.point), FromBullet(result.normal), best * distance,
                                  direction);
                    found = true;
                }
            });
    };
    BroadphaseVisitor<decltype(visit)> visitor(from.getOrigin(), to.getOrigin(), visit);
    w.broadphase->rayTest(from.getOrigin(), to.getOrigin(), visitor, lo, hi);
    return found;
}

struct OverlapResult final : btManifoldResult
{
    OverlapResult(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b)
        : btManifoldResult(a, b)
    {
    }
    void addContactPoint(const btVector3&, const btVector3&, btScalar depth) override
    {
        if (depth <= 0.0f)
            overlapping = true;
    }
    bool overlapping = false;
};
} // namespace

bool WorldImpl::CastRay(Vector3 origin, Vector3 direction, float distance, const QueryFilter& filter,
                        QueryHit& out, GroundRayCache* ground) const
{
    const btVector3 from = ToBullet(origin);
    const btVector3 to = ToBullet(origin + direction * distance);
    float best = 1.0f;
    bool found = false;
    auto visit = [&](const btCollisionObject& object)
    {
        ForEachCollider(
            *this, object, filter,
            [&](const ColliderSlot& c, const btCollisionShape* shape, const btTransform& transform, int child)
            {
                SingleRayResult result;
                result.m_closestHitFraction = best;
                result.basis = transform.getBasis();
                const btCollisionObjectWrapper wrap(nullptr, shape, &object, transform, -1, child);
                const bool cached =
                    ground != nullptr && c.body == 0 && shape->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE &&
                    ground->RayTest(c, *static_cast<const btBvhTriangleMeshShape*>(shape), transform, object, from,
                                    to, result);
                if (!cached)
                    physics_detail::RayTestShape(from, to, wrap, result);
                if (result.hasHit() && result.m_closestHitFraction < best)
                {
                    best = result.m_closestHitFraction;
                    out = MakeHit(*this, c, origin + direction * (best * distance), FromBullet(result.normal),
                                  best * distance, direction);
                    found = true;
                }
            });
    };
    BroadphaseVisitor<decltype(visit)> visitor(from, to, visit);
    WalkRay(*this, from, to, visitor, IgnoredObject(*this, filter));
    return found;
}

} // namespace physics_detail

using physics_detail::ColliderSlot;
using physics_detail::FromBullet;
using physics_detail::ToBullet;
using physics_detail::WorldImpl;

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, QueryHit& hit,
                           const QueryFilter& filter) const
{
    const WorldImpl& w = *m_impl;
    if (!physics_detail::IsFinite(origin) || !physics_detail::PrepareCast(direction, maxDistance))
        return false;
    QueryHit found;
    const bool any = w.CastRay(origin, direction, maxDistance, filter, found);
    physics_detail::DrawCast(w, origin, direction, maxDistance, any, found.distance);
    if (any)
        hit = found;
    return any;
}

int PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, std::span<QueryHit> hits,
                             const QueryFilter& filter) const
{
    const WorldImpl& w = *m_impl;
    if (hits.empty() || !physics_detail::IsFinite(origin) ||
        !physics_detail::PrepareCast(direction, maxDistance))
        return 0;
    const btVector3 from = ToBullet(origin);
    const btVector3 to = ToBullet(origin + direction * maxDistance);
    std::size_t count = 0;
    auto visit = [&](const btCollisionObject& object)
    {
        physics_detail::ForEachCollider(
            w, object, filter,
            [&](const ColliderSlot& c, const btCollisionShape* shape, const btTransform& transform, int child)
            {
                physics_detail::SingleRayResult result;
                result.basis = transform.getBasis();
                const btCollisionObjectWrapper wrap(nullptr, shape, &object, transform, -1, child);
                physics_detail::RayTestShape(from, to, wrap, result);
                if (!result.hasHit())
                    return;
                const float distance = result.m_closestHitFraction * maxDistance;
                // Insert in distance order; when full, only a closer hit gets in (the farthest falls out).
                if (count == hits.size() && distance >= hits[count - 1].distance)
                    return;
                std::size_t at = count < hits.size() ? count++ : count - 1;
                while (at > 0 && hits[at - 1].distance > distance)
                {
                    hits[at] = hits[at - 1];
                    --at;
                }
                hits[at] = physics_detail::MakeHit(w, c, origin + direction * distance,
                                                   FromBullet(result.normal), distance, direction);
            });
    };
    physics_detail::BroadphaseVisitor<decltype(visit)> visitor(from, to, visit);
    physics_detail::WalkRay(w, from, to, visitor, physics_detail::IgnoredObject(w, filter));
    physics_detail::DrawCast(w, origin, direction, maxDistance, count > 0,
                             count > 0 ? hits[0].distance : 0.0f);
    return static_cast<int>(count);
}

bool PhysicsWorld::SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                              QueryHit& hit, const QueryFilter& filter) const
{
    const WorldImpl& w = *m_impl;
    if (!physics_detail::IsFinite(origin) || !(radius >= 0.0f) || !Mathf::IsFinite(radius) ||
        !physics_detail::PrepareCast(direction, maxDistance))
        return false;
    const btSphereShape sphere(Mathf::Max(radius, 1e-4f));
    const btTransform from(btQuaternion::getIdentity(), ToBullet(origin));
    const btTransform to(btQuaternion::getIdentity(), ToBullet(origin + direction * maxDistance));
    QueryHit found;
    const bool any = physics_detail::Sweep(w, sphere, from, to, direction, maxDistance, filter, found);
    physics_detail::DrawCast(w, origin, direction, maxDistance, any, found.distance);
    if (any)
        hit = found;
    return any;
}

bool PhysicsWorld::CapsuleCast(Vector3 point1, Vector3 point2, float radius, Vector3 direction,
                               float maxDistance, QueryHit& hit, const QueryFilter& filter) const
{
    const WorldImpl& w = *m_impl;
    if (!physics_detail::IsFinite(point1) || !physics_detail::IsFinite(point2) || !(radius >= 0.0f) ||
        !Mathf::IsFinite(radius) || !physics_detail::PrepareCast(direction, maxDistance))
        return false;
    const Vector3 axis = point2 - point1;
    const float length = axis.Magnitude();
    // The engine's capsule lies along y; turn it onto the segment.
    const Quaternion rotation =
        length > 1e-6f ? Quaternion::FromToRotation(Vector3::Up(), axis) : Quaternion{};
    const btCapsuleShape capsule(Mathf::Max(radius, 1e-4f), length);
    const Vector3 centre = (point1 + point2) * 0.5f;
    const btTransform from = ToBullet(centre, rotation);
    const btTransform to = ToBullet(centre + direction * maxDistance, rotation);
    QueryHit found;
    const bool any = physics_detail::Sweep(w, capsule, from, to, direction, maxDistance, filter, found);
    physics_detail::DrawCast(w, centre, direction, maxDistance, any, found.distance);
    if (any)
        hit = found;
    return any;
}

int PhysicsWorld::OverlapSphere(Vector3 center, float radius, std::span<ColliderId> colliders,
                                const QueryFilter& filter) const
{
    const WorldImpl& w = *m_impl;
    if (colliders.empty() || !physics_detail::IsFinite(center) || !(radius >= 0.0f) ||
        !Mathf::IsFinite(radius))
        return 0;
    btSphereShape sphere(Mathf::Max(radius, 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(center)));
    const btCollisionObjectWrapper probeWrap(nullptr, &sphere, &probe, probe.getWorldTransform(), -1, -1);
    std::size_t count = 0;
    auto visit = [&](const btCollisionObject& object)
    {
        physics_detail::ForEachCollider(
            w, object, filter,
            [&](const ColliderSlot& c, const btCollisionShape* shape, const btTransform& transform, int child)
            {
                if (count == colliders.size())
                    return;
                const btCollisionObjectWrapper wrap(nullptr, shape, &object, transform, -1, child);
                btCollisionAlgorithm* algorithm =
                    w.dispatcher->findAlgorithm(&probeWrap, &wrap, nullptr, BT_CLOSEST_POINT_ALGORITHMS);
                if (algorithm == nullptr)
                    return;
                physics_detail::OverlapResult result(&probeWrap, &wrap);
                algorithm->processCollision(&probeWrap, &wrap, w.world->getDispatchInfo(), &result);
                algorithm->~btCollisionAlgorithm();
                w.dispatcher->freeCollisionAlgorithm(algorithm);
                if (result.overlapping)
                    colliders[count++] = ColliderId{c.self, c.generation};
            });
    };
    physics_detail::AabbVisitor<decltype(visit)> visitor(visit);
    const btVector3 r(radius, radius, radius);
    w.broadphase->aabbTest(ToBullet(center) - r, ToBullet(center) + r, visitor);
    return static_cast<int>(count);
}

} // namespace host
