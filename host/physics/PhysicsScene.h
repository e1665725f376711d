#pragma once
// PhysicsScene: the physics of a World, as a WorldSystem. It owns a PhysicsWorld and keeps it in step
// with the Rigidbody, collider and joint components of the world's objects. Each fixed step, right
// after every component's FixedUpdate:
//   1. outside writes are pushed in: a transform written since the last step teleports its body (and
//      resets its interpolation), moved or re-parented colliders follow, kinematic moves are queued,
//      object layers are copied to their colliders;
//   2. the PhysicsWorld steps once by the fixed delta;
//   3. simulated poses are written back into the transforms (SetWorldPoseSilently);
//   4. collision, trigger and joint-break callbacks go to CollisionListener components (see
//      CollisionListener.h), still inside the fixed step, on the main thread.
// Drawing: the scene is added to the world before the renderer, so its FrameEnd runs first. There each
// interpolating body's transform is set to the blended pose of the last two steps (children follow),
// and at the next FrameBegin the simulated pose is put back, before any FixedUpdate or Update reads
// it. Neither write counts as an outside write (no teleport). Game code therefore always sees the
// simulated pose; only the systems' FrameEnd, end-of-frame routines and destruction see the blend.
// Queries read the colliders' layers live, so moving an object to another layer affects the very next
// cast. The scene registers itself with the world it is made for and removes itself when destroyed;
// it must not outlive that World. Not copyable. Main thread only. World space, metres, seconds.

