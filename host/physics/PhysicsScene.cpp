// PhysicsScene: construction, registration of the physics components and the fixed step.

#include "host/physics/PhysicsScene.h"

#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/core/World.h"
#include "host/physics/Collider.h"
#include "host/physics/CollisionListener.h"
#include "host/physics/Joint.h"
#include "host/physics/Rigidbody.h"
#include "host/physics/WheelCollider.h"
#include "host/physics/detail/ComponentTags.h"
#include "host/physics/detail/ListenerCache.h"

#include <algorithm>

namespace host
{

namespace
{
// Scratch sizes of the component-level queries (hits kept per RaycastAll / OverlapSphere).
constexpr std::size_t kQueryScratch = 512;

} // namespace

template <class T> void PhysicsScene::RemoveAt(std::vector<T*>& list, std::size_t slot)
{
    if (slot >= list.size())
        return;
    list[slot] = list.back();
    list[slot]->m_slot = slot;
    list.pop_back();
}

PhysicsScene::PhysicsScene(World& world, const PhysicsWorldSettings& settings)
    : m_world(world), m_physics(settings)
{
    m_physics.SetLayerResolver(this);
    m_contactScratch.reserve(settings.maxContactPoints);
    m_listeners = std::make_unique<physics_detail::ListenerCache>();
    m_hitScratch.resize(kQueryScratch);
    m_overlapScratch.resize(kQueryScratch);
    // Lists sized for a level; a bigger scene grows them as its objects are made, never in a step.
    m_colliders.reserve(std::min<std::uint32_t>(settings.maxColliders, 8192));
    m_colliderSync.reserve(m_colliders.capacity());
    m_bodies.reserve(std::min<std::uint32_t>(settings.maxBodies, 1024));
    m_joints.reserve(std::min<std::uint32_t>(settings.maxJoints, 256));
    m_wheelsWithoutBody.reserve(std::min<std::uint32_t>(settings.maxWheels, 256));
    m_drawn.reserve(std::min<std::uint32_t>(settings.maxBodies, 1024));
    m_written.reserve(World::kWrittenCapacity);
    m_toCheck.reserve(m_colliders.capacity());
    m_world.AddSystem(this);
}

PhysicsScene::~PhysicsScene()
{
    m_world.RemoveSystem(this);
    RestoreSimulatedPoses(); // taken down between FrameEnd and FrameBegin: leave the simulated poses
    // The components outlive the scene here: they forget it and become inert.
    for (Collider* c : m_colliders)
    {
        c->m_scene = nullptr;
        c->m_id = {};
        c->m_body = nullptr;
        if (auto* wheel = dynamic_cast<WheelCollider*>(c))
        {
            wheel->m_wheel = {};
            wheel->m_awaitingBodyCheck = false;
        }
    }
    for (Rigidbody* b : m_bodies)
    {
        b->m_scene = nullptr;
        b->m_id = {};
    }
    for (Joint* j : m_joints)
    {
        j->m_scene = nullptr;
        j->m_id = {};
    }
}

int PhysicsScene::LayerOf(std::uintptr_t userData) const
{
    const Collider* collider = physics_detail::UntagCollider(userData);
    return collider != nullptr ? collider->GetGameObject().Layer() : -1;
}

Collider* PhysicsScene::ColliderOf(ColliderId id) const
{
    return physics_detail::UntagCollider(m_physics.UserData(id));
}

Rigidbody* PhysicsScene::RigidbodyOf(BodyId id) const
{
    return physics_detail::UntagBody(m_physics.UserData(id));
}

float PhysicsScene::InterpolationFactor() const
{
    const Time& t = m_world.GetTime();
    if (t.inFixedStep || !(t.fixedDeltaTime > 0.0f))
        return 1.0f;
    return Mathf::Clamp01((t.time - t.fixedTime) / t.fixedDeltaTime);
}

void PhysicsScene::Register(Collider& collider)
{
    if (collider.m_scene != nullptr)
        return;
    collider.m_scene = this;
    collider.m_slot = m_colliders.size();
    collider.m_layer = collider.GetGameObject().Layer();
    m_colliders.push_back(&collider);
    m_colliderSync.push_back({});
    m_colliderSync.back().live = true; // registered from its OnEnable
    if (auto* wheel = dynamic_cast<WheelCollider*>(&collider))
        AttachWheel(*wheel);
    else
        Attach(collider);
}

void PhysicsScene::Unregister(Collider& collider)
{
    if (collider.m_scene != this)
        return;
    if (auto* wheel = dynamic_cast<WheelCollider*>(&collider))
    {
        m_physics.DestroyWheel(wheel->m_wheel);
        wheel->m_wheel = {};
        if (wheel->m_awaitingBodyCheck)
        {
            std::erase(m_wheelsWithoutBody, wheel);
            wheel->m_awaitingBodyCheck = false;
        }
    }
    else
    {
        m_physics.DestroyCollider(collider.m_id);
    }
    m_colliderSync[collider.m_slot] = m_colliderSync.back();
    m_colliderSync.pop_back();
    RemoveAt(m_colliders, collider.m_slot);
    collider.m_scene = nullptr;
    collider.m_id = {};
    collider.m_body = nullptr;
}

void PhysicsScene::ColliderChanged(Collider& collider)
{
    if (auto* wheel = dynamic_cast<WheelCollider*>(&collider))
        WheelChanged(*wheel);
    else
        Attach(collider);
}

void PhysicsScene::ColliderEnabled(Collider& collider, bool enabled)
{
    m_colliderSync[collider.m_slot].live = enabled;
    if (auto* wheel = dynamic_cast<WheelCollider*>(&collider))
    {
        WheelChanged(*wheel);
        return;
    }
    if (!m_physics.IsValid(collider.m_id))
    {
        if (enabled)
            Attach(collider);
        return;
    }
    m_physics.SetColliderEnabled(collider.m_id, enabled);
    if (enabled)
        SyncCollider(collider); // it may have moved or changed layer while switched off
}

void PhysicsScene::Register(Rigidbody& body)
{
    if (body.m_scene != nullptr)
        return;
    GameObject& object = body.GetGameObject();
    BodyDef def = body.m_def;
    def.position = object.GetTransform().Position();
    def.rotation = object.GetTransform().Rotation();
    def.userData = physics_detail::Tag(&body);
    body.m_id = m_physics.CreateBody(def);
    if (!body.m_id)
        return;
    body.m_scene = this;
    body.m_slot = m_bodies.size();
    body.m_hasMove = false;
    body.m_showsDrawnPose = false;
    m_bodies.push_back(&body);
    body.m_signature = physics_detail::ChainSignature(object, nullptr);
    // Colliders below now belong to this body (up to the next body further down).
    ReattachBelow(object, nullptr);
    if (body.m_comPinned)
        m_physics.SetCenterOfMass(body.m_id, body.m_centerOfMass);
    for (Joint* joint : m_joints)
        if (!m_physics.IsValid(joint->m_id))
            TryCreateJoint(*joint);
}

void PhysicsScene::Unregister(Rigidbody& body)
{
    if (body.m_scene != this)
        return;
    // Keep what the body was doing, for a later return to physics.
    body.m_def.linearVelocity = m_physics.LinearVelocity(body.m_id);
    body.m_def.angularVelocity = m_physics.AngularVelocity(body.m_id);
    m_physics.DestroyBody(body.m_id); // its colliders stay, static, where they are; joints and wheels go
    RemoveAt(m_bodies, body.m_slot);
    body.m_scene = nullptr;
    body.m_id = {};
    body.m_showsDrawnPose = false;
    ReattachBelow(body.GetGameObject(), &body);
}

void PhysicsScene::Register(Joint& joint)
{
    if (joint.m_scene != nullptr)
        return;
    joint.m_scene = this;
    joint.m_slot = m_joints.size();
    m_joints.push_back(&joint);
    TryCreateJoint(joint);
}

void PhysicsScene::Unregister(Joint& joint)
{
    if (joint.m_scene != this)
        return;
    m_physics.DestroyJoint(joint.m_id);
    RemoveAt(m_joints, joint.m_slot);
    joint.m_scene = nullptr;
    joint.m_id = {};
}

void PhysicsScene::JointChanged(Joint& joint)
{
    TryCreateJoint(joint);
}

void PhysicsScene::SyncTransforms()
{
    if (!m_wheelsWithoutBody.empty())
        WarnAboutWheelsWithoutBody();
    for (Joint* joint : m_joints)
        if (!m_physics.IsValid(joint->m_id) && joint->IsActiveAndEnabled())
            TryCreateJoint(*joint);
    for (std::size_t i = 0; i < m_bodies.size(); ++i)
        SyncBody(*m_bodies[i]);
    if (m_colliders.empty())
        return; // the world's written objects are for the scene that has the colliders
    // Only objects written since the last sync can have moved a collider or changed its layer. Those
    // below them are checked in the order of the list of colliders, as a walk over all of them would;
    // when more were written than the world lists, or they hold more colliders than there is room
    // for, every collider is checked.
    m_toCheck.clear();
    bool complete = m_world.TakeWrittenObjects(m_written);
    for (std::size_t i = 0; complete && i < m_written.size(); ++i)
        complete = CollectCollidersFrom(*m_written[i]);
    if (!complete)
    {
        for (std::size_t i = 0; i < m_colliders.size(); ++i)
            CheckCollider(i);
        return;
    }
    std::sort(m_toCheck.begin(), m_toCheck.end());
    m_toCheck.erase(std::unique(m_toCheck.begin(), m_toCheck.end()), m_toCheck.end());
    for (const std::uint32_t slot : m_toCheck)
        CheckCollider(slot);
}

void PhysicsScene::FixedStep(World& world, float dt)
{
    (void)world;
    RestoreSimulatedPoses(); // only when driven without the frame's FrameBegin (tests, tools)
    SyncTransforms();
    m_physics.Step(dt);
    WriteBack();
    Dispatch();
}

} // namespace host
