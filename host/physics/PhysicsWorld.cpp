// PhysicsWorld: construction, world settings and the step. Bodies, colliders, wheels, joints, queries
// and events live in the other PhysicsWorld*.cpp files.

#include "host/physics/PhysicsWorld.h"

#include "host/core/Log.h"
#include "host/core/LogLimiter.h"
#include "host/core/math/Mathf.h"
#include "host/physics/detail/BulletConvert.h"
#include "host/physics/detail/EngineAllocator.h"
#include "host/physics/detail/Validation.h"
#include "host/physics/detail/WorldImpl.h"

#include <algorithm>

namespace host
{

namespace physics_detail
{

// Engine objects go first (they refer to shapes), shapes before the mesh data they read.
void ColliderSlot::Reset()
{
    object.reset();
    shape.reset();
    triangleInfo.reset();
    meshInterface.reset();
    *this = ColliderSlot{};
}

void BodySlot::Reset()
{
    body.reset();
    compound.reset();
    placeholder.reset();
    *this = BodySlot{};
}

void WheelSlot::Reset()
{
    *this = WheelSlot{};
}
void JointSlot::Reset()
{
    *this = JointSlot{};
}

WorldImpl::WorldImpl(const PhysicsWorldSettings& s) : settings(s), queriesHitTriggers(s.queriesHitTriggers)
{
    InstallEngineAllocator();
    InstallEngineCallbacks();

    btDefaultCollisionConstructionInfo info;
    // Pools sized for the pair capacity, so a running step takes manifolds and algorithms from them.
    info.m_defaultMaxPersistentManifoldPoolSize =
        static_cast<int>(std::max<std::uint32_t>(4096, 2 * s.maxContactPairs));
    info.m_defaultMaxCollisionAlgorithmPoolSize =
        static_cast<int>(std::max<std::uint32_t>(4096, 2 * s.maxContactPairs));
    configuration = std::make_unique<btDefaultCollisionConfiguration>(info);
    const int pairCapacity = static_cast<int>(s.maxContactPairs + s.maxTriggerPairs);
    dispatcher = std::make_unique<ContactDispatcher>(configuration.get(), *this, 2 * pairCapacity);
    pairCache = std::make_unique<ReservedPairCache>(2 * pairCapacity);
    broadphase = std::make_unique<btDbvtBroadphase>(pairCache.get());
    // The solver's body and joint pools start at what a level needs and grow with a bigger scene.
    solver = std::make_unique<ReservedSolver>(static_cast<int>(std::min<std::uint32_t>(s.maxBodies, 1024)),
                                              static_cast<int>(s.maxContactPoints),
                                              static_cast<int>(std::min<std::uint32_t>(s.maxJoints, 256)));
    world = std::make_unique<DynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                            configuration.get(), *this);
    world->setGravity(ToBullet(s.gravity));
    // Static colliders keep their boxes until they are moved; only awake bodies are refreshed each step.
    world->setForceUpdateAllAabbs(false);
    btContactSolverInfo& solverInfo = world->getSolverInfo();
    solverInfo.m_numIterations = std::max(1, s.solverIterations);
    solverInfo.m_restitutionVelocityThreshold = s.bounceThreshold;
    solverInfo.m_splitImpulse = 1;

    bodies.Init(s.maxBodies);
    colliders.Init(s.maxColliders + s.maxWheels); // every wheel has a trigger probe
    wheels.Init(s.maxWheels);
    joints.Init(s.maxJoints);

    rawPoints.reserve(s.maxContactPoints);
    pairs.reserve(s.maxContactPairs + s.maxTriggerPairs);
    previousPairs.reserve(s.maxContactPairs + s.maxTriggerPairs);
    contactEvents.reserve(2 * static_cast<std::size_t>(s.maxContactPairs));
    contactPoints.reserve(s.maxContactPoints);
    triggerEvents.reserve(2 * static_cast<std::size_t>(s.maxTriggerPairs));
    jointBreaks.reserve(std::min<std::uint32_t>(s.maxJoints, 1024));
    rayScratch.before.reserve(256);
    rayScratch.stack.reserve(256);
}

WorldImpl::~WorldImpl()
{
    // The engine world refers to objects the slots own; take everything out before the slots go.
    for (int i = world->getNumConstraints() - 1; i >= 0; --i)
        world->removeConstraint(world->getConstraint(i));
    btCollisionObjectArray& objects = world->getCollisionObjectArray();
    for (int i = objects.size() - 1; i >= 0; --i)
        world->removeCollisionObject(objects[i]);
}

BodyId WorldImpl::BodyIdOf(std::uint32_t index) const
{
    const BodySlot* slot = bodies.At(index);
    return slot != nullptr ? BodyId{index, slot->generation} : BodyId{};
}

ColliderId WorldImpl::ColliderIdOf(std::uint32_t index) const
{
    const ColliderSlot* slot = colliders.At(index);
    return slot != nullptr ? ColliderId{index, slot->generation} : ColliderId{};
}

ColliderSlot* WorldImpl::SlotOfKeyHalf(std::uint64_t half)
{
    return colliders.Get(
        ColliderId{static_cast<std::uint32_t>(half >> 32), static_cast<std::uint32_t>(half)});
}

} // namespace physics_detail

