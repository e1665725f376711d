#pragma once
// WorldImpl: the state behind PhysicsWorld: the Bullet world, the slot tables and the event buffers.
// Internal to host/physics (.cpp files only); PhysicsWorld's methods are spread over PhysicsWorld*.cpp
// by topic and work on this directly. Main thread only.

#include "host/physics/CollisionLayers.h"
#include "host/physics/PhysicsEvents.h"
#include "host/physics/PhysicsQueries.h"
#include "host/physics/PhysicsWorldSettings.h"
#include "host/physics/detail/SlotTable.h"
#include "host/physics/detail/Slots.h"

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace host::physics_detail
{

class WorldImpl;

// Broad-phase groups. Pairs that can never matter (static with static, kinematic with static or
// kinematic, probes with anything but triggers) are kept out of the broad phase; ContactDispatcher
// makes the finer decisions each step.
enum FilterGroup : int
{
    kGroupDynamic = 1,
    kGroupStatic = 2,
    kGroupKinematic = 4,
    kGroupTrigger = 16,
    kGroupProbe = 64,
    kGroupAll = kGroupDynamic | kGroupStatic | kGroupKinematic | kGroupTrigger | kGroupProbe,
};

// Decides per object pair and step whether the narrow phase runs (see ContactFilter.cpp). Its list of
// manifolds is reserved up front so that new contacts in a running step do not grow it.
class ContactDispatcher final : public btCollisionDispatcher
{
public:
    ContactDispatcher(btCollisionConfiguration* configuration, WorldImpl& world, int manifoldCapacity)
        : btCollisionDispatcher(configuration), m_world(world)
    {
        m_manifoldsPtr.reserve(manifoldCapacity);
    }
    bool needsCollision(const btCollisionObject* body0, const btCollisionObject* body1) override;

private:
    WorldImpl& m_world;
};

// The broad phase's pair list and hash, sized once for the world's pair capacity (a power of two, as
// the engine's hashing expects) instead of doubling while pairs are found.
class ReservedPairCache final : public btHashedOverlappingPairCache
{
public:
    explicit ReservedPairCache(int capacity)
    {
        int size = 2;
        while (size < capacity)
            size *= 2;
        getOverlappingPairArray().reserve(size);
        m_hashTable.resize(size);
        m_next.resize(size);
        for (int i = 0; i < size; ++i)
        {
            m_hashTable[i] = BT_NULL_PAIR;
            m_next[i] = BT_NULL_PAIR;
        }
    }
};

// The solver with its scratch pools reserved for the world's capacities.
class ReservedSolver final : public btSequentialImpulseConstraintSolver
{
public:
    ReservedSolver(int bodies, int contactPoints, int joints)
    {
        m_tmpSolverBodyPool.reserve(bodies + 1);
        m_tmpSolverContactConstraintPool.reserve(contactPoints);
        m_tmpSolverContactFrictionConstraintPool.reserve(contactPoints);
        m_orderTmpConstraintPool.reserve(contactPoints);
        m_orderFrictionConstraintPool.reserve(contactPoints);
        m_tmpSolverNonContactConstraintPool.reserve(6 * joints);
        m_orderNonContactConstraintPool.reserve(6 * joints);
        m_tmpConstraintSizesPool.reserve(joints);
    }
};

// Drops stale contact points and caps penetration depths just before the solver runs (maximum
// depenetration velocity).
class DynamicsWorld final : public btDiscreteDynamicsWorld
{
public:
    DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                  btCollisionConfiguration* configuration, WorldImpl& owner)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration), m_owner(owner)
    {
    }

protected:
    void solveConstraints(btContactSolverInfo& solverInfo) override;

private:
    WorldImpl& m_owner;
};

// A pair of colliders, lower slot index first; each half is (slot << 32) | generation.
struct PairKey
{
    std::uint64_t a = 0;
    std::uint64_t b = 0;
    bool operator==(const PairKey&) const = default;
    bool operator<(const PairKey& o) const { return a != o.a ? a < o.a : b < o.b; }
};

struct RawPoint
{
    PairKey key;
    ContactPointData data; // seen from the key's first collider
    bool trigger = false;
};

struct PairRecord
{
    PairKey key;
    bool trigger = false;
    bool triggerIsB = false; // trigger pairs: the second collider is the trigger volume
    BodyId bodyA;
    BodyId bodyB;
};

class WorldImpl
{
public:
    explicit WorldImpl(const PhysicsWorldSettings& settings);
    ~WorldImpl();
    WorldImpl(const WorldImpl&) = delete;
    WorldImpl& operator=(const WorldImpl&) = delete;

    PhysicsWorldSettings settings;
    CollisionMatrix layers;
    bool queriesHitTriggers = true;
    bool debugQueries = false;
    const LayerResolver* layerResolver = nullptr;

    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<ContactDispatcher> dispatcher;
    std::unique_ptr<ReservedPairCache> pairCache;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<ReservedSolver> solver;
    std::unique_ptr<DynamicsWorld> world;

