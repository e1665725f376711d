// PhysicsScene: keeping physics and the object tree in step: which body a collider belongs to, where
// colliders and wheels sit on it, outside transform writes, kinematic moves, layers, and writing the
// simulated poses back.

#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/core/LogLimiter.h"
#include "host/core/Transform.h"
#include "host/physics/Collider.h"
#include "host/physics/Joint.h"
#include "host/physics/PhysicsScene.h"
#include "host/physics/Rigidbody.h"
#include "host/physics/WheelCollider.h"
#include "host/physics/detail/ComponentTags.h"

#include <vector>

namespace host
{

namespace
{
// The pose of a point and frame of `object` relative to the body's origin (or world without a body).
Pose RelativeTo(const Rigidbody* body, const Transform& transform, Vector3 localPoint)
{
    const Vector3 position = transform.TransformPoint(localPoint);
    const Quaternion rotation = transform.Rotation();
    if (body == nullptr)
        return {position, rotation};
    const Transform& frame = body->GetTransform();
    const Quaternion inverse = Quaternion::Inverse(frame.Rotation());
    return {inverse * (position - frame.Position()), (inverse * rotation).Normalized()};
}

const GameObject* StopOf(const Rigidbody* body)
{
    return body != nullptr ? &body->GetGameObject() : nullptr;
}
} // namespace

Rigidbody* PhysicsScene::BodyAbove(const GameObject& object, const Rigidbody* excluded) const
{
    for (const GameObject* o = &object; o != nullptr; o = o->Parent())
        if (Rigidbody* body = o->GetComponent<Rigidbody>();
            body != nullptr && body != excluded && body->m_scene == this)
            return body;
    return nullptr;
}

void PhysicsScene::Attach(Collider& c)
{
    GameObject& object = c.GetGameObject();
    Rigidbody* body = BodyAbove(object, nullptr);
    c.m_body = body;
    c.m_layer = object.Layer();
    const Vector3 scale = object.GetTransform().LossyScale();
    c.m_scale = scale;
    c.m_signature = physics_detail::ChainSignature(object, StopOf(body));
    c.m_chain = physics_detail::ChainIdentity(object, StopOf(body));
    ColliderShapeDesc shape;
    if (!c.Shape(scale, shape))
    {
        m_physics.DestroyCollider(c.m_id); // nothing to collide with (a mesh collider without mesh)
        c.m_id = {};
        Remember(c);
        return;
    }
    const Pose pose = RelativeTo(body, object.GetTransform(), c.LocalCenter());
    const BodyId bodyId = body != nullptr ? body->m_id : BodyId{};
    if (!m_physics.IsValid(c.m_id))
    {
        ColliderDef def;
        def.shape = shape;
        def.body = bodyId;
        def.position = pose.position;
        def.rotation = pose.rotation;
        def.isTrigger = c.m_isTrigger;
        def.carriesMass = c.m_carriesMass;
        def.enabled = c.IsActiveAndEnabled();
        def.layer = c.m_layer;
        def.material = c.m_material;
        def.userData = physics_detail::Tag(&c);
        c.m_id = m_physics.CreateCollider(def);
        Remember(c);
        return;
    }
    m_physics.AttachCollider(c.m_id, bodyId, pose.position, pose.rotation);
    m_physics.SetTrigger(c.m_id, c.m_isTrigger);
    m_physics.SetColliderCarriesMass(c.m_id, c.m_carriesMass);
    m_physics.SetColliderMaterial(c.m_id, c.m_material);
    m_physics.SetColliderLayer(c.m_id, c.m_layer);
    if (!m_physics.SetColliderShape(c.m_id, shape))
    {
        static LogLimiter limiter; // every step may meet it
        if (limiter.Allow())
            LogError(c.Describe() + ": its shape could not be built" + limiter.Note());
    }
    Remember(c);
}

void PhysicsScene::Remember(const Collider& c)
{
    ColliderSync& s = m_colliderSync[c.m_slot];
    s.object = &c.GetGameObject();
    s.stop = StopOf(c.m_body);
    s.signature = c.m_signature;
    s.layer = c.m_layer;
    // What the step's check compares changes only through a write to one of these objects: the
    // collider's own (its layer) and those up to its body (the chain).
    GameObject& object = c.GetGameObject();
    object.WatchWrites();
    for (GameObject* o = &object == s.stop ? nullptr : object.Parent(); o != nullptr && o != s.stop; o = o->Parent())
        o->WatchWrites();
}

void PhysicsScene::CheckCollider(std::size_t slot)
{
    // Switched on, its layer and chain as they were: nothing to push in.
    const ColliderSync& s = m_colliderSync[slot];
    if (!s.live || !s.object->ActiveInHierarchy())
        return;
    if (s.object->Layer() == s.layer && physics_detail::ChainSignature(*s.object, s.stop) == s.signature)
        return;
    SyncCollider(*m_colliders[slot]);
}

bool PhysicsScene::CollectCollidersFrom(const GameObject& object)
{
    // A collider whose chain holds this object hangs below it through watched objects only.
    if (!object.WritesWatched())
        return true;
    for (const auto& component : object.Components())
        if (auto* c = dynamic_cast<Collider*>(component.get()); c != nullptr && c->m_scene == this)
        {
            if (m_toCheck.size() == m_toCheck.capacity())
                return false;
            m_toCheck.push_back(static_cast<std::uint32_t>(c->m_slot));
        }
    for (const GameObject* child : object.Children())
        if (!CollectCollidersFrom(*child))
            return false;
    return true;
}

void PhysicsScene::PlaceCollider(Collider& c)
{
    const Pose pose = RelativeTo(c.m_body, c.GetTransform(), c.LocalCenter());
    m_physics.SetColliderPose(c.m_id, pose.position, pose.rotation);
}

void PhysicsScene::AttachWheel(WheelCollider& wheel)
{
    GameObject& object = wheel.GetGameObject();
    Rigidbody* body = BodyAbove(object, nullptr);
    if (m_physics.IsValid(wheel.m_wheel) && body == wheel.m_body)
    {
        PlaceWheel(wheel);
        return;
    }
    m_physics.DestroyWheel(wheel.m_wheel);
    wheel.m_wheel = {};
    wheel.m_id = {};
    wheel.m_body = body;
    wheel.m_layer = object.Layer();
    wheel.m_signature = physics_detail::ChainSignature(object, StopOf(body));
    if (body == nullptr)
    {
        // Judged at the next sync, not now: the body may be leaving with the whole car.
        if (!wheel.m_warnedNoBody && !wheel.m_awaitingBodyCheck)
        {
            wheel.m_awaitingBodyCheck = true;
            m_wheelsWithoutBody.push_back(&wheel);
        }
        Remember(wheel);
        return;
    }
    WheelColliderDef def = wheel.m_def;
    const Pose frame = RelativeTo(body, object.GetTransform(), wheel.m_center);
    def.body = body->m_id;
    def.position = frame.position;
    def.rotation = frame.rotation;
    def.enabled = wheel.IsActiveAndEnabled();
    def.layer = wheel.m_layer;
    def.userData = physics_detail::Tag(static_cast<Collider*>(&wheel));
    wheel.m_wheel = m_physics.CreateWheel(def);
    wheel.m_id = m_physics.WheelProbeCollider(wheel.m_wheel);
    Remember(wheel);
}

void PhysicsScene::PlaceWheel(WheelCollider& wheel)
{
    WheelChanged(wheel);
}

void PhysicsScene::WheelChanged(WheelCollider& wheel)
{
    if (!m_physics.IsValid(wheel.m_wheel) || wheel.m_body == nullptr)
    {
        AttachWheel(wheel);
        return;
    }
    WheelColliderDef def = wheel.m_def;
    const Pose frame = RelativeTo(wheel.m_body, wheel.GetTransform(), wheel.m_center);
    def.body = wheel.m_body->m_id;
    def.position = frame.position;
    def.rotation = frame.rotation;
    def.enabled = wheel.IsActiveAndEnabled();
    def.layer = wheel.GetGameObject().Layer();
    def.userData = physics_detail::Tag(static_cast<Collider*>(&wheel));
    wheel.m_layer = def.layer;
    if (!m_physics.SetWheelSettings(wheel.m_wheel, def))
    {
        static LogLimiter limiter; // every step may meet it
        if (limiter.Allow())
            LogError(wheel.Describe() + ": wheel settings refused" + limiter.Note());
    }
    Remember(wheel);
}

void PhysicsScene::ReattachBelow(GameObject& root, Rigidbody* leaving)
{
    // Every collider in the subtree whose nearest body may have changed; inactive ones too, so they
    // are right when they come back.
    std::vector<Collider*> colliders;
    root.GetComponentsInChildren(colliders, true);
    for (Collider* c : colliders)
    {
        if (c->m_scene != this)
            continue;
        if (leaving != nullptr && c->m_body != leaving)
            continue; // it belongs to another body further down
        if (auto* wheel = dynamic_cast<WheelCollider*>(c))
        {
            if (leaving != nullptr)
                wheel->m_wheel = {}; // destroyed with the body
            AttachWheel(*wheel);
        }
        else
        {
            Attach(*c);
        }
    }
}

void PhysicsScene::WarnAboutWheelsWithoutBody()
{
    for (WheelCollider* wheel : m_wheelsWithoutBody)
    {
        wheel->m_awaitingBodyCheck = false;
        if (wheel->m_scene == this && wheel->m_body == nullptr && wheel->IsActiveAndEnabled())
        {
            LogWarning(wheel->Describe() + ": a wheel collider needs a Rigidbody on its object or above it");
            wheel->m_warnedNoBody = true;
        }
    }
    m_wheelsWithoutBody.clear();
}

void PhysicsScene::SyncBody(Rigidbody& body)
{
    GameObject& object = body.GetGameObject();
    const std::uint64_t signature = physics_detail::ChainSignature(object, nullptr);
    if (signature != body.m_signature)
    {
        // Written from outside since the last step: teleport (ResetVehicle2 relies on it).
        const Transform& t = object.GetTransform();
        m_physics.SetBodyPose(body.m_id, t.Position(), t.Rotation().Normalized());
        body.m_signature = signature;
    }
    if (body.m_hasMove)
    {
        m_physics.MoveKinematic(body.m_id, body.m_move.position, body.m_move.rotation);
        body.m_hasMove = false;
    }
}

void PhysicsScene::SyncCollider(Collider& c)
{
    GameObject& object = c.GetGameObject();
    const int layer = object.Layer();
    const std::uint64_t signature = physics_detail::ChainSignature(object, StopOf(c.m_body));
    if (signature != c.m_signature)
    {
        auto* wheel = dynamic_cast<WheelCollider*>(&c);
        const Vector3 scale = object.GetTransform().LossyScale();
        // Only a change of the chain of objects can put another body above the collider: a moved
        // collider on an unchanged chain keeps its body without a search up the tree.
        Rigidbody* body = wheel == nullptr && physics_detail::ChainIdentity(object, StopOf(c.m_body)) == c.m_chain
                              ? c.m_body
                              : BodyAbove(object, nullptr);
        if (wheel != nullptr)
        {
            if (body != c.m_body)
                AttachWheel(*wheel);
            else
                WheelChanged(*wheel);
            wheel->m_signature = physics_detail::ChainSignature(object, StopOf(wheel->m_body));
            Remember(c);
            return;
        }
        if (body != c.m_body || !(scale == c.m_scale) || !m_physics.IsValid(c.m_id))
        {
            Attach(c);
            return;
        }
        PlaceCollider(c);
        c.m_signature = signature;
    }
    if (layer != c.m_layer)
    {
        c.m_layer = layer;
        if (auto* wheel = dynamic_cast<WheelCollider*>(&c))
            WheelChanged(*wheel);
        else
            m_physics.SetColliderLayer(c.m_id, layer);
    }
    Remember(c);
}

void PhysicsScene::SyncBodyTransform(Rigidbody& body)
{
    if (body.m_scene != this)
        return;
    const Pose pose = m_physics.BodyPose(body.m_id);
    body.GetTransform().SetWorldPoseSilently(pose.position, pose.rotation);
    body.m_signature = physics_detail::ChainSignature(body.GetGameObject(), nullptr);
    body.m_showsDrawnPose = false; // a teleport after FrameEnd: the pose from before it is stale
}

void PhysicsScene::WriteBack()
{
    for (Rigidbody* body : m_bodies)
    {
        if (m_physics.IsSleeping(body->m_id))
            continue; // a sleeping body has not moved
        SyncBodyTransform(*body);
    }
}

void PhysicsScene::TryCreateJoint(Joint& joint)
{
    if (!joint.IsActiveAndEnabled())
        return;
    Rigidbody* own = joint.GetGameObject().GetComponent<Rigidbody>();
    Rigidbody* connected = joint.m_connected.Get();
    const bool ownReady = own != nullptr && own->m_scene == this;
    const bool connectedReady = connected == nullptr || connected->m_scene == this;
    if (!ownReady || !connectedReady || own == connected)
    {
        m_physics.DestroyJoint(joint.m_id); // waits until both bodies are in physics
        joint.m_id = {};
        return;
    }
    JointDef def = joint.m_def;
    def.body = own->m_id;
    def.connectedBody = connected != nullptr ? connected->m_id : BodyId{};
    def.userData = physics_detail::Tag(&joint);
    if (m_physics.IsValid(joint.m_id))
    {
        if (!m_physics.SetJointSettings(joint.m_id, def))
        {
            static LogLimiter limiter; // every step may meet it
            if (limiter.Allow())
                LogError(joint.Describe() + ": joint settings refused" + limiter.Note());
        }
        return;
    }
    joint.m_id = m_physics.CreateJoint(def);
}

} // namespace host