using physics_detail::BodySlot;
using physics_detail::WorldImpl;

PhysicsWorld::PhysicsWorld(const PhysicsWorldSettings& settings)
    : m_impl(std::make_unique<WorldImpl>(settings))
{
}

PhysicsWorld::~PhysicsWorld() = default;

const PhysicsWorldSettings& PhysicsWorld::Settings() const
{
    return m_impl->settings;
}

Vector3 PhysicsWorld::Gravity() const
{
    return m_impl->settings.gravity;
}

void PhysicsWorld::SetGravity(Vector3 gravity)
{
    if (!physics_detail::IsFinite(gravity))
    {
        LogError("PhysicsWorld: gravity refused: not finite");
        return;
    }
    m_impl->settings.gravity = gravity;
    // The engine hands new gravity only to awake bodies; set every body's own copy explicitly.
    m_impl->world->setGravity(physics_detail::ToBullet(gravity));
    for (std::uint32_t i = 1; i < m_impl->bodies.End(); ++i)
    {
        BodySlot* body = m_impl->bodies.At(i);
        if (body == nullptr)
            continue;
        const bool falls = body->def.useGravity && !body->def.isKinematic;
        body->body->setGravity(falls ? physics_detail::ToBullet(gravity) : btVector3(0, 0, 0));
        body->body->activate(true);
    }
}

CollisionMatrix& PhysicsWorld::Layers()
{
    return m_impl->layers;
}
const CollisionMatrix& PhysicsWorld::Layers() const
{
    return m_impl->layers;
}
bool PhysicsWorld::QueriesHitTriggers() const
{
    return m_impl->queriesHitTriggers;
}
void PhysicsWorld::SetQueriesHitTriggers(bool hit)
{
    m_impl->queriesHitTriggers = hit;
}
void PhysicsWorld::SetLayerResolver(const LayerResolver* resolver)
{
    m_impl->layerResolver = resolver;
}
bool PhysicsWorld::DebugDrawQueries() const
{
    return m_impl->debugQueries;
}
void PhysicsWorld::SetDebugDrawQueries(bool draw)
{
    m_impl->debugQueries = draw;
}

std::span<const ContactEvent> PhysicsWorld::ContactEvents() const
{
    return m_impl->contactEvents;
}
std::span<const ContactPointData> PhysicsWorld::ContactPoints() const
{
    return m_impl->contactPoints;
}
std::span<const TriggerEvent> PhysicsWorld::TriggerEvents() const
{
    return m_impl->triggerEvents;
}
std::span<const JointBreakEvent> PhysicsWorld::JointBreakEvents() const
{
    return m_impl->jointBreaks;
}
std::uint32_t PhysicsWorld::DroppedEventCount() const
{
    return m_impl->droppedEvents;
}
std::uint64_t PhysicsWorld::StepCount() const
{
    return m_impl->stepCount;
}

void PhysicsWorld::Step(float dt)
{
    WorldImpl& w = *m_impl;
    if (!(dt > 0.0f) || !Mathf::IsFinite(dt))
    {
        static LogLimiter limiter; // every step may meet it
        if (limiter.Allow())
            LogError("PhysicsWorld: step refused: dt must be positive and finite" + limiter.Note());
        return;
    }
    w.jointBreaks.clear();

    // Before the step: remember velocities for the events, convert drags for this dt, place
    // kinematic bodies at their targets (the engine derives their velocity from the move).
    for (std::uint32_t i = 1; i < w.bodies.End(); ++i)
    {
        BodySlot* b = w.bodies.At(i);
        if (b == nullptr)
            continue;
        b->preStepVelocity = physics_detail::FromBullet(b->body->getLinearVelocity());
        if (b->dampingStep != dt)
            w.ApplyDampingForStep(*b, dt);
        if (b->def.isKinematic && b->hasKinematicTarget)
        {
            b->body->setWorldTransform(physics_detail::ToBullet(b->kinematicTarget) * b->frame);
            b->origin = b->kinematicTarget;
            b->hasKinematicTarget = false;
            w.UpdateAttachedObjects(*b);
        }
    }
    w.StepWheels(dt);
    w.ApplyJointSprings(dt);

    {
        const physics_detail::SteppingScope stepping(w);
        w.world->stepSimulation(dt, 0, dt);
    }

    // After the step: the per-body limits the engine lacks, interpolation poses, followers.
    for (std::uint32_t i = 1; i < w.bodies.End(); ++i)
    {
        BodySlot* b = w.bodies.At(i);
        if (b == nullptr)
            continue;
        if (!b->def.isKinematic)
        {
            const btVector3 spin = b->body->getAngularVelocity();
            const float limit = b->def.maxAngularVelocity;
            if (spin.length2() > limit * limit)
                b->body->setAngularVelocity(spin * (limit / spin.length()));
        }
        b->origin = w.OriginPose(*b);
        b->previousPose = b->currentPose;
        b->currentPose = b->origin;
        if (b->body->isActive())
            w.UpdateAttachedObjects(*b);
    }
    w.CheckJointBreaks();
    w.CollectEvents();
    w.lastStep = dt;
    ++w.stepCount;
}

} // namespace host
