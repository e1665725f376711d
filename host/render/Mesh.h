#pragma once
// Mesh: a triangle mesh kept on the CPU (positions, normals, tangents, colours, one UV set and
// triangle indices), shared by every filter that shows it: std::shared_ptr<Mesh>, alive as long as
// someone holds it. Game code reads and writes it (damage deforms vertices, tire marks rewrite a ring
// of quads); a GPU backend compares ChangeCount() with the value it uploaded last and uploads only
// when it moved. A backend may drop the CPU arrays of an uploaded mesh that is not deformable
// (ReleaseArrays): it still draws the same, from the GPU's copy, while its arrays read empty; its
// name, bounds and triangle count stay. Positions in the mesh's local space (m). Front faces wind
// clockwise seen from the front (left-handed space). Main thread only.

#include "host/core/math/Bounds.h"
#include "host/core/math/Color.h"
#include "host/core/math/Vector2.h"
#include "host/core/math/Vector3.h"
#include "host/core/math/Vector4.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace host
{

// Every array of a mesh at once, as a GPU copy gives them back.
struct MeshArrays
{
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector4> tangents;
    std::vector<Color> colors;
    std::vector<Vector2> uv;
    std::vector<std::int32_t> triangles;
};

class Mesh : public std::enable_shared_from_this<Mesh>
{
public:
    static std::shared_ptr<Mesh> Create(std::string name = {});
    explicit Mesh(std::string name = {}) : m_name(std::move(name)) {}

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    // Attribute arrays. An optional attribute (normals, tangents, colours, uv) is either empty or as
    // long as the vertex array; backends skip one of another length.
    const std::vector<Vector3>& Vertices() const { return m_vertices; }
    const std::vector<Vector3>& Normals() const { return m_normals; }
    const std::vector<Vector4>& Tangents() const { return m_tangents; } // w = binormal sign
    const std::vector<Color>& Colors() const { return m_colors; }
    const std::vector<Vector2>& Uv() const { return m_uv; }
    const std::vector<std::int32_t>& Triangles() const { return m_triangles; } // 3 per triangle
    int VertexCount() const { return static_cast<int>(m_vertices.size()); }

    void SetVertices(std::vector<Vector3> vertices);
    void SetNormals(std::vector<Vector3> normals);
    void SetTangents(std::vector<Vector4> tangents);
    void SetColors(std::vector<Color> colors);
    void SetUv(std::vector<Vector2> uv);
    // Refused (false, logged, triangles unchanged) when the count is not a multiple of 3 or an index
    // lies outside the vertex array: set the vertices first.
    [[nodiscard]] bool SetTriangles(std::vector<std::int32_t> triangles);

    // In-place editing without copying the arrays; counts as a change at once.
    std::vector<Vector3>& EditVertices();
    std::vector<Vector3>& EditNormals();
    std::vector<Vector4>& EditTangents();
    std::vector<Color>& EditColors();
    std::vector<Vector2>& EditUv();

    // Smooth normals: each vertex gets the area-weighted sum of the face normals of the triangles
    // that use it, normalised (zero for an unused vertex). Vertices are not welded, so split vertices
    // keep hard edges. Triangles with an index out of range are skipped.
    void RecalculateNormals();
    // Box around every vertex; an empty mesh gets a zero box at the origin.
    void RecalculateBounds();
    const host::Bounds& Bounds() const { return m_bounds; }
    void SetBounds(const host::Bounds& bounds);

    // True when every optional attribute is empty or vertex-sized and every index is in range.
    bool IsValid() const;
    void Clear(); // all arrays emptied, bounds zero

    // A hint for the backend: this mesh changes often (stream it instead of storing it once).
    void MarkDynamic() { m_dynamic = true; }
    bool IsDynamic() const { return m_dynamic; }

    // Game code reads or rewrites this mesh after it was first drawn (dents, tire marks): a backend
    // must keep its CPU arrays. A mesh not so marked may have its CPU arrays released once uploaded,
    // which is after the scene that made it was built, so colliders made from it have read it.
    void MarkDeformable() { m_deformable = true; }
    bool IsDeformable() const { return m_deformable || m_dynamic; }

    // Frees the CPU arrays once a GPU copy holds them. What the mesh draws does not change (nor does
    // ChangeCount), so a backend that only sees the mesh as const may call it. Writing arrays again
    // (any Set, Edit or Recalculate) makes it an ordinary mesh with what was written.
    void ReleaseArrays() const;
    // Gives a released mesh its arrays back, read from the GPU copy before that copy goes (a renderer
    // closing while the mesh lives on). Ignored unless released.
    void RestoreArrays(MeshArrays arrays) const;
    bool ArraysReleased() const { return m_released; }
    // Triangle indices, released or not: what a renderer needs to know there is something to draw.
    std::size_t TriangleIndexCount() const { return m_released ? m_releasedIndexCount : m_triangles.size(); }

    // Moves on every write; starts at 0 for a new mesh.
    std::uint64_t ChangeCount() const { return m_changeCount; }
    void MarkChanged()
    {
        ++m_changeCount;
        m_released = false;
    }

private:
    std::string m_name;
    // Mutable for ReleaseArrays and RestoreArrays only, which leave what the mesh draws as it is.
    mutable std::vector<Vector3> m_vertices;
    mutable std::vector<Vector3> m_normals;
    mutable std::vector<Vector4> m_tangents;
    mutable std::vector<Color> m_colors;
    mutable std::vector<Vector2> m_uv;
    mutable std::vector<std::int32_t> m_triangles;
    mutable bool m_released = false;
    mutable std::size_t m_releasedIndexCount = 0;
    host::Bounds m_bounds;
    bool m_dynamic = false;
    bool m_deformable = false;
    std::uint64_t m_changeCount = 0;
};

} // namespace host
