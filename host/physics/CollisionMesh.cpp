/*
 * Checks a triangle mesh, measures its extent and builds the surface of a box cut into cells. Box
 * walks the faces cell by cell, looks up the lattice points at each cell's corners and appends two
 * triangles, so vertices are numbered in order of first use. IsValid and LocalBounds only read the
 * arrays.
 */
#include "host/physics/CollisionMesh.h"

#include "host/core/math/Mathf.h"

#include <algorithm>

namespace host
{

bool CollisionMesh::IsValid() const
{
    if (vertices.empty() || indices.empty() || indices.size() % 3 != 0)
        return false;
    for (const Vector3& v : vertices)
        if (!Mathf::IsFinite(v.x) || !Mathf::IsFinite(v.y) || !Mathf::IsFinite(v.z))
            return false;
    for (std::uint32_t index : indices)
        if (index >= vertices.size())
            return false;
    return true;
}

Bounds CollisionMesh::LocalBounds() const
{
    if (vertices.empty())
        return {};
    // Starting from a real vertex, not zero, keeps the origin out of the bounds of a mesh lying
    // away from it.
    Vector3 lo = vertices.front();
    Vector3 hi = vertices.front();
    for (const Vector3& v : vertices)
    {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    return Bounds::FromMinMax(lo, hi);
}

std::shared_ptr<CollisionMesh> CollisionMesh::Box(Vector3 center, Vector3 size, const int (&cells)[3])
{
    // At least one cell per axis keeps the divisions by n defined and the two sides of an axis
    // distinct.
    const int n[3] = {std::max(cells[0], 1), std::max(cells[1], 1), std::max(cells[2], 1)};
    auto mesh = std::make_shared<CollisionMesh>();
    // Lattice point (i, j, k) to vertex index, made on first use so faces share their edges.
    std::vector<std::int64_t> slot(static_cast<std::size_t>((n[0] + 1) * (n[1] + 1) * (n[2] + 1)), -1);
    auto vertex = [&](const int(&at)[3])
    {
        // Unique per lattice point: with cells {2, 1, 1}, point (1, 0, 1) gives (1 * 2 + 0) * 2 +
        // 1 = 5 of 12 slots.
        const auto key = static_cast<std::size_t>((at[0] * (n[1] + 1) + at[1]) * (n[2] + 1) + at[2]);
        if (slot[key] < 0)
        {
            slot[key] = static_cast<std::int64_t>(mesh->vertices.size());
            Vector3 p;
            for (int a = 0; a < 3; ++a)
                p[a] = center[a] + size[a] * (static_cast<float>(at[a]) / static_cast<float>(n[a]) - 0.5f);
            mesh->vertices.push_back(p);
        }
        return static_cast<std::uint32_t>(slot[key]);
    };
    for (int axis = 0; axis < 3; ++axis)
    {
        const int u = (axis + 1) % 3;
        const int v = (axis + 2) % 3;
        for (const int side : {0, n[axis]})
            for (int i = 0; i < n[u]; ++i)
                for (int j = 0; j < n[v]; ++j)
                {
                    std::uint32_t corner[4];
                    for (int c = 0; c < 4; ++c)
                    {
                        int at[3];
                        at[axis] = side;
                        // The corners run round the cell: (i, j), (i+1, j), (i+1, j+1), (i, j+1),
                        // so both triangles share the diagonal 0-2.
                        at[u] = i + (c == 1 || c == 2 ? 1 : 0);
                        at[v] = j + (c >= 2 ? 1 : 0);
                        corner[c] = vertex(at);
                    }
                    mesh->indices.insert(mesh->indices.end(),
                                         {corner[0], corner[1], corner[2], corner[0], corner[2], corner[3]});
                }
    }
    return mesh;
}

} // namespace host
