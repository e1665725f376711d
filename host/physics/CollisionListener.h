#pragma once
// CollisionListener: the interface of components that want collision, trigger and joint callbacks.
// A component derives from it as well as from its Component base:
//     class Coin : public host::ComponentOf<Coin>, public host::CollisionListener
//     { void OnTriggerEnter(host::Collider& other) override; };
// The PhysicsScene calls it inside the fixed step, on the main thread, after the engine has stepped
// (never from inside the engine), for every enabled listener on an active object among:
// the object of each collider of a pair and, when that collider belongs to a rigid body on another
// object, the body's object too. A listener whose object is switched off during the dispatch gets no
// further callbacks of that dispatch. The Collision and the colliders are valid only during the call.

#include "host/core/math/Vector3.h"

#include <span>

namespace host
{

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// One contact point as seen from the collider whose listener is called.
struct ContactPoint
{
    Vector3 point;           // world (m)
    Vector3 normal;          // unit; points away from the other collider, towards this one
    float separation = 0.0f; // (m), negative when overlapping
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// A collision seen from one side: everything about the other side.
struct Collision
{
    Collider* collider = nullptr;     // the other collider
    Rigidbody* rigidbody = nullptr;   // its body, or nullptr for a static collider
    GameObject* gameObject = nullptr; // the other collider's object
    Transform* transform = nullptr;   // the other body's transform, else the other collider's
    Collider* thisCollider = nullptr;
    Vector3 relativeVelocity;               // the other's velocity minus this one's, before the step (m/s)
    Vector3 impulse;                        // total impulse the contact applied to this side (N*s)
    std::span<const ContactPoint> contacts; // empty for exits

    int ContactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts[static_cast<std::size_t>(index)]; }
};

class CollisionListener
{
public:
    virtual ~CollisionListener() = default;
    virtual void OnCollisionEnter(const Collision& collision) {}
    virtual void OnCollisionStay(const Collision& collision) {}
    virtual void OnCollisionExit(const Collision& collision) {}
    // other is the collider that entered or left (its own object's layer can be read; its Root() is the car).
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
    // A joint on this object broke under breakForce (N); the joint component is destroyed after this.
    virtual void OnJointBreak(float breakForce) {}
};

} // namespace host
