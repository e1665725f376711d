#pragma once
// PhysicsWorld: the physics server. Owns the rigid bodies, colliders, wheel colliders and joints of one
// simulation (Bullet inside; no Bullet type leaks through this header) and refers to them by
// generational ids. Step(dt) advances the simulation by exactly one step and then turns the engine's
// contact manifolds into arrays of collision begin/stay/end and trigger enter/exit events per pair of
// colliders; no caller code ever runs inside the engine. Every capacity is fixed at construction and a
// running step does not allocate.
//
// Conventions: world space is left-handed, x right, y up, z forward (docs/conventions.md); metres,
// seconds, kilograms, newtons; angular quantities in rad/s unless a name says degrees. A body's
// position and rotation are those of its origin (its object's transform), not of its centre of mass.
// Stale or null ids read as zero/false/empty and writes to them are ignored.
//
// Emulations (the engine has no such per-body setting; see host/physics/README.md):
// - centre of mass: the engine's body sits at the centre of mass in its principal axes; the colliders
//   form a compound shape shifted by the inverse of that frame, so moving the centre of mass keeps the
//   world pose of the body and its colliders;
// - maximum angular velocity: |angular velocity| is clamped after each step;
// - maximum depenetration velocity: before the solver runs, the penetration depth of each contact of
//   a body is capped so that the push-out it asks for is at most that speed;
// - static friction: each contact uses the combined static coefficient while its sliding speed is below
//   settings.staticFrictionSpeed, the dynamic one above.
//
// Main thread only. Not copyable.

#include "host/core/math/Bounds.h"
#include "host/core/math/Quaternion.h"
#include "host/core/math/Vector3.h"
#include "host/physics/BodyDef.h"
#include "host/physics/ColliderDef.h"
#include "host/physics/CollisionLayers.h"
#include "host/physics/JointDef.h"
#include "host/physics/PhysicsEvents.h"
#include "host/physics/PhysicsIds.h"
#include "host/physics/PhysicsQueries.h"
#include "host/physics/PhysicsTypes.h"
#include "host/physics/PhysicsWorldSettings.h"
#include "host/physics/WheelColliderDef.h"
#include "host/physics/WheelHitData.h"

#include <cstdint>
#include <memory>
#include <span>

namespace host
{

class DebugDraw;

namespace physics_detail
{
class WorldImpl;
}

class PhysicsWorld
{
public:
    explicit PhysicsWorld(const PhysicsWorldSettings& settings = {});
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // --- world
    const PhysicsWorldSettings& Settings() const;
    Vector3 Gravity() const;
    void SetGravity(Vector3 gravity); // (m/s^2)
    CollisionMatrix& Layers();
    const CollisionMatrix& Layers() const;
    bool QueriesHitTriggers() const;
    void SetQueriesHitTriggers(bool hit);
    // Optional: reads live layers for queries (not owned; may be nullptr).
    void SetLayerResolver(const LayerResolver* resolver);

    // --- stepping and events
    // One step of dt seconds (dt > 0 and finite; anything else is refused with a log line).
    void Step(float dt);
    std::span<const ContactEvent> ContactEvents() const;
    std::span<const ContactPointData> ContactPoints() const; // indexed by ContactEvent::firstPoint
    std::span<const TriggerEvent> TriggerEvents() const;
    std::span<const JointBreakEvent> JointBreakEvents() const;
    // Pairs or points left out of the last step's events because a capacity was full.
    std::uint32_t DroppedEventCount() const;
    std::uint64_t StepCount() const;

    // --- bodies
    [[nodiscard]] BodyId CreateBody(const BodyDef& def);
    // Its colliders stay where they are as static colliders; its wheels and joints are destroyed.
    void DestroyBody(BodyId id);
    bool IsValid(BodyId id) const;
    std::uintptr_t UserData(BodyId id) const;

