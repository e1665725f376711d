#pragma once
// Physics ids: small generational ids of the objects a PhysicsWorld owns (bodies, colliders, wheel
// colliders, joints). An id is a slot index plus the generation the slot had when the object was made;
// index 0 is the null id, and an id whose object has been destroyed is stale: every query on it reads
// empty (zero, false, null) and every write is ignored. Plain values, cheap to copy and compare.

#include <cstdint>

namespace host
{

template <class Tag> struct PhysicsId
{
    std::uint32_t index = 0; // slot of the object; 0 is the null id
    std::uint32_t generation = 0;

    constexpr bool IsNull() const { return index == 0; }
    explicit constexpr operator bool() const { return index != 0; }
    constexpr bool operator==(const PhysicsId&) const = default;
    // A total order, so ids can key sorted arrays.
    constexpr bool operator<(const PhysicsId& o) const
    {
        return index != o.index ? index < o.index : generation < o.generation;
    }
};

struct BodyIdTag;
struct ColliderIdTag;
struct WheelIdTag;
struct JointIdTag;

using BodyId = PhysicsId<BodyIdTag>;
using ColliderId = PhysicsId<ColliderIdTag>;
using WheelId = PhysicsId<WheelIdTag>;
using JointId = PhysicsId<JointIdTag>;

} // namespace host
