/*
 * Holds the CPU side of a triangle mesh: its arrays can be replaced, edited in place, checked, or
 * used to derive normals and bounds. Every successful write goes through MarkChanged, which raises
 * the change count and ends the released state. ReleaseArrays and RestoreArrays bypass it on
 * purpose, because they move data without changing what is drawn. Set vertices before triangles,
 * and recalculate normals and bounds after moving vertices, since nothing here does so by itself.
 */
#include "host/render/Mesh.h"

#include "host/core/Log.h"

namespace host
{

std::shared_ptr<Mesh> Mesh::Create(std::string name)
{
    return std::make_shared<Mesh>(std::move(name));
}

void Mesh::SetVertices(std::vector<Vector3> vertices)
{
    // Existing triangles are not checked again, so a shorter array can leave indices out of range;
    // IsValid reports that.
    m_vertices = std::move(vertices);
    MarkChanged();
}

void Mesh::SetNormals(std::vector<Vector3> normals)
{
    m_normals = std::move(normals);
    MarkChanged();
}

void Mesh::SetTangents(std::vector<Vector4> tangents)
{
    m_tangents = std::move(tangents);
    MarkChanged();
}

void Mesh::SetColors(std::vector<Color> colors)
{
    m_colors = std::move(colors);
    MarkChanged();
}

void Mesh::SetUv(std::vector<Vector2> uv)
{
    m_uv = std::move(uv);
    MarkChanged();
}

bool Mesh::SetTriangles(std::vector<std::int32_t> triangles)
{
    if (triangles.size() % 3 != 0)
    {
        LogError("Mesh '" + m_name + "': triangle index count " + std::to_string(triangles.size()) +
                 " is not a multiple of 3");
        return false;
    }
    // Every index is checked before anything is stored, so a refusal keeps the old triangles and
    // the change count. With 4 vertices, 0 to 3 pass and 4 is refused. An empty list is accepted.
    const auto vertexCount = static_cast<std::int32_t>(m_vertices.size());
    for (const std::int32_t index : triangles)
    {
        if (index < 0 || index >= vertexCount)
        {
            LogError("Mesh '" + m_name + "': triangle index " + std::to_string(index) + " is outside " +
                     std::to_string(vertexCount) + " vertices");
            return false;
        }
    }
    m_triangles = std::move(triangles);
    MarkChanged();
    return true;
}

std::vector<Vector3>& Mesh::EditVertices()
{
    // The change is counted when the reference is handed out, not when it is written through. Call
    // this again for each round of edits rather than keeping the reference, or a later write goes
    // uncounted.
    MarkChanged();
    return m_vertices;
}

std::vector<Vector3>& Mesh::EditNormals()
{
    MarkChanged();
    return m_normals;
}

std::vector<Vector4>& Mesh::EditTangents()
{
    MarkChanged();
    return m_tangents;
}

std::vector<Color>& Mesh::EditColors()
{
    MarkChanged();
    return m_colors;
}

std::vector<Vector2>& Mesh::EditUv()
{
    MarkChanged();
    return m_uv;
}

void Mesh::RecalculateNormals()
{
    const std::size_t vertexCount = m_vertices.size();
    m_normals.assign(vertexCount, Vector3::Zero());
    // Testing t + 2 avoids subtracting from an unsigned size, which would wrap round for an empty
    // list.
    for (std::size_t t = 0; t + 2 < m_triangles.size(); t += 3)
    {
        // A negative index turns into a huge unsigned value, so the single upper-bound test below
        // rejects it too.
        const auto a = static_cast<std::size_t>(m_triangles[t]);
        const auto b = static_cast<std::size_t>(m_triangles[t + 1]);
        const auto c = static_cast<std::size_t>(m_triangles[t + 2]);
        if (a >= vertexCount || b >= vertexCount || c >= vertexCount)
            continue;
        // Unnormalised: its length is twice the triangle's area, which weights big faces more.
        const Vector3 face = Vector3::Cross(m_vertices[b] - m_vertices[a], m_vertices[c] - m_vertices[a]);
        // Corners (0,0,0), (0,1,0), (1,0,0) give (0, 0, -1): they run clockwise seen from -z, and
        // the normal points towards that side.
        m_normals[a] += face;
        m_normals[b] += face;
        m_normals[c] += face;
    }
    for (Vector3& n : m_normals)
        n.Normalize();
    MarkChanged();
}

void Mesh::RecalculateBounds()
{
    if (m_vertices.empty())
    {
        m_bounds = {};
    }
    else
    {
        // Starting from a real vertex keeps the origin out of the box: x values 2 and 5 give 2 to
        // 5, not 0 to 5.
        Vector3 lo = m_vertices.front();
        Vector3 hi = lo;
        for (const Vector3& v : m_vertices)
        {
            lo = Vector3::Min(lo, v);
            hi = Vector3::Max(hi, v);
        }
        // Qualified because plain Bounds names the member function inside this class.
        m_bounds = host::Bounds::FromMinMax(lo, hi);
    }
    MarkChanged();
}

void Mesh::SetBounds(const host::Bounds& bounds)
{
    m_bounds = bounds;
    MarkChanged();
}

bool Mesh::IsValid() const
{
    const std::size_t n = m_vertices.size();
    auto fits = [n](std::size_t size) { return size == 0 || size == n; };
    if (!fits(m_normals.size()) || !fits(m_tangents.size()) || !fits(m_colors.size()) || !fits(m_uv.size()))
        return false;
    if (m_triangles.size() % 3 != 0)
        return false;
    for (const std::int32_t index : m_triangles)
        if (index < 0 || static_cast<std::size_t>(index) >= n)
            return false;
    return true;
}

void Mesh::Clear()
{
    m_vertices.clear();
    m_normals.clear();
    m_tangents.clear();
    m_colors.clear();
    m_uv.clear();
    m_triangles.clear();
    // The name and the dynamic and deformable marks survive a clear.
    m_bounds = {};
    MarkChanged();
}

void Mesh::ReleaseArrays() const
{
    // Must be read before the swaps empty m_triangles; TriangleIndexCount reports it while the
    // mesh is released.
    m_releasedIndexCount = m_triangles.size();
    // Swapped with empty ones, not cleared: the memory goes back.
    std::vector<Vector3>().swap(m_vertices);
    std::vector<Vector3>().swap(m_normals);
    std::vector<Vector4>().swap(m_tangents);
    std::vector<Color>().swap(m_colors);
    std::vector<Vector2>().swap(m_uv);
    std::vector<std::int32_t>().swap(m_triangles);
    m_released = true;
}

void Mesh::RestoreArrays(MeshArrays arrays) const
{
    // A write since the release has cleared the flag, and the old GPU data must not replace that
    // newer content.
    if (!m_released)
        return;
    m_vertices = std::move(arrays.vertices);
    m_normals = std::move(arrays.normals);
    m_tangents = std::move(arrays.tangents);
    m_colors = std::move(arrays.colors);
    m_uv = std::move(arrays.uv);
    m_triangles = std::move(arrays.triangles);
    // Set directly, not through MarkChanged, so the change count stays as it was.
    m_released = false;
}

} // namespace host
