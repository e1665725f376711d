// PrimitiveMeshes: placeholder geometry generated in code.
#include "scenes/PrimitiveMeshes.h"

#include "host/core/math/Mathf.h"

#include <cmath>
#include <vector>

namespace scenes
{

namespace
{
// Generates a unit cube and a unit cylinder in code, both centred on the origin. UnitCube and
// UnitCylinderX each build their mesh on the first call and return that same one from then on.
// Callers must therefore size a shape through their object's scale, since editing the mesh would
// change every user of it.
std::shared_ptr<host::Mesh> BuildCube()
{
    auto mesh = host::Mesh::Create("UnitCube");
    std::vector<host::Vector3> vertices;
    std::vector<host::Vector3> normals;
    std::vector<host::Vector2> uv;
    std::vector<std::int32_t> triangles;
    // One quad per face; each face gets its own four vertices so the edges stay hard.
    const host::Vector3 axes[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const host::Vector3& n : axes)
    {
        // Two tangents spanning the face with n = u x v; the triangles below then wind clockwise
        // seen from outside, which is the front in a left-handed space.
        const host::Vector3 helper = std::fabs(n.y) > 0.5f ? host::Vector3{0, 0, 1} : host::Vector3{0, 1, 0};
        const host::Vector3 u = host::Vector3::Cross(helper, n);
        const host::Vector3 v = host::Vector3::Cross(n, u);
        // Taken before the face's corners are pushed, so the indices below start at its own four:
        // 8 for the third face.
        const auto base = static_cast<std::int32_t>(vertices.size());
        const host::Vector3 c = n * 0.5f;
        vertices.push_back(c - u * 0.5f - v * 0.5f);
        vertices.push_back(c - u * 0.5f + v * 0.5f);
        vertices.push_back(c + u * 0.5f + v * 0.5f);
        vertices.push_back(c + u * 0.5f - v * 0.5f);
        for (int i = 0; i < 4; ++i)
            normals.push_back(n);
        // Listed in the order the corners were pushed, so the two must change together.
        uv.insert(uv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        triangles.insert(triangles.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    }
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetUv(std::move(uv));
    (void)mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateBounds();
    return mesh;
}

// Each end holds its centre followed by its ring. With 16 sides the left end is vertices 0 to 16
// and the right end 17 to 33, so adding ring to an index gives the matching point on the other
// end.
std::shared_ptr<host::Mesh> BuildCylinderX(int sides)
{
    auto mesh = host::Mesh::Create("UnitCylinderX");
    std::vector<host::Vector3> vertices;
    std::vector<std::int32_t> triangles;
    for (int end = 0; end < 2; ++end)
    {
        const float x = end == 0 ? -0.5f : 0.5f;
        vertices.push_back({x, 0, 0}); // cap centre
        for (int i = 0; i < sides; ++i)
        {
            const float a = 2.0f * host::Mathf::PI * static_cast<float>(i) / static_cast<float>(sides);
            vertices.push_back({x, 0.5f * std::cos(a), 0.5f * std::sin(a)});
        }
    }
    const std::int32_t ring = sides + 1;
    for (std::int32_t i = 0; i < sides; ++i)
    {
        const std::int32_t a = 1 + i;
        // The remainder closes the ring: after the last point, 16, comes point 1 again.
        const std::int32_t b = 1 + (i + 1) % sides;
        triangles.insert(triangles.end(), {0, b, a});                               // left cap
        triangles.insert(triangles.end(), {ring, ring + a, ring + b});              // right cap
        // The side reuses the caps' ring vertices. Each vertex has a single normal, so the rim is
        // shaded softly, unlike the cube's edges.
        triangles.insert(triangles.end(), {a, b, ring + b, a, ring + b, ring + a}); // side
    }
    mesh->SetVertices(std::move(vertices));
    (void)mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}
} // namespace

std::shared_ptr<host::Mesh> UnitCube()
{
    static const std::shared_ptr<host::Mesh> cube = BuildCube();
    return cube;
}

std::shared_ptr<host::Mesh> UnitCylinderX()
{
    // Length and diameter are both 1 with the axis along x, so a scale of (0.3, 0.7, 0.7) gives a
    // wheel 0.3 m wide and 0.7 m across.
    static const std::shared_ptr<host::Mesh> cylinder = BuildCylinderX(16);
    return cylinder;
}

} // namespace scenes
