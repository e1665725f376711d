/*
 * Gathers geometry in parallel vertex arrays plus an index list, then turns them into a mesh. Box
 * goes through Quad, and cylinder caps through Triangle; these and the cylinder's sides add their
 * corners with Vertex and join the returned numbers with Index. Append copies a finished mesh in
 * behind whatever is already there. Build hands the arrays over and has ComputeTangents work out
 * tangents from the same data, so positions, normals, colours and UVs must stay equal in length.
 */
#include "content/MeshBuilder.h"

#include "host/core/Log.h"
#include "host/core/math/Mathf.h"
#include "host/core/math/Matrix4x4.h"
#include "host/render/Mesh.h"

namespace content
{

using host::Color;
using host::Vector2;
using host::Vector3;
using host::Vector4;

// Pushes to all four arrays together, which keeps one number valid for every attribute. The result
// is the new vertex's index, counted from 0 over everything the builder holds.
std::int32_t MeshBuilder::Vertex(Vector3 position, Vector3 normal, Color color, Vector2 uv)
{
    m_positions.push_back(position);
    m_normals.push_back(normal);
    m_colors.push_back(color);
    m_uv.push_back(uv);
    return static_cast<std::int32_t>(m_positions.size() - 1);
}

void MeshBuilder::Index(std::int32_t a, std::int32_t b, std::int32_t c)
{
    m_indices.insert(m_indices.end(), {a, b, c});
}

void MeshBuilder::Append(const host::Mesh& mesh, const host::Matrix4x4& transform, Color tint)
{
    // Taken before the loop adds vertices: the mesh's own indices start at 0 and must be shifted
    // past those already held. After one Box (24 vertices) an incoming index 5 becomes 29.
    const auto base = static_cast<std::int32_t>(m_positions.size());
    const std::vector<Vector3>& positions = mesh.Vertices();
    const std::vector<Vector3>& normals = mesh.Normals();
    const std::vector<Color>& colors = mesh.Colors();
    const std::vector<Vector2>& uv = mesh.Uv();
    for (std::size_t i = 0; i < positions.size(); ++i)
    {
        // Positions decide the vertex count. A mesh with fewer normals, colours or UVs gets an up
        // normal, white times tint, or a default UV for the rest, so the arrays stay level.
        const Vector3 n = i < normals.size() ? transform.MultiplyVector(normals[i]).Normalized() : Vector3{0, 1, 0};
        Vertex(transform.MultiplyPoint3x4(positions[i]), n, (i < colors.size() ? colors[i] : Color::White()) * tint,
               i < uv.size() ? uv[i] : Vector2{});
    }
    for (const std::int32_t index : mesh.Triangles())
        m_indices.push_back(base + index);
}

void MeshBuilder::Triangle(Vector3 a, Vector3 b, Vector3 c, Color color, Vector2 uvA, Vector2 uvB,
                           Vector2 uvC)
{
    const Vector3 n = Vector3::Cross(b - a, c - a).Normalized();
    const std::int32_t ia = Vertex(a, n, color, uvA);
    const std::int32_t ib = Vertex(b, n, color, uvB);
    const std::int32_t ic = Vertex(c, n, color, uvC);
    Index(ia, ib, ic);
}

void MeshBuilder::Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Color color, Vector2 uvScale)
{
    // The normal comes from a, b and c alone, so d has to lie in their plane for the shading to
    // fit the second triangle.
    const Vector3 n = Vector3::Cross(b - a, c - a).Normalized();
    const std::int32_t ia = Vertex(a, n, color, {0.0f, 0.0f});
    const std::int32_t ib = Vertex(b, n, color, {uvScale.x, 0.0f});
    const std::int32_t ic = Vertex(c, n, color, {uvScale.x, uvScale.y});
    const std::int32_t id = Vertex(d, n, color, {0.0f, uvScale.y});
    // Both triangles share the diagonal a-c and keep the turning direction of a-b-c-d; reversing
    // one would make it face the other way.
    Index(ia, ib, ic);
    Index(ia, ic, id);
}

