// PhysicsWorld: rigid bodies (creation, pose, velocity, forces, mass, flags, sleep).

#include "host/core/Log.h"
#include "host/core/LogLimiter.h"
#include "host/core/math/Mathf.h"
#include "host/physics/PhysicsWorld.h"
#include "host/physics/detail/BulletConvert.h"
#include "host/physics/detail/Validation.h"
#include "host/physics/detail/WorldImpl.h"

#include <string>

namespace host
{

namespace physics_detail
{

namespace
{
// Creates and destroys Bullet rigid bodies, and reads or changes their pose, velocity, mass,
// gravity, drag and sleep by id. A BodySlot keeps the caller's settings and poses beside the
// engine body, and its frame links the two: the engine works at the centre of mass, callers at the
// body's origin. Public methods look the slot up, do nothing or return a default when there is
// none, and leave shared work to WorldImpl. A new body has its mass rebuilt, then enters the
// world, then is placed. Forces wake a sleeping body only above a small velocity change.
constexpr float kPlaceholderRadius = 0.01f;

btVector3 FromDiagonal(const btMatrix3x3& basis, const btVector3& diagonal, const btVector3& v)
{
    // basis * diag * basis^T * v: a world-space inertia applied to v.
    const btVector3 local = basis.transpose() * v;
    // With an identity basis, diagonal (2, 4, 6) and v (0, 3, 0) give (0, 12, 0). A turned basis
    // first brings v onto the axes the diagonal is stated for, then turns the result back.
    return basis * btVector3(local.x() * diagonal.x(), local.y() * diagonal.y(), local.z() * diagonal.z());
}
} // namespace

Pose WorldImpl::OriginPose(const BodySlot& body) const
{
    // The engine transform is origin * frame, so multiplying by the inverse frame undoes what
    // SetOriginPose applied.
    Pose pose = FromBullet(body.body->getWorldTransform() * body.frame.inverse());
    // The rotation has been through a matrix product, whose rounding can leave it slightly off
    // unit length; callers get a unit rotation again.
    pose.rotation = pose.rotation.Normalized();
    return pose;
}

// Teleports the body so that its origin lands on the pose, and keeps the slot's poses, the broad
// phase and the attached objects in step. With resetInterpolation false the previous pose
// survives, so rendering can still blend from it.
void WorldImpl::SetOriginPose(BodySlot& body, const Pose& pose, bool resetInterpolation)
{
    // The reverse of OriginPose: with a frame that is just an offset of (0, 1, 0), an unturned
    // origin at (5, 0, 0) puts the engine body at (5, 1, 0).
    const btTransform t = ToBullet(pose) * body.frame;
    body.body->setWorldTransform(t);
    // A teleport is not a move: kinematic bodies get no velocity from it.
    body.body->setInterpolationWorldTransform(t);
    body.origin = pose;
    body.currentPose = pose;
    if (resetInterpolation)
        body.previousPose = pose;
    // Without a broad-phase handle the body is not in the world yet, so there is no box to refit.
    if (body.body->getBroadphaseHandle() != nullptr)
    {
        // Queries made before the next step read this box, so it has to follow the teleport now.
        world->updateSingleAabb(body.body.get());
        body.body->activate(true);
    }
    // Needs the new world transform set above, because followers are placed relative to it.
    UpdateAttachedObjects(body);
}

// Gives the collider's shape a place in the compound, whose space is the engine body's and not the
// origin's. With a frame offset of (0, 1, 0), a collider at (0, 3, 0) without shape offset sits at
// (0, 2, 0) in the compound. When the frame changes, the result for each child changes too.
btTransform WorldImpl::ChildTransform(const BodySlot& body, const ColliderSlot& collider) const
{
    return body.frame.inverse() * ToBullet(collider.position, collider.rotation) *
           btTransform(btQuaternion::getIdentity(), ToBullet(collider.shapeOffset));
}

btTransform WorldImpl::ColliderWorldTransform(const ColliderSlot& collider) const
{
    // The shape offset is applied innermost, so it turns with the collider's own rotation.
    const btTransform local = ToBullet(collider.position, collider.rotation) *
                              btTransform(btQuaternion::getIdentity(), ToBullet(collider.shapeOffset));
    const BodySlot* body = bodies.At(collider.body);
    // Without a body the collider's stored position and rotation are already in world space.
    if (body == nullptr)
        return local;
    // The first two factors give the body's origin in the world, the same product as in
    // OriginPose.
    return body->body->getWorldTransform() * body->frame.inverse() * local;
}

// Has to run after each change of the body's transform, or triggers and wheel probes stay behind
// at the old place.
void WorldImpl::UpdateAttachedObjects(BodySlot& body)
{
    // Solid colliders ride in the body's compound; only followers need placing, and a body without any
    // is not worth a look at each of its colliders' slots.
    if (body.followersInWorld != 0)
        for (std::uint32_t index : body.colliders)
        {
            ColliderSlot* c = colliders.At(index);
            // The list also holds solid colliders and disabled ones; neither has an object in the
            // world to move.
            if (c == nullptr || !c->inWorld)
                continue;
            c->object->setWorldTransform(ColliderWorldTransform(*c));
            world->updateSingleAabb(c->object.get());
        }
    for (std::uint32_t index : body.wheels)
        if (const WheelSlot* wheel = wheels.At(index))
            UpdateProbe(*wheel);
}

// Registers the body as its def describes it. The collision flags, groups and gravity flag are set
// from def here, so def.isKinematic and def.useGravity must be final before the call; SetKinematic
// removes the body and comes back through here.
void WorldImpl::AddBodyToWorld(BodySlot& body)
{
    btRigidBody& rb = *body.body;
    // Contacts reach the engine's contact-added callback only for objects that carry this flag.
    int flags = rb.getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (body.def.isKinematic)
        flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
    else
        flags &= ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    // Must come before addRigidBody, which treats a body flagged static differently: it is put to
    // sleep and left out of the list of moving bodies.
    rb.setCollisionFlags(flags);
    // Also set before adding: without the flag the engine hands the world's gravity to a dynamic
    // body as it enters, and again whenever the world's gravity is changed.
    rb.setFlags(body.def.useGravity ? 0 : BT_DISABLE_WORLD_GRAVITY);
    // Kinematic bodies are paired with dynamic bodies and triggers only, not with static colliders
    // or with each other.
    if (body.def.isKinematic)
        world->addRigidBody(&rb, kGroupKinematic, kGroupDynamic | kGroupTrigger);
    else
        world->addRigidBody(&rb, kGroupDynamic, kGroupAll);
    rb.setGravity(body.def.useGravity && !body.def.isKinematic ? ToBullet(settings.gravity)
                                                               : btVector3(0, 0, 0));
    // Forced, because the plain setter refuses to leave DISABLE_DEACTIVATION. A body that turns
    // from kinematic to dynamic would otherwise never sleep again.
    if (body.def.isKinematic)
        rb.forceActivationState(DISABLE_DEACTIVATION);
    else
        rb.forceActivationState(ACTIVE_TAG);
}

// Converts drag to the engine's damping for one step length, so the result is right for that dt
// only. dt must be above zero, as it is divided by. The engine body has one damping pair, which
// each call overwrites.
void WorldImpl::ApplyDampingForStep(BodySlot& body, float dt)
{
    // The engine damps as v *= (1 - d)^dt; the drag law is v *= 1 / (1 + dt * drag) per step.
    auto convert = [dt](float drag)
    {
        // With dt 0.02 and drag 5, keep is 1 / 1.1 = 0.909. Raised to the power 50 that is about
        // 0.0085, so the damping is about 0.9915, and the engine's 0.0085^0.02 gives 0.909 back.
        // Zero drag gives zero damping.
        const float keep = 1.0f / (1.0f + dt * drag);
        return 1.0f - Mathf::Pow(keep, 1.0f / dt);
    };
    body.body->setDamping(convert(body.def.drag), convert(body.def.angularDrag));
    // Records the step length the damping was made for. SetDrag and SetAngularDrag write 0 here,
    // which matches no real step, to mark it as out of date.
    body.dampingStep = dt;
}

} // namespace physics_detail

using physics_detail::BodySlot;
using physics_detail::ColliderSlot;
using physics_detail::FromBullet;
using physics_detail::ToBullet;
using physics_detail::WorldImpl;

namespace
{
BodySlot* Body(WorldImpl& w, BodyId id)
{
    return w.bodies.Get(id);
}
// Takes a null slot as well, so the setters reject an unknown id and a kinematic body in one test.
bool Dynamic(const BodySlot* b)
{
    return b != nullptr && !b->def.isKinematic;
}
bool Finite(Vector3 v)
{
    return physics_detail::IsFinite(v);
}

// A push wakes a body (and restarts its count towards sleep) only if it changes the body's velocity
// by more than this in one step (m/s, or rad/s for spin). A parked car's controller keeps adding
// forces that come out as zero or as rounding noise; they must let the car fall asleep and stay so.
constexpr float kWakeVelocityChange = 1e-5f;

// Velocity changes of one push: linear (m/s) and angular (rad/s); either may wake the body.
void WakeIfPushed(btRigidBody& rb, float linearChange, float angularChange)
{
    // For a force at a step of 0.02 s, a body of 1000 kg needs more than 1e-5 * 1000 / 0.02 = 0.5
    // N to be woken. Forcing the activation also sets its sleep timer back to zero.
    if (linearChange > kWakeVelocityChange || angularChange > kWakeVelocityChange)
        rb.activate(true);
}

// The inverse inertia in world axes turns an angular impulse (N*m*s) into a change of spin. A
// caller with a torque multiplies the result by the step length instead.
float SpinChange(const btRigidBody& rb, const btVector3& angularImpulse)
{
    return (rb.getInvInertiaTensorWorld() * angularImpulse).length();
}
} // namespace

// Returns an empty id when the def is invalid or the world is full; in both cases no slot stays
// taken.
BodyId PhysicsWorld::CreateBody(const BodyDef& def)
{
    WorldImpl& w = *m_impl;
    if (const std::string error = physics_detail::ValidateBodyDef(def); !error.empty())
    {
        LogError("PhysicsWorld: body refused: " + error);
        return {};
    }
    const std::uint32_t index = w.bodies.Allocate();
    // Index 0 is never a real slot: it stands for none, which is also how a collider without a
    // body is marked.
    if (index == 0)
    {
        LogError("PhysicsWorld: body refused: the world already holds its limit of " +
                 std::to_string(w.bodies.Limit()) + " bodies (capacity set by PhysicsWorldSettings::maxBodies)");
        return {};
    }
    BodySlot& b = *w.bodies.At(index);
    b.def = def;
    // A body holds a handful of colliders: the engine walks them in order faster than it keeps and
    // walks a tree of their boxes.
    b.compound = std::make_unique<btCompoundShape>(false, 4);
    // Stands in while the body has no solid collider, so the compound is never empty.
    // InsertIntoEngine takes it out and RemoveFromEngine puts it back.
    b.placeholder = std::make_unique<btSphereShape>(physics_detail::kPlaceholderRadius);
    b.compound->addChildShape(btTransform::getIdentity(), b.placeholder.get());
    // No motion state is given, so poses are read from and written to the engine body directly.
    // The inertia of (1, 1, 1) is only a start value until RebuildMass runs below.
    btRigidBody::btRigidBodyConstructionInfo info(def.mass, nullptr, b.compound.get(), btVector3(1, 1, 1));
    b.body = std::make_unique<btRigidBody>(info);
    // The kind and slot index let code that receives only an engine object find its slot again.
    // Colliders with an object of their own are tagged the same way.
    b.body->setUserIndex(static_cast<int>(physics_detail::ObjectKind::Body));
    b.body->setUserIndex2(static_cast<int>(index));
    b.body->setSleepingThresholds(w.settings.sleepLinearVelocity, w.settings.sleepAngularVelocity);
    // Comes before SetOriginPose, which multiplies by the frame that belongs to the centre of
    // mass.
    w.RebuildMass(b);
    w.AddBodyToWorld(b);
    // The body entered the world at the identity transform. Placing it afterwards refits its
    // broad-phase box, and the reset makes the previous and current pose equal, so the first
    // frames do not blend from elsewhere.
    w.SetOriginPose(b, {def.position, def.rotation}, true);
    if (!def.isKinematic)
    {
        b.body->setLinearVelocity(ToBullet(def.linearVelocity));
        b.body->setAngularVelocity(ToBullet(def.angularVelocity));
    }
    return w.BodyIdOf(index);
}

// Takes the body apart from the outside in: joints, wheels, colliders, then the engine body and
// the slot. Ids of its joints and wheels die with it, while its own colliders keep their ids.
void PhysicsWorld::DestroyBody(BodyId id)
{
    WorldImpl& w = *m_impl;
    BodySlot* b = Body(w, id);
    if (b == nullptr)
        return;
    // The loop counts on DestroyJoint to take the joint out of this list; the last entry is read
    // afresh each round.
    while (!b->joints.empty())
        DestroyJoint(w.joints.IdOf<JointId>(*w.joints.At(b->joints.back())));
    // Wheels go before colliders because AttachCollider ignores wheel probes and so could not hand
    // one over.
    while (!b->wheels.empty())
        DestroyWheel(w.wheels.IdOf<WheelId>(*w.wheels.At(b->wheels.back())));
    // Its colliders stay in the world, static, where they are now.
    const Pose origin = b->origin;
    while (!b->colliders.empty())
    {
        ColliderSlot& c = *w.colliders.At(b->colliders.back());
        // A body at (10, 0, 0) turned half round about y, with a collider at (0, 0, 1), leaves
        // that collider at (10, 0, -1) in the world.
        const Vector3 position = origin.position + origin.rotation * c.position;
        const Quaternion rotation = origin.rotation * c.rotation;
        // An empty body id makes the collider static. The call also erases it from b->colliders,
        // which is what ends the loop.
        AttachCollider(w.colliders.IdOf<ColliderId>(c), {}, position, rotation);
    }
    // The engine holds a plain pointer to the body, so it has to let go before the slot is
    // released.
    w.world->removeRigidBody(b->body.get());
    w.bodies.Release(id.index);
}

bool PhysicsWorld::IsValid(BodyId id) const
{
    return Body(*m_impl, id) != nullptr;
}

std::uintptr_t PhysicsWorld::UserData(BodyId id) const
{
    const BodySlot* b = Body(*m_impl, id);
    return b != nullptr ? b->def.userData : 0;
}

Pose PhysicsWorld::BodyPose(BodyId id) const
{
    const BodySlot* b = Body(*m_impl, id);
    // The stored origin, not a blend: InterpolatedPose is the one meant for drawing between steps.
    return b != nullptr ? b->origin : Pose{};
}

// Teleports at once, for dynamic and kinematic bodies alike, without blending from the old pose.
// Velocities are left as they are.
void PhysicsWorld::SetBodyPose(BodyId id, Vector3 position, Quaternion rotation)
{
    BodySlot* b = Body(*m_impl, id);
    if (b == nullptr)
        return;
    if (!Finite(position) || !physics_detail::IsUnit(rotation))
    {
        static LogLimiter limiter; // every step may meet it
        if (limiter.Allow())
            LogError("PhysicsWorld: body pose refused: not finite or not a unit rotation" + limiter.Note());
        return;
    }
    // A target left over from MoveKinematic would pull the body away from where it is being put.
    b->hasKinematicTarget = false;
    m_impl->SetOriginPose(*b, {position, rotation.Normalized()}, true);
}

void PhysicsWorld::MoveKinematic(BodyId id, Vector3 position, Quaternion rotation)
{
    BodySlot* b = Body(*m_impl, id);
    if (b == nullptr)
        return;
    if (!Finite(position) || !physics_detail::IsUnit(rotation))
    {
        static LogLimiter limiter; // every step may meet it
        if (limiter.Allow())
            LogError("PhysicsWorld: kinematic move refused: not finite or not a unit rotation" + limiter.Note());
        return;
    }
    // A dynamic body has no kinematic target to follow, so for it the call is a plain teleport
    // like SetBodyPose.
    if (!b->def.isKinematic)
    {
        m_impl->SetOriginPose(*b, {position, rotation.Normalized()}, true);
        return;
    }
    // Only the target is recorded here; the body's pose does not change in this call. A second
    // call before the target is used replaces the first.
    b->hasKinematicTarget = true;
    b->kinematicTarget = {position, rotation.Normalized()};
}

Pose PhysicsWorld::InterpolatedPose(BodyId id, float alpha) const
{
    const BodySlot* b = Body(*m_impl, id);
    if (b == nullptr)
        return {};
    if (b->def.interpolation == RigidbodyInterpolation::None)
        return b->currentPose;
    // Clamped so that a late frame holds the newest pose instead of running past it. With x going
    // from 1 to 3, alpha 0.25 gives 1.5 and alpha 1.4 gives 3.
    const float t = Mathf::Clamp01(alpha);
    return {Vector3::Lerp(b->previousPose.position, b->currentPose.position, t),
            Quaternion::Slerp(b->previousPose.rotation, b->currentPose.rotation, t)};
}

Vector3 PhysicsWorld::LinearVelocity(BodyId id) const
{
    const BodySlot* b = Body(*m_impl, id);
    return b != nullptr ? FromBullet(b->body->getLinearVelocity()) : Vector3{};
}

// Ignored for kinematic bodies and for values that are not finite.
void PhysicsWorld::SetLinearVelocity(BodyId id, Vector3 velocity)
{
    BodySlot* b = Body(*m_impl, id);
    if (!Dynamic(b) || !Finite(velocity))
        return;
    b->body->setLinearVelocity(ToBullet(velocity));
    // Setting zero does not wake the body, so a caller may hold a resting body still each step
    // without keeping it awake.
    if (velocity.SqrMagnitude() > 0.0f)
        b->body->activate(true);
}

Vector3 PhysicsWorld::AngularVelocity(BodyId id) const
{
    const BodySlot* b = Body(*m_impl, id);
    return b != nullptr ? FromBullet(b->body->getAngularVelocity()) : Vector3{};
}

void PhysicsWorld::SetAngularVelocity(BodyId id, Vector3 velocity)
{
    BodySlot* b = Body(*m_impl, id);
    if (!Dynamic(b) || !Finite(velocity))
        return;
    const float limit = b->def.maxAngularVelocity;
    // Shortens the vector and keeps its axis: with a limit of 7, (0, 10, 0) becomes (0, 7, 0).
    b->body->setAngularVelocity(ToBullet(Vector3::ClampMagnitude(velocity, limit)));
    if (velocity.SqrMagnitude() > 0.0f)
        b->body->activate(true);
}

Vector3 PhysicsWorld::PointVelocity(BodyId id, Vector3 worldPoint) const
{
    const BodySlot* b = Body(*m_impl, id);
    if (b == nullptr)
        return {};
    // The engine wants the offset from the centre of mass in world axes, and adds spin cross
    // offset to the linear velocity. A spin of (0, 2, 0) at offset (1, 0, 0) adds (0, 0, -2).
    return FromBullet(
        b->body->getVelocityInLocalPoint(ToBullet(worldPoint) - b->body->getCenterOfMassPosition()));
}

// Force and Acceleration are gathered by the engine and act over the next step; Impulse and
// VelocityChange alter the velocity at once. In either case the expected change in velocity
// decides whether the body wakes.
void PhysicsWorld::AddForce(BodyId id, Vector3 force, ForceMode mode)
{
    BodySlot* b = Body(*m_impl, id);
    if (!Dynamic(b) || !Finite(force))
        return;
    btRigidBody& rb = *b->body;
    const btVector3 f = ToBullet(force);
    // The length of the coming step is not known here, so the last one serves as the estimate for
    // the wake test. It does not scale the force itself.
    const float dt = m_impl->lastStep;
    float change = 0.0f; // velocity change it gives in one step (m/s)
    switch (mode)
    {
    case ForceMode::Force:
        rb.applyCentralForce(f);
        // 10 N on 2 kg over 0.02 s gives 0.1 m/s, well above the wake threshold.
        change = f.length() * rb.getInvMass() * dt;
        break;
    case ForceMode::Acceleration:
        // Multiplying by the mass cancels the engine's division by it, so the mass drops out of
        // the change below as well.
        rb.applyCentralForce(f * b->def.mass);
        change = f.length() * dt;
        break;
    case ForceMode::Impulse:
        rb.applyCentralImpulse(f);
        change = f.length() * rb.getInvMass();
        break;
    case ForceMode::VelocityChange:
        rb.setLinearVelocity(rb.getLinearVelocity() + f);
        change = f.length();
        break;
    }
    WakeIfPushed(rb, change, 0.0f);
}

// The rotational twin of AddForce, with the inertia in the place of the mass.
void PhysicsWorld::AddTorque(BodyId id, Vector3 torque, ForceMode mode)
{
    BodySlot* b = Body(*m_impl, id);
    if (!Dynamic(b) || !Finite(torque))
        return;
    btRigidBody& rb = *b->body;
    const btVector3 t = ToBullet(torque);
    const float dt = m_impl->lastStep;
    float change = 0.0f; // spin change it gives in one step (rad/s)
    switch (mode)
    {
    case ForceMode::Force:
        rb.applyTorque(t);
        change = SpinChange(rb, t) * dt;
        break;
    // The wanted spin change is the same about each axis, so the torque must be scaled by the
    // inertia of that axis. The inertia is held along the engine body's own axes, hence the basis.
    case ForceMode::Acceleration:
        rb.applyTorque(
            physics_detail::FromDiagonal(rb.getWorldTransform().getBasis(), ToBullet(b->inertia), t));
        // The inertia cancels here, so no SpinChange is needed.
        change = t.length() * dt;
        break;
    case ForceMode::Impulse:
        rb.applyTorqueImpulse(t);
        change = SpinChange(rb, t);
        break;
    case ForceMode::VelocityChange:
        rb.setAngularVelocity(rb.getAngularVelocity() + t);
        change = t.length();
        break;
    }
    WakeIfPushed(rb, 0.0f, change);
}

// Pushes at a world point, so the body gains spin as well unless the line of the force runs
// through the centre of mass. Acceleration and VelocityChange scale by the mass only: the linear
// part is then independent of mass, the spin still depends on the inertia.
void PhysicsWorld::AddForceAtPosition(BodyId id, Vector3 force, Vector3 worldPoint, ForceMode mode)
{
    BodySlot* b = Body(*m_impl, id);
    if (!Dynamic(b) || !Finite(force) || !Finite(worldPoint))
        return;
    btRigidBody& rb = *b->body;
    const btVector3 f = ToBullet(force);
    // In world axes and from the centre of mass, not from the body's origin.
    const btVector3 arm = ToBullet(worldPoint) - rb.getCenterOfMassPosition();
    // The push as an impulse over one step (N*s), for the wake test.
    btVector3 impulse = f * m_impl->lastStep;
    switch (mode)
    {
    case ForceMode::Force:
        rb.applyForce(f, arm);
        break;
    case ForceMode::Acceleration:
        rb.applyForce(f * b->def.mass, arm);
        impulse *= b->def.mass;
        break;
    case ForceMode::Impulse:
        rb.applyImpulse(f, arm);
        impulse = f;
        break;
    case ForceMode::VelocityChange:
        rb.applyImpulse(f * b->def.mass, arm);
        impulse = f * b->def.mass;
        break;
    }
    // The spin test costs a matrix product; a push that moves the body along already decides it.
    const float linearChange = impulse.length() * rb.getInvMass();
    // A weak push on a long arm can still matter: 0.4 N on 1000 kg over 0.02 s gives only 8e-6
    // m/s, but at 10 m and an inertia of 500 it gives 1.6e-4 rad/s, which wakes the body.
    WakeIfPushed(rb, linearChange,
                 linearChange > kWakeVelocityChange ? 0.0f : SpinChange(rb, arm.cross(impulse)));
}

float PhysicsWorld::Mass(BodyId id) const
{
    const BodySlot* b = Body(*m_impl, id);
    return b != nullptr ? b->def.mass : 0.0f;
}

void PhysicsWorld::SetMass(BodyId id, float mass)
{
    BodySlot* b = Body(*m_impl, id);
    if (b == nullptr)
        return;
    // Written as a negated comparison so that NaN is refused too; infinity is caught by the second
    // test.
    if (!(mass > 0.0f) || !Mathf::IsFinite(mass))
    {
        LogError("PhysicsWorld: mass refused: must be positive and finite");
        return;
    }
    if (b->def.mass == mass)
        return;
    b->def.mass = mass;
    // Inertia scales with mass, so the engine body needs more than the new mass value.
    m_impl->RebuildMass(*b);
}

Vector3 PhysicsWorld::CenterOfMass(BodyId id) const
{
    const BodySlot* b = Body(*m_impl, id);
    return b != nullptr ? b->centerOfMass : Vector3{};
}

// The centre is given relative to the body's origin, not in world space.
void PhysicsWorld::SetCenterOfMass(BodyId id, Vector3 localCenter)
{
    BodySlot* b = Body(*m_impl, id);
    if (b == nullptr || !Finite(localCenter))
        return;
    b->centerOfMass = localCenter;
    // Marks the centre as the caller's choice. It must be set before the rebuild, just as
    // ResetCenterOfMass clears it before its own.
    b->centerOfMassPinned = true;
    m_impl->RebuildMass(*b);
}

void PhysicsWorld::ResetCenterOfMass(BodyId id)
{
    BodySlot* b = Body(*m_impl, id);
    if (b == nullptr)
        return;
    b->centerOfMassPinned = false;
    m_impl->RebuildMass(*b);
}

Vector3 PhysicsWorld::WorldCenterOfMass(BodyId id) const
{
    const BodySlot* b = Body(*m_impl, id);
    return b != nullptr ? FromBullet(b->body->getCenterOfMassPosition()) : Vector3{};
}

Vector3 PhysicsWorld::InertiaTensor(BodyId id) const
{
    const BodySlot* b = Body(*m_impl, id);
    // These are the values along the principal axes; InertiaTensorRotation says how those axes lie
    // in the body.
    return b != nullptr ? b->inertia : Vector3{};
}

Quaternion PhysicsWorld::InertiaTensorRotation(BodyId id) const
{
    const BodySlot* b = Body(*m_impl, id);
    return b != nullptr ? b->inertiaRotation : Quaternion{};
}

bool PhysicsWorld::IsKinematic(BodyId id) const
{
    const BodySlot* b = Body(*m_impl, id);
    return b != nullptr && b->def.isKinematic;
}

// Switches the body between being driven by the caller and being driven by forces. Velocities are
// cleared only on the way to kinematic.
void PhysicsWorld::SetKinematic(BodyId id, bool kinematic)
{
    WorldImpl& w = *m_impl;
    BodySlot* b = Body(w, id);
    if (b == nullptr || b->def.isKinematic == kinematic)
        return;
    // The engine fixes the collision groups and its list of moving bodies when a body is added, so
    // it has to leave and enter again.
    w.world->removeRigidBody(b->body.get());
    // Written before the two calls below, since AddBodyToWorld reads it from def.
    b->def.isKinematic = kinematic;
    b->hasKinematicTarget = false;
    w.RebuildMass(*b);
    w.AddBodyToWorld(*b);
    const btTransform t = b->body->getWorldTransform();
    // The engine derives a kinematic body's velocity from the difference between this transform
    // and the world transform; making them equal keeps the switch from producing one.
    b->body->setInterpolationWorldTransform(t);
    if (kinematic)
    {
        b->body->setLinearVelocity(btVector3(0, 0, 0));
        b->body->setAngularVelocity(btVector3(0, 0, 0));
    }
}

bool PhysicsWorld::UseGravity(BodyId id) const
{
    const BodySlot* b = Body(*m_impl, id);
    return b != nullptr && b->def.useGravity;
}

void PhysicsWorld::SetUseGravity(BodyId id, bool use)
{
    BodySlot* b = Body(*m_impl, id);
    if (b == nullptr || b->def.useGravity == use)
        return;
    b->def.useGravity = use;
    // The flag governs later changes of the world's gravity, setGravity the value this body has
    // now; both are needed.
    b->body->setFlags(use ? 0 : BT_DISABLE_WORLD_GRAVITY);
    b->body->setGravity(use && !b->def.isKinematic ? ToBullet(m_impl->settings.gravity) : btVector3(0, 0, 0));
    // A sleeping body is not integrated, so without this it would hang in the air when gravity is
    // turned on.
    b->body->activate(true);
}

float PhysicsWorld::Drag(BodyId id) const
{
    const BodySlot* b = Body(*m_impl, id);
    return b != nullptr ? b->def.drag : 0.0f;
}

void PhysicsWorld::SetDrag(BodyId id, float drag)
{
    BodySlot* b = Body(*m_impl, id);
    // NaN fails the comparison and is refused along with negative drag.
    if (b == nullptr || !(drag >= 0.0f) || !Mathf::IsFinite(drag))
        return;
    b->def.drag = drag;
    b->dampingStep = 0.0f;
}

float PhysicsWorld::AngularDrag(BodyId id) const
{
    const BodySlot* b = Body(*m_impl, id);
    return b != nullptr ? b->def.angularDrag : 0.0f;
}

void PhysicsWorld::SetAngularDrag(BodyId id, float drag)
{
    BodySlot* b = Body(*m_impl, id);
    if (b == nullptr || !(drag >= 0.0f) || !Mathf::IsFinite(drag))
        return;
    b->def.angularDrag = drag;
    b->dampingStep = 0.0f;
}

RigidbodyInterpolation PhysicsWorld::Interpolation(BodyId id) const
{
    const BodySlot* b = Body(*m_impl, id);
    return b != nullptr ? b->def.interpolation : RigidbodyInterpolation::None;
}

void PhysicsWorld::SetInterpolation(BodyId id, RigidbodyInterpolation interpolation)
{
    if (BodySlot* b = Body(*m_impl, id))
        b->def.interpolation = interpolation;
}

float PhysicsWorld::MaxAngularVelocity(BodyId id) const
{
    const BodySlot* b = Body(*m_impl, id);
    return b != nullptr ? b->def.maxAngularVelocity : 0.0f;
}

// Stores the limit that SetAngularVelocity clamps to. The current spin is not touched, NaN and
// negative values are ignored, and infinity is accepted.
void PhysicsWorld::SetMaxAngularVelocity(BodyId id, float radiansPerSecond)
{
    BodySlot* b = Body(*m_impl, id);
    if (b != nullptr && radiansPerSecond >= 0.0f)
        b->def.maxAngularVelocity = radiansPerSecond;
}

float PhysicsWorld::MaxDepenetrationVelocity(BodyId id) const
{
    const BodySlot* b = Body(*m_impl, id);
    return b != nullptr ? b->def.maxDepenetrationVelocity : 0.0f;
}

void PhysicsWorld::SetMaxDepenetrationVelocity(BodyId id, float metresPerSecond)
{
    BodySlot* b = Body(*m_impl, id);
    if (b != nullptr && metresPerSecond >= 0.0f)
        b->def.maxDepenetrationVelocity = metresPerSecond;
}

bool PhysicsWorld::IsSleeping(BodyId id) const
{
    const BodySlot* b = Body(*m_impl, id);
    // A kinematic body is held in DISABLE_DEACTIVATION and so never counts as asleep.
    return b != nullptr && b->body->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsWorld::Sleep(BodyId id)
{
    BodySlot* b = Body(*m_impl, id);
    if (!Dynamic(b))
        return;
    // Velocities are cleared first, or the body would carry on with its old motion when something
    // wakes it.
    b->body->setLinearVelocity(btVector3(0, 0, 0));
    b->body->setAngularVelocity(btVector3(0, 0, 0));
    b->body->setActivationState(ISLAND_SLEEPING);
}

void PhysicsWorld::WakeUp(BodyId id)
{
    BodySlot* b = Body(*m_impl, id);
    if (Dynamic(b))
        b->body->activate(true);
}

} // namespace host