#include "host/core/Handle.h"
#include "host/core/WorldSystem.h"
#include "host/core/math/Mathf.h"
#include "host/physics/CollisionLayers.h"
#include "host/physics/PhysicsQueries.h"
#include "host/physics/PhysicsTypes.h"
#include "host/physics/PhysicsWorld.h"
#include "host/physics/PhysicsWorldSettings.h"
#include "host/physics/RaycastHit.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace host
{

class Collider;
class GameObject;
class Joint;
class Rigidbody;
class WheelCollider;
class World;
struct ContactPoint;
namespace physics_detail
{
class ListenerCache;
}

class PhysicsScene final : public WorldSystem, private LayerResolver
{
public:
    explicit PhysicsScene(World& world, const PhysicsWorldSettings& settings = {});
    ~PhysicsScene() override;
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    PhysicsWorld& Physics() { return m_physics; }
    const PhysicsWorld& Physics() const { return m_physics; }
    World& GetWorld() const { return m_world; }

    Vector3 Gravity() const { return m_physics.Gravity(); }
    void SetGravity(Vector3 gravity) { m_physics.SetGravity(gravity); }
    void IgnoreLayerCollision(int a, int b, bool ignore = true)
    {
        m_physics.Layers().IgnoreLayerCollision(a, b, ignore);
    }
    bool GetIgnoreLayerCollision(int a, int b) const
    {
        return m_physics.Layers().GetIgnoreLayerCollision(a, b);
    }
    bool QueriesHitTriggers() const { return m_physics.QueriesHitTriggers(); }
    void SetQueriesHitTriggers(bool hit) { m_physics.SetQueriesHitTriggers(hit); }

    // --- queries (directions need not be unit length)
    bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                 LayerMask layerMask = kDefaultRaycastLayers,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                 LayerMask layerMask = kDefaultRaycastLayers,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
    // Every collider along the ray, once each, closest first (replaces the contents of hits).
    void RaycastAll(Vector3 origin, Vector3 direction, std::vector<RaycastHit>& hits,
                    float maxDistance = Mathf::Infinity, LayerMask layerMask = kDefaultRaycastLayers,
                    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
    // The same into a caller's buffer (closest first, at most hits.size()); returns the count. No allocation.
    int RaycastNonAlloc(Vector3 origin, Vector3 direction, std::span<RaycastHit> hits,
                        float maxDistance = Mathf::Infinity, LayerMask layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
    // The same without the colliders of body `ignore` (a wheel's cast past its own vehicle), which the
    // cast skips as a whole instead of testing each of them.
    int RaycastNonAlloc(Vector3 origin, Vector3 direction, std::span<RaycastHit> hits, float maxDistance,
                        LayerMask layerMask, const Rigidbody* ignore,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
    // Sweeps; colliders the shape overlaps at its start are not reported.
    bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                    float maxDistance = Mathf::Infinity, LayerMask layerMask = kDefaultRaycastLayers,
                    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
    bool CapsuleCast(Vector3 point1, Vector3 point2, float radius, Vector3 direction, RaycastHit& hit,
                     float maxDistance = Mathf::Infinity, LayerMask layerMask = kDefaultRaycastLayers,
                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
    // Colliders overlapping the sphere (replaces the contents of colliders).
    void OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& colliders,
                       LayerMask layerMask = kAllLayers,
                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;

    // Pushes outside transform writes into physics now (the fixed step does it by itself).
    void SyncTransforms();
    // Share of the way from the last fixed step to the next for the current frame (0..1): the blend
    // factor of interpolated poses.
    float InterpolationFactor() const;

    // --- WorldSystem
    void FrameBegin(World& world) override;
    void FixedStep(World& world, float dt) override;
    void FrameEnd(World& world) override;

    // --- used by the physics components
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void ColliderChanged(Collider& collider); // shape, trigger flag or material
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    void Register(Joint& joint);
    void Unregister(Joint& joint);
    void JointChanged(Joint& joint);
    void WheelChanged(WheelCollider& wheel);
    // Writes a body's physics pose into its object's transform now (after a teleport through the body).
    void SyncBodyTransform(Rigidbody& body);
    void ColliderEnabled(Collider& collider, bool enabled);

    // The component behind a server id (nullptr for stale ids).
    Collider* ColliderOf(ColliderId id) const;
    Rigidbody* RigidbodyOf(BodyId id) const;

private:
    int LayerOf(std::uintptr_t colliderUserData) const override;

    // PhysicsSceneSync.cpp
    void Attach(Collider& collider);
    void AttachWheel(WheelCollider& wheel);
    void ReattachBelow(GameObject& root, Rigidbody* leaving);
    Rigidbody* BodyAbove(const GameObject& object, const Rigidbody* excluded) const;
    void PlaceCollider(Collider& collider);
    void PlaceWheel(WheelCollider& wheel);
    void SyncBody(Rigidbody& body);
    void SyncCollider(Collider& collider);
    void CheckCollider(std::size_t slot); // syncs it when its object, chain or layer changed
    // Adds the slots of the colliders whose chain may hold the written object to m_toCheck; false
    // when they do not fit.
    bool CollectCollidersFrom(const GameObject& object);
    void TryCreateJoint(Joint& joint);
    void WriteBack();
    // Wheels found without a body since the last sync; those still active without one then are an
    // authoring mistake and say so (a car leaving physics leaves its wheels bodiless for a moment:
    // switched off or destroyed, they are no longer active by the time this runs).
    void WarnAboutWheelsWithoutBody();

    // PhysicsSceneDrawPoses.cpp
    void ShowInterpolatedPoses();
    void RestoreSimulatedPoses();

    // PhysicsSceneDispatch.cpp
    void Dispatch();
    void DispatchCollision(int type, Collider& self, Collider& other, const ContactEvent& event,
                           bool selfIsA);
    template <class Call> void ForEachListener(Collider& collider, Call&& call);

    RaycastHit MakeHit(const QueryHit& hit) const;
    template <class T> static void RemoveAt(std::vector<T*>& list, std::size_t slot);

    // What the fixed step's check of a collider compares, kept beside the list of colliders so that a
    // collider whose object and chain did not change is passed over without a look at the component:
    // copies of the collider's signature, layer and body object, refreshed by every change of them,
    // and whether it is switched on (between its OnEnable and OnDisable).
    struct ColliderSync
    {
        const GameObject* object = nullptr;
        const GameObject* stop = nullptr; // the body's object, where the chain signature ends
        std::uint64_t signature = 0;
        int layer = 0;
        bool live = false;
    };
    void Remember(const Collider& collider);

    World& m_world;
    PhysicsWorld m_physics;
    std::vector<Collider*> m_colliders;
    std::vector<ColliderSync> m_colliderSync; // by the colliders' slots
    std::vector<Rigidbody*> m_bodies;
    std::vector<Joint*> m_joints;
    std::vector<WheelCollider*> m_wheelsWithoutBody;
    std::vector<GameObject*> m_written;  // the world's written objects, taken at each sync
    std::vector<std::uint32_t> m_toCheck; // slots of the colliders below them
    std::vector<ContactPoint> m_contactScratch; // one event's points at a time
    std::unique_ptr<physics_detail::ListenerCache> m_listeners;
    mutable std::vector<QueryHit> m_hitScratch;
    mutable std::vector<ColliderId> m_overlapScratch;

    // A body whose transform shows its drawing pose between FrameEnd and the next FrameBegin, with what
    // to put back. Held by handle: the body may be destroyed in between.
    struct DrawnBody
    {
        Handle<Rigidbody> body;
        BodyId id;
        Vector3 localPosition; // the simulated pose, as the transform held it (m)
        Quaternion localRotation;
        Pose drawn;           // world pose shown for drawing (m)
        int depth = 0;        // parents above the object: parents are placed before their children
        bool blended = false; // interpolating (else only held at its simulated world pose)
        bool restore = false; // scratch of RestoreSimulatedPoses
    };
    std::vector<DrawnBody> m_drawn; // reserved for the world's bodies; empty outside a drawing
};

} // namespace host
