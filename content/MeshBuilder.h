#pragma once
// MeshBuilder: collects vertices and triangles for the procedural models, then makes a host Mesh
// with normals, tangents (from the UVs), colours, UVs and bounds. Faces are given clockwise as seen
// from their front, the winding the renderer treats as front-facing in our left-handed space; each
// face gets its own vertices, so edges stay hard. Positions in the model's space (m). Main thread only.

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
class Mesh;
struct Matrix4x4;
} // namespace host

namespace content
{

class MeshBuilder
{
public:
    // A flat triangle; the normal follows from the clockwise winding.
    void Triangle(host::Vector3 a, host::Vector3 b, host::Vector3 c, host::Color color,
                  host::Vector2 uvA = {0.0f, 0.0f}, host::Vector2 uvB = {1.0f, 0.0f},
                  host::Vector2 uvC = {1.0f, 1.0f});
    // A flat quad a-b-c-d, clockwise seen from the front; UVs run (0,0) at a to (1,1) at c, times uvScale.
    void Quad(host::Vector3 a, host::Vector3 b, host::Vector3 c, host::Vector3 d, host::Color color,
              host::Vector2 uvScale = {1.0f, 1.0f});
    // An axis-aligned box (centre and full size, m), faces pointing out.
    void Box(host::Vector3 center, host::Vector3 size, host::Color color, float uvPerMetre = 0.0f);
    // A closed cylinder along the x axis (wheels, calipers), or any axis given by its unit right/up/
    // forward frame: the cylinder runs along `axis`, centred on center (m).
    void Cylinder(host::Vector3 center, host::Vector3 axis, float radius, float length, int segments,
                  host::Color side, host::Color caps);
    // A smooth-sided vertex: for surfaces whose normals are given rather than derived.
    std::int32_t Vertex(host::Vector3 position, host::Vector3 normal, host::Color color, host::Vector2 uv);
    void Index(std::int32_t a, std::int32_t b, std::int32_t c);
    // Every triangle of mesh moved by transform (positions and normals), its colours times tint:
    // static props merged into one mesh draw in one submission.
    void Append(const host::Mesh& mesh, const host::Matrix4x4& transform, host::Color tint = host::Color::White());

    int VertexCount() const { return static_cast<int>(m_positions.size()); }
    std::shared_ptr<host::Mesh> Build(std::string name) const;

private:
    std::vector<host::Vector3> m_positions;
    std::vector<host::Vector3> m_normals;
    std::vector<host::Color> m_colors;
    std::vector<host::Vector2> m_uv;
    std::vector<std::int32_t> m_indices;
};

// Tangents (xyz, w = binormal sign) from positions, normals and UVs, one per vertex.
std::vector<host::Vector4> ComputeTangents(const std::vector<host::Vector3>& positions,
                                           const std::vector<host::Vector3>& normals,
                                           const std::vector<host::Vector2>& uv,
                                           const std::vector<std::int32_t>& triangles);

} // namespace content
