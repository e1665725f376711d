// PhysicsScene: calling the collision, trigger and joint-break callbacks after the step.
//
// The events of the step are read from the PhysicsWorld's arrays, which stay put during the dispatch
// (nothing steps until it is over). Callbacks may switch objects off, add or destroy components and
// cast rays; each listener is checked for being active right before its call. Which component
// types listen is noted once per type (detail/ListenerCache.h); a side whose objects have no listener
// switched on gets nothing built for it.

#include "host/core/GameObject.h"
#include "host/core/World.h"
#include "host/physics/Collider.h"
#include "host/physics/CollisionListener.h"
#include "host/physics/Joint.h"
#include "host/physics/PhysicsScene.h"
#include "host/physics/Rigidbody.h"
#include "host/physics/detail/ComponentTags.h"
#include "host/physics/detail/ListenerCache.h"

namespace host
{

namespace
{
enum CollisionCall
{
    kEnter = 0,
    kStay = 1,
    kExit = 2,
};
} // namespace

template <class Call> void PhysicsScene::ForEachListener(Collider& collider, Call&& call)
{
    GameObject& own = collider.GetGameObject();
    m_listeners->ForEach(own, call);
    // A collider on a child of its body also tells the body's object.
    if (Rigidbody* body = collider.AttachedRigidbody(); body != nullptr && &body->GetGameObject() != &own)
        m_listeners->ForEach(body->GetGameObject(), call);
}

void PhysicsScene::DispatchCollision(int type, Collider& self, Collider& other, const ContactEvent& event,
                                     bool selfIsA)
{
    // The collision is put together when the first listener is found: a side nobody listens to
    // costs one look at its components.
    Collision collision;
    bool built = false;
    auto build = [&]
    {
        const float sign = selfIsA ? 1.0f : -1.0f; // event values are seen from A
        m_contactScratch.clear();
        const std::span<const ContactPointData> points = m_physics.ContactPoints();
        for (std::uint32_t i = 0;
             i < event.pointCount && m_contactScratch.size() < m_contactScratch.capacity(); ++i)
        {
            const ContactPointData& p = points[event.firstPoint + i];
            m_contactScratch.push_back({p.point, p.normal * sign, p.separation, &self, &other});
        }
        collision.collider = &other;
        collision.rigidbody = other.AttachedRigidbody();
        collision.gameObject = &other.GetGameObject();
        collision.transform =
            collision.rigidbody != nullptr ? &collision.rigidbody->GetTransform() : &other.GetTransform();
        collision.thisCollider = &self;
        collision.relativeVelocity = event.relativeVelocity * sign;
        collision.impulse = event.impulse * sign;
        collision.contacts = m_contactScratch;
        built = true;
    };
    ForEachListener(self,
                    [&](CollisionListener& listener)
                    {
                        if (!built)
                            build();
                        if (type == kEnter)
                            listener.OnCollisionEnter(collision);
                        else if (type == kStay)
                            listener.OnCollisionStay(collision);
                        else
                            listener.OnCollisionExit(collision);
                    });
}

void PhysicsScene::Dispatch()
{
    for (const ContactEvent& event : m_physics.ContactEvents())
    {
        Collider* a = ColliderOf(event.colliderA);
        Collider* b = ColliderOf(event.colliderB);
        if (a == nullptr || b == nullptr)
            continue; // one side is gone, or is not a component
        const int type = event.type == ContactEventType::Begin  ? kEnter
                         : event.type == ContactEventType::Stay ? kStay
                                                                : kExit;
        DispatchCollision(type, *a, *b, event, true);
        DispatchCollision(type, *b, *a, event, false);
    }
    for (const TriggerEvent& event : m_physics.TriggerEvents())
    {
        Collider* trigger = ColliderOf(event.trigger);
        Collider* other = ColliderOf(event.other);
        if (trigger == nullptr || other == nullptr)
            continue;
        const bool enter = event.type == TriggerEventType::Enter;
        ForEachListener(*trigger, [&](CollisionListener& listener)
                        { enter ? listener.OnTriggerEnter(*other) : listener.OnTriggerExit(*other); });
        ForEachListener(*other, [&](CollisionListener& listener)
                        { enter ? listener.OnTriggerEnter(*trigger) : listener.OnTriggerExit(*trigger); });
    }
    for (const JointBreakEvent& event : m_physics.JointBreakEvents())
    {
        Joint* joint = physics_detail::UntagJoint(m_physics.JointSettings(event.joint).userData);
        if (joint == nullptr || joint->m_scene != this)
            continue;
        auto call = [&](CollisionListener& listener) { listener.OnJointBreak(event.breakForce); };
        m_listeners->ForEach(joint->GetGameObject(), call);
        m_world.Destroy(joint); // a broken joint is gone, as in the usual engines
    }
}

} // namespace host