    SlotTable<BodySlot> bodies;
    SlotTable<ColliderSlot> colliders;
    SlotTable<WheelSlot> wheels;
    SlotTable<JointSlot> joints;

    std::vector<RawPoint> rawPoints;
    std::vector<PairRecord> pairs;
    std::vector<PairRecord> previousPairs;
    std::vector<ContactEvent> contactEvents;
    std::vector<ContactPointData> contactPoints;
    std::vector<TriggerEvent> triggerEvents;
    std::vector<JointBreakEvent> jointBreaks;
    // Scratch of the broad-phase ray walk past an ignored body (PhysicsWorldQueries.cpp), reserved
    // for deep trees; queries run on the main thread, one at a time.
    struct RayScratch
    {
        std::vector<const btDbvtNode*> before; // siblings walked before the ignored body's leaf
        std::vector<const btDbvtNode*> stack;
    };
    mutable RayScratch rayScratch;
    std::uint32_t droppedEvents = 0;
    bool warnedDropped = false;
    std::uint64_t stepCount = 0;
    // Trigger volumes in the engine. Wheel probes exist only to meet them: while there is none the
    // probes are left where they are, and the first trigger to arrive puts every probe in place.
    std::uint32_t triggersInWorld = 0;
    float lastStep = 0.02f;

    // --- ids
    BodyId BodyIdOf(std::uint32_t index) const;
    ColliderId ColliderIdOf(std::uint32_t index) const;
    static std::uint64_t KeyHalf(const ColliderSlot& slot)
    {
        return (std::uint64_t{slot.self} << 32) | slot.generation;
    }
    ColliderSlot* SlotOfKeyHalf(std::uint64_t half);

    // --- poses (PhysicsWorldBodies.cpp)
    Pose OriginPose(const BodySlot& body) const;
    void SetOriginPose(BodySlot& body, const Pose& pose, bool resetInterpolation);
    btTransform ColliderWorldTransform(const ColliderSlot& collider) const;
    btTransform ChildTransform(const BodySlot& body, const ColliderSlot& collider) const;
    void UpdateAttachedObjects(BodySlot& body); // triggers and probes follow the body
    void AddBodyToWorld(BodySlot& body);
    void ApplyDampingForStep(BodySlot& body, float dt);

    // --- mass (MassProperties.cpp)
    void RebuildMass(BodySlot& body);
    void UpdateSprungMasses(BodySlot& body);

    // --- colliders (PhysicsWorldColliders.cpp, ShapeFactory.cpp)
    bool BuildShape(ColliderSlot& collider, const ColliderShapeDesc& desc, std::string& error);
    void InsertIntoEngine(ColliderSlot& collider); // per its body, trigger and enabled state
    void RemoveFromEngine(ColliderSlot& collider);
    void DetachCollider(ColliderSlot& collider); // removes it from its body's lists

    // --- filtering (ContactFilter.cpp)
    bool LayersCollide(const ColliderSlot& a, const ColliderSlot& b) const;
    bool ObjectsMayTouch(const btCollisionObject& a, const btCollisionObject& b) const;
    int QueryLayer(const ColliderSlot& collider) const;
    bool PassesQueryFilter(const ColliderSlot& collider, const QueryFilter& filter) const;

    // --- queries (PhysicsWorldQueries.cpp); direction must be unit length. With a ground cache,
    // static triangle meshes are tested through it (the same hits, fewer triangles walked).
    bool CastRay(Vector3 origin, Vector3 direction, float distance, const QueryFilter& filter,
                 QueryHit& hit, GroundRayCache* ground = nullptr) const;

    // --- per step
    void StepWheels(float dt); // WheelSimulation.cpp
    void UpdateWheel(WheelSlot& wheel, BodySlot& body, float dt);
    void UpdateProbe(const WheelSlot& wheel);
    void UpdateSteeredFrame(WheelSlot& wheel); // after a change of the wheel's rotation or steer angle
    void ApplyJointSprings(float dt);          // PhysicsWorldJoints.cpp
    void CheckJointBreaks();
    void PrepareContacts(float dt); // ContactFilter.cpp: just before the solver
    void CollectEvents();           // PhysicsWorldEvents.cpp

    // --- joints (PhysicsWorldJoints.cpp)
    bool BuildConstraint(JointSlot& joint, std::string& error);
    void RemoveConstraint(JointSlot& joint);
    void RebuildJointsOf(BodySlot& body); // after its centre of mass moved
};

// The collider slot a shape or one of its parents in a collision stands for, or nullptr.
ColliderSlot* ColliderOfWrapper(const btCollisionObjectWrapper* wrapper);
void InstallEngineCallbacks();

// Marks the world whose engine step runs for as long as it lives (the compound child filter reads its
// layer matrix directly).
class SteppingScope
{
public:
    explicit SteppingScope(const WorldImpl& world);
    ~SteppingScope();
    SteppingScope(const SteppingScope&) = delete;
    SteppingScope& operator=(const SteppingScope&) = delete;

private:
    const WorldImpl* m_previous;
};

} // namespace host::physics_detail