void MeshBuilder::Box(Vector3 center, Vector3 size, Color color, float uvPerMetre)
{
    const Vector3 h = size * 0.5f;
    auto p = [&](float x, float y, float z) { return center + Vector3{x * h.x, y * h.y, z * h.z}; };
    // With uvPerMetre at 0 or below, each face shows the texture once whatever its size. Otherwise
    // the UVs follow metres: at 0.5, a back face 2 m high and 1 m wide gets a scale of (1, 0.5).
    // Quad runs u from a to b and v from b to c, so the calls below pass the a-b edge's size
    // first.
    auto uv = [&](float u, float v) {
        return uvPerMetre > 0.0f ? Vector2{u * uvPerMetre, v * uvPerMetre} : Vector2{1.0f, 1.0f};
    };
    // Each face clockwise seen from outside.
    Quad(p(-1, -1, -1), p(-1, 1, -1), p(1, 1, -1), p(1, -1, -1), color, uv(size.y, size.x)); // back (-z)
    Quad(p(1, -1, 1), p(1, 1, 1), p(-1, 1, 1), p(-1, -1, 1), color, uv(size.y, size.x));     // front (+z)
    Quad(p(-1, -1, 1), p(-1, 1, 1), p(-1, 1, -1), p(-1, -1, -1), color, uv(size.y, size.z)); // left (-x)
    Quad(p(1, -1, -1), p(1, 1, -1), p(1, 1, 1), p(1, -1, 1), color, uv(size.y, size.z));     // right (+x)
    Quad(p(-1, 1, -1), p(-1, 1, 1), p(1, 1, 1), p(1, 1, -1), color, uv(size.z, size.x));     // top (+y)
    Quad(p(-1, -1, 1), p(-1, -1, -1), p(1, -1, -1), p(1, -1, 1), color, uv(size.z, size.x)); // bottom (-y)
}

void MeshBuilder::Cylinder(Vector3 center, Vector3 axis, float radius, float length, int segments, Color side,
                           Color caps)
{
    // Three is the fewest sides that enclose a volume.
    segments = host::Mathf::Max(segments, 3);
    const Vector3 a = axis.Normalized();
    const Vector3 u = Vector3::AnyPerpendicular(a);
    // u and v are square to the axis and to each other, so the ring turns in the plane across it.
    const Vector3 v = Vector3::Cross(a, u);
    const Vector3 half = a * (length * 0.5f);
    auto ring = [&](int i)
    {
        const float t = static_cast<float>(i) / static_cast<float>(segments) * 2.0f * host::Mathf::PI;
        return u * host::Mathf::Cos(t) + v * host::Mathf::Sin(t);
    };
    const Vector3 capA = center - half;
    const Vector3 capB = center + half;
    for (int i = 0; i < segments; ++i)
    {
        const Vector3 r0 = ring(i);
        // The last segment ends at a full turn with its own vertices and a texture coordinate of
        // 1. Reusing the first segment's vertices there would run the texture backwards across
        // that one strip.
        const Vector3 r1 = ring(i + 1);
        const float s0 = static_cast<float>(i) / static_cast<float>(segments);
        const float s1 = static_cast<float>(i + 1) / static_cast<float>(segments);
        // The side gets smooth normals (a round tire), the caps flat ones.
        const std::int32_t a0 = Vertex(capA + r0 * radius, r0, side, {s0, 0.0f});
        const std::int32_t a1 = Vertex(capA + r1 * radius, r1, side, {s1, 0.0f});
        const std::int32_t b0 = Vertex(capB + r0 * radius, r0, side, {s0, 1.0f});
        const std::int32_t b1 = Vertex(capB + r1 * radius, r1, side, {s1, 1.0f});
        // Pick the winding that faces outwards.
        const Vector3 n = Vector3::Cross((capA + r1 * radius) - (capA + r0 * radius),
                                         (capB + r0 * radius) - (capA + r0 * radius));
        // n is the normal of triangle a0, a1, b0. If it points along the radius that order already
        // faces out; otherwise both triangles swap two corners.
        if (Vector3::Dot(n, r0) > 0.0f)
        {
            Index(a0, a1, b0);
            Index(a1, b1, b0);
        }
        else
        {
            Index(a0, b0, a1);
            Index(a1, b0, b1);
        }
        // Maps the cap to a circle filling the texture, centred at (0.5, 0.5): a share of 0 lands
        // at (1, 0.5), a quarter turn at (0.5, 1).
        const Vector2 c0{0.5f + 0.5f * host::Mathf::Cos(s0 * 6.2831853f),
                         0.5f + 0.5f * host::Mathf::Sin(s0 * 6.2831853f)};
        const Vector2 c1{0.5f + 0.5f * host::Mathf::Cos(s1 * 6.2831853f),
                         0.5f + 0.5f * host::Mathf::Sin(s1 * 6.2831853f)};
        // Cap at the -axis end faces -axis; at the +axis end faces +axis.
        const Vector3 pa0 = capA + r0 * radius, pa1 = capA + r1 * radius;
        const Vector3 pb0 = capB + r0 * radius, pb1 = capB + r1 * radius;
        // Triangle derives the flat normal from the corner order, so this choice sets the cap's
        // shading as well as its visible side.
        if (Vector3::Dot(Vector3::Cross(pa1 - capA, pa0 - capA), -a) > 0.0f)
            Triangle(capA, pa1, pa0, caps, {0.5f, 0.5f}, c1, c0);
        else
            Triangle(capA, pa0, pa1, caps, {0.5f, 0.5f}, c0, c1);
        if (Vector3::Dot(Vector3::Cross(pb0 - capB, pb1 - capB), a) > 0.0f)
            Triangle(capB, pb0, pb1, caps, {0.5f, 0.5f}, c0, c1);
        else
            Triangle(capB, pb1, pb0, caps, {0.5f, 0.5f}, c1, c0);
    }
}