    Pose BodyPose(BodyId id) const;
    // Teleport: puts the body's origin there at once and resets its interpolation. Velocities stay.
    void SetBodyPose(BodyId id, Vector3 position, Quaternion rotation);
    // Kinematic bodies: move there during the next step, pushing what is in the way and carrying what
    // rests on them (their velocity that step is the move divided by dt). Dynamic bodies: a teleport.
    void MoveKinematic(BodyId id, Vector3 position, Quaternion rotation);
    // For rendering: the origin's pose between the last two steps (alpha 0 = the one before, 1 = the
    // last); bodies without interpolation return the last pose.
    Pose InterpolatedPose(BodyId id, float alpha) const;

    Vector3 LinearVelocity(BodyId id) const; // of the centre of mass (m/s)
    void SetLinearVelocity(BodyId id, Vector3 velocity);
    Vector3 AngularVelocity(BodyId id) const; // (rad/s)
    void SetAngularVelocity(BodyId id, Vector3 velocity);
    // Velocity of the body's material at a world point (m/s).
    Vector3 PointVelocity(BodyId id, Vector3 worldPoint) const;

    void AddForce(BodyId id, Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(BodyId id, Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(BodyId id, Vector3 force, Vector3 worldPoint, ForceMode mode = ForceMode::Force);

    float Mass(BodyId id) const; // (kg)
    void SetMass(BodyId id, float mass);
    // Centre of mass relative to the body's origin, in the body's space (m). Writing it pins it there
    // (until ResetCenterOfMass); the body's origin and colliders keep their world pose.
    Vector3 CenterOfMass(BodyId id) const;
    void SetCenterOfMass(BodyId id, Vector3 localCenter);
    void ResetCenterOfMass(BodyId id); // back to the one the colliders give
    Vector3 WorldCenterOfMass(BodyId id) const;
    // Principal moments (kg*m^2) and the rotation of the principal axes in the body's space.
    Vector3 InertiaTensor(BodyId id) const;
    Quaternion InertiaTensorRotation(BodyId id) const;

    bool IsKinematic(BodyId id) const;
    void SetKinematic(BodyId id, bool kinematic);
    bool UseGravity(BodyId id) const;
    void SetUseGravity(BodyId id, bool use);
    float Drag(BodyId id) const;
    void SetDrag(BodyId id, float drag);
    float AngularDrag(BodyId id) const;
    void SetAngularDrag(BodyId id, float drag);
    RigidbodyInterpolation Interpolation(BodyId id) const;
    void SetInterpolation(BodyId id, RigidbodyInterpolation interpolation);
    float MaxAngularVelocity(BodyId id) const;
    void SetMaxAngularVelocity(BodyId id, float radiansPerSecond);
    float MaxDepenetrationVelocity(BodyId id) const;
    void SetMaxDepenetrationVelocity(BodyId id, float metresPerSecond);

    bool IsSleeping(BodyId id) const;
    void Sleep(BodyId id);
    void WakeUp(BodyId id);

    // --- colliders
    [[nodiscard]] ColliderId CreateCollider(const ColliderDef& def);
    void DestroyCollider(ColliderId id);
    bool IsValid(ColliderId id) const;
    std::uintptr_t UserData(ColliderId id) const;

    // Moves the collider to body (null: static) with a pose relative to that body's origin (or world).
    void AttachCollider(ColliderId id, BodyId body, Vector3 position, Quaternion rotation);
    void SetColliderPose(ColliderId id, Vector3 position, Quaternion rotation); // in its current frame
    [[nodiscard]] bool SetColliderShape(ColliderId id, const ColliderShapeDesc& shape);
    // Moves the points of a convex hull built from a refittable mesh (CollisionMesh::refittable) to
    // vertices (collider space, m; as many as the mesh had), in place: nothing is allocated and the
    // body keeps its mass, inertia and centre of mass. False (nothing changed) for any other shape or
    // another vertex count; SetColliderShape then rebuilds it.
    [[nodiscard]] bool RefitConvexMesh(ColliderId id, std::span<const Vector3> vertices);
    BodyId ColliderBody(ColliderId id) const;
    bool ColliderEnabled(ColliderId id) const;
    void SetColliderEnabled(ColliderId id, bool enabled);
    // See ColliderDef::carriesMass.
    bool ColliderCarriesMass(ColliderId id) const;
    void SetColliderCarriesMass(ColliderId id, bool carriesMass);
    bool IsTrigger(ColliderId id) const;
    void SetTrigger(ColliderId id, bool trigger);
    int ColliderLayer(ColliderId id) const;
    void SetColliderLayer(ColliderId id, int layer);
    const PhysicsMaterialRef& ColliderMaterial(ColliderId id) const;
    void SetColliderMaterial(ColliderId id, PhysicsMaterialRef material);
    // World-space box around the collider (zero box for a stale id).
    Bounds ColliderBounds(ColliderId id) const;
    // The wheel whose trigger probe this collider is, or null.
    WheelId WheelOfCollider(ColliderId id) const;

    // --- wheel colliders (see WheelColliderDef.h for the suspension law)
    [[nodiscard]] WheelId CreateWheel(const WheelColliderDef& def);
    void DestroyWheel(WheelId id);
    bool IsValid(WheelId id) const;
    const WheelColliderDef& WheelSettings(WheelId id) const;
    [[nodiscard]] bool SetWheelSettings(WheelId id, const WheelColliderDef& def); // body cannot change
    void SetWheelSteerAngle(WheelId id, float degrees);
    void SetWheelMotorTorque(WheelId id, float newtonMetres);
    void SetWheelBrakeTorque(WheelId id, float newtonMetres);
    // False (and out untouched) when the wheel is airborne, disabled or stale.
    bool WheelGroundHit(WheelId id, WheelHitData& out) const;
    const WheelState& GetWheelState(WheelId id) const;
    // Wheel centre and rotation (steer and spin included) in world space.
    Pose WheelWorldPose(WheelId id) const;
    // The collider that stands for the wheel in trigger events (a sphere of its radius at its centre).
    ColliderId WheelProbeCollider(WheelId id) const;

    // --- joints
    [[nodiscard]] JointId CreateJoint(const JointDef& def);
    void DestroyJoint(JointId id);
    bool IsValid(JointId id) const;
    const JointDef& JointSettings(JointId id) const;
    // Rebuilds the joint with new settings (connected body, anchors, limits ...); false if invalid.
    [[nodiscard]] bool SetJointSettings(JointId id, const JointDef& def);
    bool IsJointBroken(JointId id) const;

    // --- queries (directions need not be unit; a zero direction finds nothing)
    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, QueryHit& hit,
                 const QueryFilter& filter = {}) const;
    // Every collider the ray crosses, one hit per collider, closest first. Writes at most hits.size()
    // (the closest ones) and returns how many it wrote.
    int RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, std::span<QueryHit> hits,
                   const QueryFilter& filter = {}) const;
    // Sweeps: a collider the shape already overlaps at the start is not reported.
    bool SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance, QueryHit& hit,
                    const QueryFilter& filter = {}) const;
    // Capsule between the centres of its two end spheres, point1 and point2.
    bool CapsuleCast(Vector3 point1, Vector3 point2, float radius, Vector3 direction, float maxDistance,
                     QueryHit& hit, const QueryFilter& filter = {}) const;
    // Colliders that overlap the sphere; writes at most colliders.size() and returns how many.
    int OverlapSphere(Vector3 center, float radius, std::span<ColliderId> colliders,
                      const QueryFilter& filter = {}) const;

    // --- debug drawing
    bool DebugDrawQueries() const;
    void SetDebugDrawQueries(bool draw); // casts draw their rays through the installed DebugDraw
    // Outlines of every enabled collider and the contact normals of the last step.
    void DrawDebug(DebugDraw& drawer, bool colliders = true, bool contacts = true) const;

private:
    std::unique_ptr<physics_detail::WorldImpl> m_impl;
};

} // namespace host
