#pragma once
// How the component layer marks the user data of the server objects it makes: the component's address
// with a tag in the low bits (components are at least 8-byte aligned), so user data set by anyone else
// is never taken for a component. Also the signature of a transform chain. Internal to host/physics.

#include "host/core/GameObject.h"

#include <cstdint>

namespace host
{
class Collider;
class Joint;
class Rigidbody;
} // namespace host

namespace host::physics_detail
{

inline constexpr std::uintptr_t kTagMask = 7;
inline constexpr std::uintptr_t kColliderTag = 1;
inline constexpr std::uintptr_t kBodyTag = 2;
inline constexpr std::uintptr_t kJointTag = 3;

inline std::uintptr_t Tag(const Collider* c)
{
    return reinterpret_cast<std::uintptr_t>(c) | kColliderTag;
}
inline std::uintptr_t Tag(const Rigidbody* b)
{
    return reinterpret_cast<std::uintptr_t>(b) | kBodyTag;
}
inline std::uintptr_t Tag(const Joint* j)
{
    return reinterpret_cast<std::uintptr_t>(j) | kJointTag;
}

inline Collider* UntagCollider(std::uintptr_t data)
{
    return (data & kTagMask) == kColliderTag ? reinterpret_cast<Collider*>(data & ~kTagMask) : nullptr;
}
inline Rigidbody* UntagBody(std::uintptr_t data)
{
    return (data & kTagMask) == kBodyTag ? reinterpret_cast<Rigidbody*>(data & ~kTagMask) : nullptr;
}
inline Joint* UntagJoint(std::uintptr_t data)
{
    return (data & kTagMask) == kJointTag ? reinterpret_cast<Joint*>(data & ~kTagMask) : nullptr;
}

// Changes whenever a transform from object up to (not including) stop is written, or the chain of
// parents changes: each object's write count and identity, and where the walk ended.
inline std::uint64_t ChainSignature(const GameObject& object, const GameObject* stop)
{
    constexpr std::uint64_t kPrime = 1099511628211ull;
    std::uint64_t h = 14695981039346656037ull;
    const GameObject* o = &object;
    for (; o != nullptr && o != stop; o = o->Parent())
    {
        h = (h ^ o->GetTransform().ChangeCount()) * kPrime;
        h = (h ^ reinterpret_cast<std::uintptr_t>(o)) * kPrime;
    }
    h = (h ^ reinterpret_cast<std::uintptr_t>(o)) * kPrime;
    return h == 0 ? 1 : h; // 0 means "never synced"
}

// Changes only when the chain of objects from object up to stop changes (not when a transform is
// written): while it holds, the body above a collider is still the one it was attached to (bodies
// coming and going reattach the colliders below them themselves).
inline std::uint64_t ChainIdentity(const GameObject& object, const GameObject* stop)
{
    constexpr std::uint64_t kPrime = 1099511628211ull;
    std::uint64_t h = 14695981039346656037ull;
    const GameObject* o = &object;
    for (; o != nullptr && o != stop; o = o->Parent())
        h = (h ^ reinterpret_cast<std::uintptr_t>(o)) * kPrime;
    h = (h ^ reinterpret_cast<std::uintptr_t>(o)) * kPrime;
    return h;
}

} // namespace host::physics_detail