// Sums each triangle's tangent and bitangent into its three corners, then makes the result unit
// length and square to the normal. Normals and UVs are read by position index, so both must be at
// least as long as positions.
std::vector<Vector4> ComputeTangents(const std::vector<Vector3>& positions,
                                     const std::vector<Vector3>& normals, const std::vector<Vector2>& uv,
                                     const std::vector<std::int32_t>& triangles)
{
    const std::size_t n = positions.size();
    std::vector<Vector3> tan(n), bitan(n);
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3)
    {
        const auto i0 = static_cast<std::size_t>(triangles[t]);
        const auto i1 = static_cast<std::size_t>(triangles[t + 1]);
        const auto i2 = static_cast<std::size_t>(triangles[t + 2]);
        // Negative indices became huge in the unsigned casts, so this one test drops them along
        // with those past the end.
        if (i0 >= n || i1 >= n || i2 >= n)
            continue;
        const Vector3 e1 = positions[i1] - positions[i0];
        const Vector3 e2 = positions[i2] - positions[i0];
        const Vector2 d1 = uv[i1] - uv[i0];
        const Vector2 d2 = uv[i2] - uv[i0];
        const float det = d1.x * d2.y - d2.x * d1.y;
        // A UV triangle without area, such as three corners on one UV, gives no direction and
        // would divide by nearly zero.
        if (host::Mathf::Abs(det) < 1e-12f)
            continue;
        const float r = 1.0f / det;
        // Solves for the direction in which u grows; the next line does so for v. With e1 = (2, 0,
        // 0) for a UV step of (1, 0) and e2 = (0, 0, 3) for (0, 1), det is 1, s is (2, 0, 0) and b
        // is (0, 0, 3).
        const Vector3 s = (e1 * d2.y - e2 * d1.y) * r;
        const Vector3 b = (e2 * d1.x - e1 * d2.x) * r;
        for (const std::size_t i : {i0, i1, i2})
        {
            tan[i] += s;
            bitan[i] += b;
        }
    }
    std::vector<Vector4> out(n);
    for (std::size_t i = 0; i < n; ++i)
    {
        const Vector3 nrm = normals[i];
        // Removes the part along the normal. Where nothing usable remains, as at a vertex whose
        // triangles were all skipped, any perpendicular serves.
        Vector3 t = (tan[i] - nrm * Vector3::Dot(nrm, tan[i])).Normalized();
        if (t == Vector3::Zero())
            t = Vector3::AnyPerpendicular(nrm);
        // Mirrored UVs turn the summed bitangent against cross(normal, tangent), and w records
        // that as -1.
        const float w = Vector3::Dot(Vector3::Cross(nrm, t), bitan[i]) < 0.0f ? -1.0f : 1.0f;
        out[i] = Vector4(t, w);
    }
    return out;
}

// Leaves the builder unchanged, so more can be added and built again. A refused triangle list is
// logged, and the mesh is still returned.
std::shared_ptr<host::Mesh> MeshBuilder::Build(std::string name) const
{
    auto mesh = host::Mesh::Create(std::move(name));
    mesh->SetVertices(m_positions);
    mesh->SetNormals(m_normals);
    mesh->SetColors(m_colors);
    mesh->SetUv(m_uv);
    mesh->SetTangents(ComputeTangents(m_positions, m_normals, m_uv, m_indices));
    if (!mesh->SetTriangles(m_indices))
        host::LogError("content: mesh '" + mesh->Name() + "' has bad triangles");
    mesh->RecalculateBounds();
    return mesh;
}

} // namespace content
