// MenuMeshes: the turntable disc.
#include "menu/MenuMeshes.h"

#include "host/core/math/Mathf.h"
#include "host/render/Mesh.h"

#include <cmath>
#include <vector>

namespace menu
{

namespace
{
std::shared_ptr<host::Mesh> BuildDisc(int sides)
{
    auto mesh = host::Mesh::Create("GarageDisc");
    std::vector<host::Vector3> vertices;
    std::vector<host::Vector2> uv;
    std::vector<std::int32_t> triangles;
    auto point = [sides](int i, float y)
    {
        const float a = 2.0f * host::Mathf::PI * static_cast<float>(i % sides) / static_cast<float>(sides);
        return host::Vector3{0.5f * std::sin(a), y, 0.5f * std::cos(a)};
    };
    // Top face: its own vertices, so its normal stays straight up while the sides are smooth. With x
    // from the sine and z from the cosine, centre-a-b winds clockwise seen from above (the front in
    // this left-handed space).
    vertices.push_back({0.0f, 0.5f, 0.0f});
    uv.push_back({0.5f, 0.5f});
    for (int i = 0; i < sides; ++i)
    {
        const host::Vector3 p = point(i, 0.5f);
        vertices.push_back(p);
        uv.push_back({p.x + 0.5f, p.z + 0.5f});
    }
    for (std::int32_t i = 0; i < sides; ++i)
        triangles.insert(triangles.end(), {0, 1 + i, 1 + (i + 1) % sides});
    // Sides: a ring at the bottom and one at the top.
    const auto bottom = static_cast<std::int32_t>(vertices.size());
    for (int i = 0; i < sides; ++i)
    {
        vertices.push_back(point(i, -0.5f));
        uv.push_back({static_cast<float>(i) / static_cast<float>(sides), 0.0f});
    }
    const auto top = static_cast<std::int32_t>(vertices.size());
    for (int i = 0; i < sides; ++i)
    {
        vertices.push_back(point(i, 0.5f));
        uv.push_back({static_cast<float>(i) / static_cast<float>(sides), 1.0f});
    }
    for (std::int32_t i = 0; i < sides; ++i)
    {
        const std::int32_t j = (i + 1) % sides;
        triangles.insert(triangles.end(), {bottom + i, bottom + j, top + j, bottom + i, top + j, top + i});
    }
    mesh->SetVertices(std::move(vertices));
    mesh->SetUv(std::move(uv));
    (void)mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}
} // namespace

std::shared_ptr<host::Mesh> UnitDisc()
{
    static const std::shared_ptr<host::Mesh> disc = BuildDisc(48);
    return disc;
}

} // namespace menu
