#pragma once
// Bounds: an axis-aligned box given by its centre and half-size (extents), in world or local units (m).
// Value type, safe from any thread. Contains and Intersects count touching faces as inside.

#include "host/core/math/Vector3.h"

namespace host
{

struct Bounds
{
    Vector3 center;
    Vector3 extents; // half the size on each axis (m); never negative for a valid box

    static constexpr Bounds FromCenterSize(Vector3 center, Vector3 size) { return {center, size * 0.5f}; }
    static constexpr Bounds FromMinMax(Vector3 min, Vector3 max)
    {
        return {(min + max) * 0.5f, (max - min) * 0.5f};
    }

    constexpr Vector3 Min() const { return center - extents; }
    constexpr Vector3 Max() const { return center + extents; }
    constexpr Vector3 Size() const { return extents * 2.0f; }
    constexpr void SetMinMax(Vector3 min, Vector3 max) { *this = FromMinMax(min, max); }

    // Grows the box just enough to hold point.
    constexpr void Encapsulate(Vector3 point)
    {
        SetMinMax(Vector3::Min(Min(), point), Vector3::Max(Max(), point));
    }
    constexpr void Encapsulate(const Bounds& other)
    {
        SetMinMax(Vector3::Min(Min(), other.Min()), Vector3::Max(Max(), other.Max()));
    }
    // Grows the size by amount on every axis (the extents by half of it).
    constexpr void Expand(float amount) { extents += Vector3{amount, amount, amount} * 0.5f; }
    constexpr void Expand(Vector3 amount) { extents += amount * 0.5f; }

    constexpr bool Contains(Vector3 p) const
    {
        const Vector3 lo = Min();
        const Vector3 hi = Max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    constexpr bool Intersects(const Bounds& o) const
    {
        const Vector3 lo = Min();
        const Vector3 hi = Max();
        const Vector3 olo = o.Min();
        const Vector3 ohi = o.Max();
        return lo.x <= ohi.x && hi.x >= olo.x && lo.y <= ohi.y && hi.y >= olo.y && lo.z <= ohi.z &&
               hi.z >= olo.z;
    }
    // Point of the box closest to p (p itself when inside).
    constexpr Vector3 ClosestPoint(Vector3 p) const { return Vector3::Min(Vector3::Max(p, Min()), Max()); }
    // Squared distance from p to the box (m^2); 0 inside.
    constexpr float SqrDistance(Vector3 p) const { return (ClosestPoint(p) - p).SqrMagnitude(); }

    constexpr bool operator==(const Bounds&) const = default;
};

} // namespace host
