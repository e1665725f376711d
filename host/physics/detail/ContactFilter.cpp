// Which pairs touch, and the engine callbacks that tag contact points with their colliders.
//
// The engine callbacks here only read and write engine data and our slots: they identify the two
// colliders of a new contact point, set its friction and restitution from their materials and filter
// compound children by layer. No game code runs inside them; events are built after the step.

#include "host/core/math/Mathf.h"
#include "host/physics/detail/BulletConvert.h"
#include "host/physics/detail/WorldImpl.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

namespace host::physics_detail
{

namespace
{

const PhysicsMaterial& MaterialOf(const ColliderSlot* slot)
{
    return slot != nullptr && slot->material ? *slot->material : PhysicsMaterial::DefaultMaterial();
}

// The world whose step is running: the child filter reads its layer matrix without looking at the
// colliders' slots (only enabled colliders are in the engine, and each shape carries its layer).
const WorldImpl* g_steppingWorld = nullptr;

bool ChildPairAllowed(const btCollisionShape* shape0, const btCollisionShape* shape1)
{
    // Body against body: each child of one meets the other's whole compound first, whose children
    // come through here again one by one.
    if (shape0->isCompound() || shape1->isCompound())
        return true;
    const auto* a = static_cast<const ColliderSlot*>(shape0->getUserPointer());
    const auto* b = static_cast<const ColliderSlot*>(shape1->getUserPointer());
    if (a == nullptr || b == nullptr) // the placeholder of an empty body
        return false;
    if (g_steppingWorld != nullptr)
        return g_steppingWorld->layers.Collides(shape0->getUserIndex2(), shape1->getUserIndex2());
    return a->world->LayersCollide(*a, *b);
}

bool OnContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* wrap0, int partId0, int index0,
                    const btCollisionObjectWrapper* wrap1, int partId1, int index1)
{
    // Convex-against-mesh manifolds always have the mesh second; smooth its inner edges while the
    // triangle ids are still in the point.
    if (wrap1->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE &&
        wrap1->getCollisionObject()->getCollisionShape()->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE)
    {
        const auto* mesh =
            static_cast<const btBvhTriangleMeshShape*>(wrap1->getCollisionObject()->getCollisionShape());
        if (mesh->getTriangleInfoMap() != nullptr)
            btAdjustInternalEdgeContacts(cp, wrap1, wrap0, partId1, index1);
    }
    (void)partId0;
    (void)index0;

    const ColliderSlot* a = ColliderOfWrapper(wrap0);
    const ColliderSlot* b = ColliderOfWrapper(wrap1);
    // From here on the part and index fields name the colliders (slot, generation); the events and the
    // friction refresh after the step read them back.
    cp.m_partId0 = a != nullptr ? static_cast<int>(a->self) : 0;
    cp.m_index0 = a != nullptr ? static_cast<int>(a->generation) : 0;
    cp.m_partId1 = b != nullptr ? static_cast<int>(b->self) : 0;
    cp.m_index1 = b != nullptr ? static_cast<int>(b->generation) : 0;

    const PhysicsMaterial& ma = MaterialOf(a);
    const PhysicsMaterial& mb = MaterialOf(b);
    cp.m_combinedFriction = PhysicsMaterial::Combine(ma.staticFriction, ma.frictionCombine, mb.staticFriction,
                                                     mb.frictionCombine);
    cp.m_combinedRestitution =
        PhysicsMaterial::Combine(ma.bounciness, ma.bounceCombine, mb.bounciness, mb.bounceCombine);
    return false;
}

struct ObjectInfo
{
    ObjectKind kind = ObjectKind::Static;
    const ColliderSlot* collider = nullptr; // for single-collider objects
    const BodySlot* body = nullptr;         // the body, or the body the collider follows
};

bool Describe(const WorldImpl& w, const btCollisionObject& object, ObjectInfo& info)
{
    info.kind = static_cast<ObjectKind>(object.getUserIndex());
    const auto index = static_cast<std::uint32_t>(object.getUserIndex2());
    if (info.kind == ObjectKind::Body)
    {
        info.body = w.bodies.At(index);
        return info.body != nullptr;
    }
    info.collider = w.colliders.At(index);
    if (info.collider == nullptr)
        return false;
    info.body = w.bodies.At(info.collider->body);
    return true;
}

bool IsDynamic(const ObjectInfo& info)
{
    return info.kind == ObjectKind::Body && info.body != nullptr && !info.body->def.isKinematic;
}

// Wheel probes are kept asleep in the engine (see InsertIntoEngine); they are awake when their body is.
bool IsAwake(const ObjectInfo& info, const btCollisionObject& object)
{
    if (info.kind == ObjectKind::Probe)
        return info.body != nullptr && info.body->body->isActive();
    return object.isActive();
}

} // namespace

ColliderSlot* ColliderOfWrapper(const btCollisionObjectWrapper* wrapper)
{
    for (const btCollisionObjectWrapper* w = wrapper; w != nullptr; w = w->m_parent)
        if (void* slot = w->getCollisionShape()->getUserPointer())
            return static_cast<ColliderSlot*>(slot);
    return nullptr;
}

SteppingScope::SteppingScope(const WorldImpl& world) : m_previous(g_steppingWorld)
{
    g_steppingWorld = &world;
}

SteppingScope::~SteppingScope()
{
    g_steppingWorld = m_previous;
}

