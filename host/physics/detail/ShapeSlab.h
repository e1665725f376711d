#pragma once
// Where the engine shapes of colliders live. Boxes, spheres and capsules (the shapes of a car's
// colliders) are packed kStride bytes apart in large blocks, in the order they are made, so that the
// children of one body's compound, which a step reads one after another, share cache lines instead
// of each taking a block of its own among the engine's other small objects. A freed place is kept
// for the next primitive. Other shapes (hulls, triangle meshes) come from the engine's allocator.
// Blocks are never given back while the program runs. Under the address sanitizer every shape comes
// from the engine's allocator, so that a use after free is still caught. Any thread (one lock).
// Internal to host/physics.

#include <btBulletCollisionCommon.h>

#include <memory>
#include <new>
#include <utility>

namespace host::physics_detail
{

// Destroys a shape made by MakeShape, wherever it lives.
struct ShapeDelete
{
    void operator()(btCollisionShape* shape) const noexcept;
};
using ShapePtr = std::unique_ptr<btCollisionShape, ShapeDelete>;

namespace shape_slab
{
inline constexpr std::size_t kStride = 80; // bytes: the largest primitive shape
inline constexpr std::size_t kAlign = 16;
void* Take();                         // a place of kStride bytes, or nullptr to use the general heap
bool Owns(const void* memory) noexcept; // whether memory is a place of the slab
void Give(void* place) noexcept;      // a place Take handed out, its object destroyed
} // namespace shape_slab

// A shape of type T made from args: from the slab when it fits, else from the engine's allocator.
template <class T, class... Args> ShapePtr MakeShape(Args&&... args)
{
    if constexpr (sizeof(T) <= shape_slab::kStride && alignof(T) <= shape_slab::kAlign)
        if (void* place = shape_slab::Take())
            return ShapePtr(::new (place) T(std::forward<Args>(args)...));
    return ShapePtr(new T(std::forward<Args>(args)...));
}

} // namespace host::physics_detail
