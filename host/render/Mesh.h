#pragma once
// Mesh: a triangle mesh kept on the CPU (positions, normals, tangents, colours, one UV set and
// triangle indices), shared by every filter that shows it: std::shared_ptr<Mesh>, alive as long as
// someone holds it. Game code reads and writes it (damage deforms vertices, tire marks rewrite a ring
// of quads); a GPU backend compares ChangeCount() with the value it uploaded last and uploads only
// when it moved. Positions in the mesh's local space (m). Front faces wind clockwise seen from the
// front (left-handed space). Main thread only.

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

class Mesh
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
    // except while something else (a collider) still reads them at load.
    void MarkDeformable() { m_deformable = true; }
    bool IsDeformable() const { return m_deformable || m_dynamic; }

    // Moves on every write; starts at 0 for a new mesh.
    std::uint64_t ChangeCount() const { return m_changeCount; }
    void MarkChanged() { ++m_changeCount; }

private:
    std::string m_name;
    std::vector<Vector3> m_vertices;
    std::vector<Vector3> m_normals;
    std::vector<Vector4> m_tangents;
    std::vector<Color> m_colors;
    std::vector<Vector2> m_uv;
    std::vector<std::int32_t> m_triangles;
    host::Bounds m_bounds;
    bool m_dynamic = false;
    bool m_deformable = false;
    std::uint64_t m_changeCount = 0;
};

} // namespace host