void InstallEngineCallbacks()
{
    gContactAddedCallback = &OnContactAdded;
    gCompoundChildShapePairCallback = &ChildPairAllowed;
    gCompoundCompoundChildShapePairCallback = &ChildPairAllowed;
}

bool WorldImpl::LayersCollide(const ColliderSlot& a, const ColliderSlot& b) const
{
    return a.enabled && b.enabled && layers.Collides(a.layer, b.layer);
}

bool WorldImpl::ObjectsMayTouch(const btCollisionObject& objectA, const btCollisionObject& objectB) const
{
    ObjectInfo a;
    ObjectInfo b;
    if (!Describe(*this, objectA, a) || !Describe(*this, objectB, b))
        return false;
    if (a.body != nullptr && a.body == b.body)
        return false; // a body never touches itself, its triggers or its wheels
    const bool probeA = a.kind == ObjectKind::Probe;
    const bool probeB = b.kind == ObjectKind::Probe;
    const bool triggerA = a.kind == ObjectKind::Trigger;
    const bool triggerB = b.kind == ObjectKind::Trigger;
    if (probeA || probeB)
    {
        // Wheels only ever meet trigger volumes.
        if (!((probeA && triggerB) || (probeB && triggerA)))
            return false;
    }
    else if (triggerA || triggerB)
    {
        if (a.body == nullptr && b.body == nullptr)
            return false; // two static things never report to each other
    }
    else if (!IsDynamic(a) && !IsDynamic(b))
    {
        return false; // static and kinematic solids pass through each other silently
    }
    if (!IsAwake(a, objectA) && !IsAwake(b, objectB))
        return false;
    if (!objectA.checkCollideWith(&objectB) || !objectB.checkCollideWith(&objectA))
        return false; // bodies joined with collisions switched off
    if (a.collider != nullptr && b.collider != nullptr && !LayersCollide(*a.collider, *b.collider))
        return false;
    return true; // compound children are filtered per child by ChildPairAllowed
}

bool ContactDispatcher::needsCollision(const btCollisionObject* body0, const btCollisionObject* body1)
{
    return m_world.ObjectsMayTouch(*body0, *body1);
}

int WorldImpl::QueryLayer(const ColliderSlot& collider) const
{
    if (layerResolver != nullptr && collider.userData != 0)
        if (const int live = layerResolver->LayerOf(collider.userData); live >= 0)
            return live;
    return collider.layer;
}

bool WorldImpl::PassesQueryFilter(const ColliderSlot& collider, const QueryFilter& filter) const
{
    if (!collider.enabled || collider.wheel != 0)
        return false; // wheel probes are only there for triggers
    if (filter.ignoreBody && collider.body == filter.ignoreBody.index &&
        bodies.At(collider.body)->generation == filter.ignoreBody.generation)
        return false;
    if (collider.isTrigger)
    {
        const bool hitTriggers =
            filter.triggers == QueryTriggerInteraction::Collide ||
            (filter.triggers == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
        if (!hitTriggers)
            return false;
    }
    return MaskContains(filter.layerMask, QueryLayer(collider));
}

void WorldImpl::PrepareContacts(float dt)
{
    const btContactSolverInfo& info = world->getSolverInfo();
    const float erp = Mathf::Max(Mathf::Max(info.m_erp, info.m_erp2), 1e-3f);
    const int count = dispatcher->getNumManifolds();
    for (int i = 0; i < count; ++i)
    {
        btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(i);
        // A pair the filters turned away since its points were made (a layer change, a disabled
        // collider) keeps its old points, because the engine skips it without refreshing them; drop
        // them, or the solver would go on holding the two apart.
        for (int p = manifold->getNumContacts() - 1; p >= 0; --p)
        {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            const ColliderSlot* a = colliders.At(static_cast<std::uint32_t>(point.m_partId0));
            const ColliderSlot* b = colliders.At(static_cast<std::uint32_t>(point.m_partId1));
            const bool current =
                a != nullptr && b != nullptr && a->generation == static_cast<std::uint32_t>(point.m_index0) &&
                b->generation == static_cast<std::uint32_t>(point.m_index1) && LayersCollide(*a, *b);
            if (!current)
                manifold->removeContactPoint(p);
        }

        float limit = Mathf::Infinity;
        for (const btCollisionObject* object : {manifold->getBody0(), manifold->getBody1()})
        {
            if (static_cast<ObjectKind>(object->getUserIndex()) != ObjectKind::Body)
                continue;
            const BodySlot* body = bodies.At(static_cast<std::uint32_t>(object->getUserIndex2()));
            if (body != nullptr && !body->def.isKinematic)
                limit = Mathf::Min(limit, body->def.maxDepenetrationVelocity);
        }
        if (!(limit < Mathf::Infinity))
            continue;
        // The solver pushes out at erp * depth / dt; a shallower depth asks for at most the limit.
        const float deepest = limit * dt / erp;
        for (int p = 0; p < manifold->getNumContacts(); ++p)
        {
            btManifoldPoint& point = manifold->getContactPoint(p);
            if (point.m_distance1 < -deepest)
                point.m_distance1 = -deepest;
        }
    }
}

void DynamicsWorld::solveConstraints(btContactSolverInfo& solverInfo)
{
    m_owner.PrepareContacts(solverInfo.m_timeStep);
    btDiscreteDynamicsWorld::solveConstraints(solverInfo);
}

} // namespace host::physics_detail
