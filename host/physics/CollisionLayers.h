#pragma once
// CollisionLayers: the 32 collision layers, layer masks and the layer collision matrix.
// A collider is on exactly one layer (its object's layer). Two colliders touch only when the matrix
// lets their layers collide; queries take a mask of the layers they see. Layer 2 is the
// ignore-ray-cast layer: the default query mask leaves it out, so moving an object there hides it
// from ray, sphere and capsule casts that use the default mask. Value type; main thread only.

#include <array>
#include <cstdint>

namespace host
{

using LayerMask = std::uint32_t;

inline constexpr int kLayerCount = 32;
inline constexpr int kDefaultLayer = 0;
inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
// Every layer except the ignore-ray-cast layer: what a query sees unless told otherwise.
inline constexpr LayerMask kDefaultRaycastLayers = ~(LayerMask{1} << kIgnoreRaycastLayer);

constexpr LayerMask LayerBit(int layer)
{
    return layer >= 0 && layer < kLayerCount ? LayerMask{1} << layer : 0u;
}
constexpr bool MaskContains(LayerMask mask, int layer)
{
    return (mask & LayerBit(layer)) != 0;
}

// Which pairs of layers collide. Symmetric; every pair collides until told otherwise.
class CollisionMatrix
{
public:
    CollisionMatrix() { m_collides.fill(kAllLayers); }

    // Out-of-range layers are ignored.
    void IgnoreLayerCollision(int a, int b, bool ignore = true)
    {
        if (LayerBit(a) == 0 || LayerBit(b) == 0)
            return;
        if (ignore)
        {
            m_collides[a] &= ~LayerBit(b);
            m_collides[b] &= ~LayerBit(a);
        }
        else
        {
            m_collides[a] |= LayerBit(b);
            m_collides[b] |= LayerBit(a);
        }
    }
    // True when collisions between layers a and b are ignored (also for out-of-range layers).
    bool GetIgnoreLayerCollision(int a, int b) const { return !Collides(a, b); }
    bool Collides(int a, int b) const { return LayerBit(a) != 0 && (m_collides[a] & LayerBit(b)) != 0; }
    // The layers that layer collides with.
    LayerMask CollisionMaskOf(int layer) const { return LayerBit(layer) != 0 ? m_collides[layer] : 0u; }

private:
    std::array<LayerMask, kLayerCount> m_collides{};
};

} // namespace host
