#pragma once
// CollisionMesh: the triangles of a mesh collider, in the collider's local space (m). A shared,
// immutable asset: colliders keep a std::shared_ptr to it, and replacing a collider's mesh (the damage
// of the car body does so) means handing it a new CollisionMesh. Triangles are index triples into
// vertices, wound either way. Main thread only.

#include "host/core/math/Bounds.h"
#include "host/core/math/Vector3.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace host
{

struct CollisionMesh
{
    std::vector<Vector3> vertices;      // (m)
    std::vector<std::uint32_t> indices; // three per triangle
    // The convex hull built from this mesh keeps every vertex as a point, in order, so that its points
    // can later be moved in place (PhysicsWorld::RefitConvexMesh: dents without rebuilding the shape).
    bool refittable = false;

    std::size_t TriangleCount() const { return indices.size() / 3; }
    // Empty, non-finite vertex or index out of range: the mesh cannot be used.
    bool IsValid() const;
    Bounds LocalBounds() const;

    // The surface of a box (centre and full size, m) cut into cells[0] x cells[1] x cells[2] cells
    // along x, y and z (each at least 1), with the lattice points shared between faces: a convex
    // collider that can be dented point by point (the car body's).
    static std::shared_ptr<CollisionMesh> Box(Vector3 center, Vector3 size, const int (&cells)[3]);

    // A regular grid of sizeX by sizeZ metres centred on the origin with cellsX by cellsZ cells, two
    // triangles per cell, heights from height(x, z) (m). Level ground and the benchmarks use it.
    template <class HeightFn>
    static std::shared_ptr<CollisionMesh> Grid(float sizeX, float sizeZ, int cellsX, int cellsZ,
                                               HeightFn height)
    {
        auto mesh = std::make_shared<CollisionMesh>();
        if (cellsX < 1 || cellsZ < 1)
            return mesh;
        mesh->vertices.reserve(static_cast<std::size_t>(cellsX + 1) * static_cast<std::size_t>(cellsZ + 1));
        for (int iz = 0; iz <= cellsZ; ++iz)
        {
            for (int ix = 0; ix <= cellsX; ++ix)
            {
                const float x = -0.5f * sizeX + sizeX * static_cast<float>(ix) / static_cast<float>(cellsX);
                const float z = -0.5f * sizeZ + sizeZ * static_cast<float>(iz) / static_cast<float>(cellsZ);
                mesh->vertices.push_back({x, height(x, z), z});
            }
        }
        mesh->indices.reserve(static_cast<std::size_t>(cellsX) * static_cast<std::size_t>(cellsZ) * 6);
        const auto row = static_cast<std::uint32_t>(cellsX + 1);
        for (int iz = 0; iz < cellsZ; ++iz)
        {
            for (int ix = 0; ix < cellsX; ++ix)
            {
                const std::uint32_t i0 =
                    static_cast<std::uint32_t>(iz) * row + static_cast<std::uint32_t>(ix);
                const std::uint32_t i1 = i0 + 1;
                const std::uint32_t i2 = i0 + row;
                const std::uint32_t i3 = i2 + 1;
                mesh->indices.insert(mesh->indices.end(), {i0, i2, i1, i1, i2, i3});
            }
        }
        return mesh;
    }
};

using CollisionMeshRef = std::shared_ptr<const CollisionMesh>;

} // namespace host
