// PhysicsWorld: colliders (creation, attachment to bodies, shape, flags, layer, material, bounds).

#include "host/core/Log.h"
#include "host/core/LogLimiter.h"
#include "host/physics/PhysicsWorld.h"
#include "host/physics/detail/BulletConvert.h"
#include "host/physics/detail/Validation.h"
#include "host/physics/detail/WorldImpl.h"

#include <algorithm>
#include <string>

namespace host
{

namespace physics_detail
{

// Puts colliders into the Bullet world in one of two ways and keeps that in step as they change.
// An enabled solid collider of a body becomes a child of the body's compound shape; a static
// collider, a trigger or a wheel probe gets a collision object of its own. inCompound and inWorld
// record which of the two holds. Changes of owner, shape, trigger flag or enabled state go through
// Reinsert, which takes the collider out, applies the change, puts it back and rebuilds the mass
// of the bodies concerned. SetColliderPose and RefitConvexMesh work in place instead.
void WorldImpl::InsertIntoEngine(ColliderSlot& c)
{
    // Makes a second call harmless, and lets Reinsert call this without asking whether the
    // collider is enabled.
    if (!c.enabled || c.inWorld || c.inCompound || !c.shape)
        return;
    BodySlot* body = bodies.At(c.body);
    if (body != nullptr && c.IsSolidBodyChild())
    {
        btCompoundShape& compound = *body->compound;
        compound.addChildShape(ChildTransform(*body, c), c.shape.get());
        // Removed only after the real child is in, so the compound is never empty in between. From
        // the second solid collider on, the placeholder is no longer there and the call finds
        // nothing to remove.
        if (body->placeholder)
            compound.removeChildShape(body->placeholder.get());
        c.inCompound = true;
        return; // the caller rebuilds the body's mass
    }

    // The object is kept when the collider leaves the world, and is set up afresh here on the next
    // entry.
    if (!c.object)
        c.object = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *c.object;
    object.setCollisionShape(c.shape.get());
    object.setUserIndex2(static_cast<int>(c.self));
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    // The defaults describe a solid collider without a body: it is paired with dynamic bodies and
    // triggers, not with other static ones.
    int group = kGroupStatic;
    int mask = kGroupDynamic | kGroupTrigger;
    ObjectKind kind = ObjectKind::Static;
    // Tested before isTrigger, so a probe is never counted as a trigger. Probes are paired with
    // triggers only and push nothing.
    if (c.wheel != 0)
    {
        kind = ObjectKind::Probe;
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_KINEMATIC_OBJECT;
        group = kGroupProbe;
        mask = kGroupTrigger;
    }
    else if (c.isTrigger)
    {
        kind = ObjectKind::Trigger;
        flags |=
            btCollisionObject::CF_NO_CONTACT_RESPONSE |
            (body != nullptr ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT);
        group = kGroupTrigger;
        mask = kGroupAll;
    }
    else
    {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
    }
    object.setUserIndex(static_cast<int>(kind));
    object.setCollisionFlags(flags);
    // The transform must be right before the object is added, because its broad-phase box is made
    // from it at that moment.
    object.setWorldTransform(ColliderWorldTransform(c));
    world->addCollisionObject(&object, group, mask);
    // Static things sleep so that the broad phase leaves them alone until they are moved; things that
    // follow a body are refreshed with it. Wheel probes sleep as well: UpdateProbe places them once
    // per step after the engine has moved their body, and the engine's own box refresh for awake
    // objects would only do that work a second time. They count as awake while their body is
    // (ContactFilter.cpp).
    const bool refreshedByEngine = body != nullptr && c.wheel == 0;
    object.forceActivationState(refreshedByEngine ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    c.inWorld = true;
    // UpdateAttachedObjects skips the collider list while this count is 0, so it must match the
    // objects really in the world. RemoveFromEngine lowers it under the same test.
    if (body != nullptr && c.wheel == 0)
        ++body->followersInWorld;
    // The count rises only for triggers, as the left side is tested first. When it goes from 0 to
    // 1, the probes are brought up to date so that the new trigger meets them where the wheels are
    // now. Slots start at 1, since 0 means none.
    if (kind == ObjectKind::Trigger && ++triggersInWorld == 1)
        for (std::uint32_t i = 1; i < wheels.End(); ++i)
            if (const WheelSlot* wheel = wheels.At(i))
                UpdateProbe(*wheel);
}

// Undoes InsertIntoEngine, and does nothing for a collider that is not in. It reads c.body,
// c.isTrigger and c.wheel to lower the right counts, so these must still hold the values they had
// on entry; change them only afterwards.
void WorldImpl::RemoveFromEngine(ColliderSlot& c)
{
    if (c.inWorld)
    {
        world->removeCollisionObject(c.object.get());
        c.inWorld = false;
        if (c.isTrigger && c.wheel == 0)
            --triggersInWorld;
        if (BodySlot* body = bodies.At(c.body); body != nullptr && c.wheel == 0)
            --body->followersInWorld;
    }
    if (c.inCompound)
    {
        // Not checked for null: a collider in a compound has a body, which is why DetachCollider
        // must not run first.
        BodySlot* body = bodies.At(c.body);
        btCompoundShape& compound = *body->compound;
        compound.removeChildShape(c.shape.get());
        // The last real child has gone, so the placeholder comes back. The engine body keeps
        // pointing at the same compound throughout.
        if (compound.getNumChildShapes() == 0)
            compound.addChildShape(btTransform::getIdentity(), body->placeholder.get());
        c.inCompound = false;
    }
}

// Only clears the link between slot and body. Call it after RemoveFromEngine, which still needs
// c.body to find the compound and the counts.
void WorldImpl::DetachCollider(ColliderSlot& c)
{
    if (BodySlot* body = bodies.At(c.body))
    {
        auto& list = body->colliders;
        list.erase(std::remove(list.begin(), list.end(), c.self), list.end());
    }
    c.body = 0;
}

} // namespace physics_detail

using physics_detail::BodySlot;
using physics_detail::ColliderSlot;
using physics_detail::WorldImpl;

namespace
{
// For writes: wheel probes are managed through their wheel.
ColliderSlot* Collider(WorldImpl& w, ColliderId id)
{
    ColliderSlot* c = w.colliders.Get(id);
    // A probe gives null, so each setter that starts from here treats it like an unknown id.
    return c != nullptr && c->wheel == 0 ? c : nullptr;
}
// For reads: probes included, so trigger events on wheels can be resolved.
const ColliderSlot* AnyCollider(const WorldImpl& w, ColliderId id)
{
    return w.colliders.Get(id);
}

bool Contains(const btVector3& outerLo, const btVector3& outerHi, const btVector3& lo, const btVector3& hi)
{
    // Touching faces count as inside; with equal boxes the result is true.
    return outerLo.x() <= lo.x() && outerLo.y() <= lo.y() && outerLo.z() <= lo.z() && hi.x() <= outerHi.x() &&
           hi.y() <= outerHi.y() && hi.z() <= outerHi.z();
}

// Removes, changes and re-inserts a collider, keeping the mass of its old and new body in step.
template <class Change> void Reinsert(WorldImpl& w, ColliderSlot& c, Change&& change)
{
    // Remembered because the change may give the collider a new body. Going from body 3 to 5
    // rebuilds both; going from 3 to none rebuilds 3 only.
    const std::uint32_t before = c.body;
    w.RemoveFromEngine(c);
    change();
    w.InsertIntoEngine(c);
    if (BodySlot* old = w.bodies.At(before))
        w.RebuildMass(*old);
    if (c.body != before)
        if (BodySlot* now = w.bodies.At(c.body))
            w.RebuildMass(*now);
}
} // namespace

// Returns an empty id if the def is invalid, its body is unknown, no slot is free or the shape
// cannot be built.
ColliderId PhysicsWorld::CreateCollider(const ColliderDef& def)
{
    WorldImpl& w = *m_impl;
    if (const std::string error = physics_detail::ValidateColliderDef(def); !error.empty())
    {
        LogError("PhysicsWorld: collider refused: " + error);
        return {};
    }
    BodySlot* body = nullptr;
    // An empty body id is valid and makes a static collider; an id that is set but unknown is an
    // error.
    if (def.body)
    {
        body = w.bodies.Get(def.body);
        if (body == nullptr)
        {
            LogError("PhysicsWorld: collider refused: its body does not exist");
            return {};
        }
    }
    const std::uint32_t index = w.colliders.Allocate();
    if (index == 0)
    {
        LogError("PhysicsWorld: collider refused: the world already holds its limit of " +
                 std::to_string(w.colliders.Limit()) +
                 " colliders with wheel probes (capacity set by PhysicsWorldSettings::maxColliders + maxWheels)");
        return {};
    }
    ColliderSlot& c = *w.colliders.At(index);
    c.world = &w;
    c.body = body != nullptr ? body->self : 0;
    c.position = def.position;
    c.rotation = def.rotation.Normalized();
    c.isTrigger = def.isTrigger;
    c.enabled = def.enabled;
    c.carriesMass = def.carriesMass;
    c.layer = def.layer;
    c.material = def.material;
    c.userData = def.userData;
    std::string error;
    // The owner and trigger flag are already in the slot at this point, because the kind of shape
    // made for a mesh depends on who carries it.
    if (!w.BuildShape(c, def.shape, error))
    {
        w.colliders.Release(index);
        LogError("PhysicsWorld: collider refused: " + error);
        return {};
    }
    // Listed only after the shape has been built, so the failure path above can release the slot
    // without cleaning up the body.
    if (body != nullptr)
        body->colliders.push_back(index);
    w.InsertIntoEngine(c);
    // Triggers and disabled colliders are not in the compound and leave the body's mass as it was.
    if (body != nullptr && c.inCompound)
        w.RebuildMass(*body);
    return w.ColliderIdOf(index);
}

void PhysicsWorld::DestroyCollider(ColliderId id)
{
    WorldImpl& w = *m_impl;
    ColliderSlot* c = Collider(w, id);
    if (c == nullptr)
        return;
    BodySlot* body = w.bodies.At(c->body);
    // Read before RemoveFromEngine, which clears it.
    const bool solid = c->inCompound;
    w.RemoveFromEngine(*c);
    w.DetachCollider(*c);
    // Runs after the detach, so the rebuild no longer finds this collider in the body's list.
    if (body != nullptr && solid)
        w.RebuildMass(*body);
    w.colliders.Release(id.index);
}

bool PhysicsWorld::IsValid(ColliderId id) const
{
    return AnyCollider(*m_impl, id) != nullptr;
}

std::uintptr_t PhysicsWorld::UserData(ColliderId id) const
{
    const ColliderSlot* c = AnyCollider(*m_impl, id);
    return c != nullptr ? c->userData : 0;
}

// Gives the collider to a body, or to the static world when bodyId is empty. The pose is relative
// to the body's origin in the first case and in world space in the second. An unknown body or a
// refused pose leaves the collider as it was. DestroyBody relies on this to let its colliders go.
void PhysicsWorld::AttachCollider(ColliderId id, BodyId bodyId, Vector3 position, Quaternion rotation)
{
    WorldImpl& w = *m_impl;
    ColliderSlot* c = Collider(w, id);
    if (c == nullptr)
        return;
    BodySlot* body = nullptr;
    if (bodyId)
    {
        body = w.bodies.Get(bodyId);
        if (body == nullptr)
            return;
    }
    if (!physics_detail::IsFinite(position) || !physics_detail::IsUnit(rotation))
    {
        static LogLimiter limiter; // every step may meet it
        if (limiter.Allow())
            LogError("PhysicsWorld: collider pose refused: not finite or not a unit rotation" + limiter.Note());
        return;
    }
    Reinsert(w, *c,
             [&]
             {
                 // Static is index 0 on both sides, so moving a static collider within the static
                 // world counts as no change of body, and the lists stay untouched.
                 const bool changesBody = c->body != (body != nullptr ? body->self : 0);
                 if (changesBody)
                 {
                     w.DetachCollider(*c);
                     c->body = body != nullptr ? body->self : 0;
                     if (body != nullptr)
                         body->colliders.push_back(c->self);
                 }
                 c->position = position;
                 c->rotation = rotation.Normalized();
                 // A mesh is a hull on a moving body and triangles elsewhere: rebuild it for its new owner.
                 if (changesBody && c->shapeDesc.type == ColliderShape::TriangleMesh)
                 {
                     std::string error;
                     // Copied because the source is a field of the very slot that BuildShape is
                     // given to fill.
                     const ColliderShapeDesc desc = c->shapeDesc;
                     (void)w.BuildShape(*c, desc, error);
                 }
             });
}

// Chooses the cheapest path for where the collider is: child without mass, child with mass, or an
// object of its own. A disabled collider only has its pose stored, and InsertIntoEngine uses it
// later.
void PhysicsWorld::SetColliderPose(ColliderId id, Vector3 position, Quaternion rotation)
{
    WorldImpl& w = *m_impl;
    ColliderSlot* c = Collider(w, id);
    if (c == nullptr)
        return;
    if (!physics_detail::IsFinite(position) || !physics_detail::IsUnit(rotation))
    {
        static LogLimiter limiter; // every step may meet it
        if (limiter.Allow())
            LogError("PhysicsWorld: collider pose refused: not finite or not a unit rotation" + limiter.Note());
        return;
    }
    c->position = position;
    c->rotation = rotation.Normalized();
    if (c->inCompound && !c->carriesMass)
    {
        // Its body's mass does not depend on it: only the shape moves.
        BodySlot& body = *w.bodies.At(c->body);
        btCompoundShape& compound = *body.compound;
        const btTransform child = w.ChildTransform(body, *c);
        // The compound knows its children by shape pointer only, and their indices shift when one
        // is removed, so the index is searched for each time. The last argument refits the
        // compound's own box.
        for (int i = 0; i < compound.getNumChildShapes(); ++i)
            if (compound.getChildShape(i) == c->shape.get())
                compound.updateChildTransform(i, child, true);
        // While the body's broad-phase box still holds the shape where it went, the box stays (the next
        // step refits it with the body's motion); otherwise it is refitted now, for the queries before it.
        if (const btBroadphaseProxy* proxy = body.body->getBroadphaseHandle())
        {
            // The child's box in world space, to be compared with the box the broad phase holds
            // for the whole body.
            btVector3 lo;
            btVector3 hi;
            c->shape->getAabb(body.body->getWorldTransform() * child, lo, hi);
            if (!Contains(proxy->m_aabbMin, proxy->m_aabbMax, lo, hi))
                w.world->updateSingleAabb(body.body.get());
        }
    }
    else if (c->inCompound)
    {
        // Moving a collider with mass shifts the centre of mass and with it the frame that every
        // child is placed by, so the whole body is rebuilt.
        w.RebuildMass(*w.bodies.At(c->body));
    }
    else if (c->inWorld)
    {
        c->object->setWorldTransform(w.ColliderWorldTransform(*c));
        w.world->updateSingleAabb(c->object.get());
    }
}

bool PhysicsWorld::SetColliderShape(ColliderId id, const ColliderShapeDesc& shape)
{
    WorldImpl& w = *m_impl;
    ColliderSlot* c = Collider(w, id);
    if (c == nullptr)
        return false;
    // Refused before Reinsert, so an invalid description leaves both the collider and its body
    // untouched.
    if (const std::string error = physics_detail::ValidateShape(shape); !error.empty())
    {
        static LogLimiter limiter; // every step may meet it
        if (limiter.Allow())
            LogError("PhysicsWorld: collider shape refused: " + error + limiter.Note());
        return false;
    }
    bool built = true;
    // If building fails, the collider still goes back in with whatever shape the slot then holds,
    // and the caller gets false.
    Reinsert(w, *c,
             [&]
             {
                 std::string error;
                 built = w.BuildShape(*c, shape, error);
                 if (!built)
                     LogError("PhysicsWorld: collider shape refused: " + error);
             });
    return built;
}

// Moves the points of an existing hull without building a new shape, for meshes that deform often.
// The collider stays in the engine and its body's mass is not rebuilt.
bool PhysicsWorld::RefitConvexMesh(ColliderId id, std::span<const Vector3> vertices)
{
    WorldImpl& w = *m_impl;
    ColliderSlot* c = Collider(w, id);
    // Needs a live convex hull made from a mesh that was marked refittable; other shapes are
    // turned down with false.
    if (c == nullptr || !c->shape || c->shape->getShapeType() != CONVEX_HULL_SHAPE_PROXYTYPE || !c->shapeDesc.mesh ||
        !c->shapeDesc.mesh->refittable)
        return false;
    auto& hull = static_cast<btConvexHullShape&>(*c->shape);
    // The points are overwritten one for one, so the count must match exactly.
    if (hull.getNumPoints() != static_cast<int>(vertices.size()))
        return false;
    // A pass of its own ahead of the writes, so a bad vertex cannot leave the hull half changed.
    for (const Vector3& v : vertices)
        if (!physics_detail::IsFinite(v))
            return false;
    btVector3* points = hull.getUnscaledPoints();
    const Vector3 scale = c->shapeDesc.meshScale;
    // Shape points are stored scaled and relative to the shape offset. Vertex (1, 2, 3) with scale
    // (2, 2, 2) and offset (1, 0, 0) becomes (1, 4, 6). The offset itself stays, so the collider's
    // transform remains valid.
    for (std::size_t i = 0; i < vertices.size(); ++i)
        points[i] = physics_detail::ToBullet(Vector3::Scale(vertices[i], scale) - c->shapeOffset);
    // The points were written behind the shape's back, so its cached box is still the old one
    // until this call.
    hull.recalcLocalAabb();
    if (c->inCompound)
    {
        BodySlot& body = *w.bodies.At(c->body);
        btCompoundShape& compound = *body.compound;
        // Writes the same transform back; the point is the refit of the compound's box that comes
        // with it.
        for (int i = 0; i < compound.getNumChildShapes(); ++i)
            if (compound.getChildShape(i) == c->shape.get())
                compound.updateChildTransform(i, compound.getChildTransform(i), true);
        if (body.body)
            w.world->updateSingleAabb(body.body.get());
    }
    else if (c->inWorld)
        w.world->updateSingleAabb(c->object.get());
    return true;
}

BodyId PhysicsWorld::ColliderBody(ColliderId id) const
{
    const ColliderSlot* c = AnyCollider(*m_impl, id);
    return c != nullptr ? m_impl->BodyIdOf(c->body) : BodyId{};
}

bool PhysicsWorld::ColliderEnabled(ColliderId id) const
{
    const ColliderSlot* c = AnyCollider(*m_impl, id);
    return c != nullptr && c->enabled;
}

void PhysicsWorld::SetColliderEnabled(ColliderId id, bool enabled)
{
    WorldImpl& w = *m_impl;
    ColliderSlot* c = Collider(w, id);
    if (c == nullptr || c->enabled == enabled)
        return;
    // When disabling, the collider is taken out and InsertIntoEngine then declines to put it back;
    // the mass rebuild follows in both directions.
    Reinsert(w, *c, [&] { c->enabled = enabled; });
}

bool PhysicsWorld::ColliderCarriesMass(ColliderId id) const
{
    const ColliderSlot* c = AnyCollider(*m_impl, id);
    return c != nullptr && c->carriesMass;
}

void PhysicsWorld::SetColliderCarriesMass(ColliderId id, bool carriesMass)
{
    WorldImpl& w = *m_impl;
    ColliderSlot* c = Collider(w, id);
    if (c == nullptr || c->carriesMass == carriesMass)
        return;
    // The collider stays solid either way; what changes is its share in the body's mass, and which
    // path SetColliderPose takes.
    Reinsert(w, *c, [&] { c->carriesMass = carriesMass; });
}

bool PhysicsWorld::IsTrigger(ColliderId id) const
{
    const ColliderSlot* c = AnyCollider(*m_impl, id);
    return c != nullptr && c->isTrigger;
}

void PhysicsWorld::SetTrigger(ColliderId id, bool trigger)
{
    WorldImpl& w = *m_impl;
    ColliderSlot* c = Collider(w, id);
    if (c == nullptr || c->isTrigger == trigger)
        return;
    Reinsert(w, *c,
             [&]
             {
                 // Changed only now that the collider is out, because the trigger count was
                 // lowered by the old value and will be raised by the new one.
                 c->isTrigger = trigger;
                 // On a body the kind of shape a mesh needs can depend on this flag. Without a
                 // body the present shape is kept.
                 if (c->shapeDesc.type == ColliderShape::TriangleMesh && c->body != 0)
                 {
                     std::string error;
                     const ColliderShapeDesc desc = c->shapeDesc;
                     (void)w.BuildShape(*c, desc, error);
                 }
             });
}

int PhysicsWorld::ColliderLayer(ColliderId id) const
{
    const ColliderSlot* c = AnyCollider(*m_impl, id);
    return c != nullptr ? c->layer : 0;
}

void PhysicsWorld::SetColliderLayer(ColliderId id, int layer)
{
    ColliderSlot* c = Collider(*m_impl, id);
    if (c == nullptr)
        return;
    if (layer < 0 || layer >= kLayerCount)
    {
        LogError("PhysicsWorld: collider layer refused: must be 0..31");
        return;
    }
    c->layer = layer;
    // The shape carries a copy of the layer. In a compound many colliders share one engine object,
    // so the layer has to be readable from the shape itself.
    if (c->shape)
        c->shape->setUserIndex2(layer);
}

// Returns a reference into the slot, so copy the material if it must outlive the collider or a
// later SetColliderMaterial. An unknown id gives a shared empty one.
const PhysicsMaterialRef& PhysicsWorld::ColliderMaterial(ColliderId id) const
{
    static const PhysicsMaterialRef none;
    const ColliderSlot* c = AnyCollider(*m_impl, id);
    return c != nullptr ? c->material : none;
}

void PhysicsWorld::SetColliderMaterial(ColliderId id, PhysicsMaterialRef material)
{
    if (ColliderSlot* c = Collider(*m_impl, id))
        c->material = std::move(material);
}

Bounds PhysicsWorld::ColliderBounds(ColliderId id) const
{
    const ColliderSlot* c = AnyCollider(*m_impl, id);
    if (c == nullptr || !c->shape)
        return {};
    btVector3 lo;
    btVector3 hi;
    // Worked out from the pose on each call and not read from the broad phase, so it also serves
    // disabled colliders. The box is aligned to the world axes, so it grows when a long shape is
    // turned.
    c->shape->getAabb(m_impl->ColliderWorldTransform(*c), lo, hi);
    return Bounds::FromMinMax(physics_detail::FromBullet(lo), physics_detail::FromBullet(hi));
}

WheelId PhysicsWorld::WheelOfCollider(ColliderId id) const
{
    const ColliderSlot* c = AnyCollider(*m_impl, id);
    // Index 0 means the collider is not a probe. AnyCollider is used above because Collider would
    // hide the very probes this is for.
    if (c == nullptr || c->wheel == 0)
        return {};
    const physics_detail::WheelSlot* wheel = m_impl->wheels.At(c->wheel);
    return wheel != nullptr ? WheelId{wheel->self, wheel->generation} : WheelId{};
}

} // namespace host
