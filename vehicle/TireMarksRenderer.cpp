// TireMarksRenderer: the mark ring, its segment quads and the fade of the oldest ones.
#include "vehicle/TireMarksRenderer.h"

#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/math/Mathf.h"
#include "host/core/math/Quaternion.h"
#include "host/render/Mesh.h"
#include "host/render/MeshFilter.h"
#include "host/render/MeshRenderer.h"
#include "vehicle/CommonTools.h"

#include <algorithm>

namespace Kestrel
{

namespace Mathf = host::Mathf;
using host::Vector2;
using host::Vector3;
using host::Vector4;

// Rebuilds the rings, the working arrays and the mesh from the current settings, so becoming
// active again drops the earlier marks and restarts mark numbering at 0.
void TireMarksRenderer::OnEnable()
{
    // The mesh is in world coordinates.
    GetTransform().SetPositionAndRotation(Vector3::Zero(), host::Quaternion::Identity());
    host::GameObject& object = GetGameObject();
    auto* filter = object.GetComponent<host::MeshFilter>();
    if (filter == nullptr)
        filter = &object.AddComponent<host::MeshFilter>();
    // Only a renderer created here gets the material and has its shadows turned off; one already
    // on the object keeps its own setup.
    if (object.GetComponent<host::MeshRenderer>() == nullptr)
    {
        auto& renderer = object.AddComponent<host::MeshRenderer>();
        renderer.castShadows = false;
        renderer.SetSharedMaterial(material);
    }

    // The floor is written back to the setting. It keeps the ring sizes above zero, which the
    // modulo indexing needs.
    maxMarks = std::max(maxMarks, 10);
    // A strip's first mark makes no segment, so there are more marks than quads. The mark ring
    // gets two slots per segment: 1024 segments give 2048 marks.
    m_markArraySize = 2 * maxMarks;
    m_segmentArraySize = maxMarks;
    m_markPoints.assign(static_cast<std::size_t>(m_markArraySize), MarkPoint{});
    const auto vertexCount = static_cast<std::size_t>(4 * maxMarks);
    m_vertices.assign(vertexCount, Vector3::Zero());
    m_normals.assign(vertexCount, Vector3::Zero());
    m_tangents.assign(vertexCount, Vector4{});
    // White with the intensity as alpha: the material's colour gives the mark its tint.
    m_colors.assign(vertexCount, host::Color{1.0f, 1.0f, 1.0f, 0.0f});
    m_uvs.assign(vertexCount, Vector2::Zero());
    m_triangles.assign(static_cast<std::size_t>(6 * maxMarks), 0);
    m_values.assign(static_cast<std::size_t>(maxMarks), Vector2::Zero());
    m_markCount = 0;
    m_segmentCount = 0;
    m_biasCtx = BiasLerpContext{};
    WriteTextureCoordinates();
    // Each quad owns four vertices: 0 and 1 are the edges at its start, 2 and 3 those at its end.
    // Slot 2 starts at vertex 8 and gets the triangles 8, 10, 9 and 10, 11, 9. The indices depend
    // only on the slot, so they are set once and later uploads leave them out.
    for (int i = 0; i < maxMarks; ++i)
    {
        const std::int32_t v = 4 * i;
        std::int32_t* t = &m_triangles[static_cast<std::size_t>(6 * i)];
        t[0] = v;
        t[1] = v + 2;
        t[2] = v + 1;
        t[3] = v + 2;
        t[4] = v + 3;
        t[5] = v + 1;
    }

    m_mesh = host::Mesh::Create("Tire Marks");
    m_mesh->MarkDynamic();
    m_mesh->SetVertices(m_vertices);
    m_mesh->SetNormals(m_normals);
    m_mesh->SetTangents(m_tangents);
    m_mesh->SetColors(m_colors);
    m_mesh->SetUv(m_uvs);
    (void)m_mesh->SetTriangles(m_triangles); // in range by construction
    m_mesh->RecalculateBounds();
    filter->mesh = m_mesh;
    // The new mesh already holds these arrays, so there is nothing to upload until a segment is
    // added.
    m_segmentsUpdated = false;
}

void TireMarksRenderer::WriteTextureCoordinates()
{
    // Both vertices at one end of a quad share a v coordinate. An offset of 0.05 makes each
    // segment run from 0.05 to 0.95 of the texture.
    for (std::size_t i = 0; i + 3 < m_uvs.size(); i += 4)
    {
        m_uvs[i] = {0.0f, textureOffsetY};
        m_uvs[i + 1] = {1.0f, textureOffsetY};
        m_uvs[i + 2] = {0.0f, 1.0f - textureOffsetY};
        m_uvs[i + 3] = {1.0f, 1.0f - textureOffsetY};
    }
}

// Takes a running mark index, not a slot. It must not be negative, and OnEnable must have sized
// the ring first. Once the ring has wrapped, an old index yields the newer mark that took its
// slot.
const TireMarksRenderer::MarkPoint& TireMarksRenderer::markPoint(int index) const
{
    return m_markPoints[static_cast<std::size_t>(index % m_markArraySize)];
}

int TireMarksRenderer::AddMark(Vector3 pos, Vector3 normal, float pressureRatio, float skidRatio, float width,
                               int lastIndex)
{
    // An empty ring means OnEnable has not run yet, and the modulo below would divide by zero.
    if (!IsActiveAndEnabled() || m_markPoints.empty())
        return -1;
    float intensity = CommonTools::BiasedLerp(pressureRatio, 0.5f + pressureBoost * 0.5f, m_biasCtx);
    if (mode == Mode::PressureAndSkid)
        intensity *= skidRatio;
    // Returning -1 also ends the strip: a caller that passes it back as lastIndex starts a new
    // one, so no quad bridges the gap.
    if (Mathf::Clamp01(intensity) <= 0.0f)
        return -1;

    const Vector3 p = pos + normal * groundOffset;
    // Both points are already lifted by groundOffset, so the comparison is like for like. Squared
    // lengths avoid a root: 0.1 m is tested as 0.01.
    if (lastIndex >= 0 && (p - markPoint(lastIndex).pos).SqrMagnitude() < minDistance * minDistance)
        return lastIndex;

    MarkPoint& current = m_markPoints[static_cast<std::size_t>(m_markCount % m_markArraySize)];
    current.pos = p;
    current.normal = normal;
    current.intensity = Mathf::Clamp01(intensity);
    current.lastIndex = lastIndex;

    // The previous mark must still be in the ring. With 2048 slots and m_markCount at 3000, index
    // 952 shares its slot with the mark just written, so 953 is the oldest that can be joined;
    // hence the strict comparison.
    if (lastIndex >= 0 && m_markCount - m_markArraySize < lastIndex)
    {
        MarkPoint& previous = m_markPoints[static_cast<std::size_t>(lastIndex % m_markArraySize)];
        // The cross product of travel direction and normal points across the strip, and half the
        // width goes to either side of the centre.
        const Vector3 side = Vector3::Cross(p - previous.pos, normal).Normalized();
        const Vector3 half = side * (width * 0.5f);
        current.posl = p + half;
        current.posr = p - half;
        current.tangent = Vector4(side, 1.0f);
        // A strip's first mark had no travel direction when it was added, so it takes its edges
        // from this first segment. Later marks keep the edges they have, which lets neighbouring
        // quads meet without a gap.
        if (previous.lastIndex < 0)
        {
            previous.tangent = current.tangent;
            previous.posl = previous.pos + half;
            previous.posr = previous.pos - half;
        }
        AddSegment(previous, current);
    }
    // The count keeps rising past the ring size; the index handed out is reduced to a slot only on
    // access.
    return m_markCount++;
}

void TireMarksRenderer::AddSegment(const MarkPoint& first, const MarkPoint& second)
{
    // Once the ring is full this slot holds the oldest segment, which is overwritten.
    const int s = m_segmentCount % m_segmentArraySize;
    const auto v = static_cast<std::size_t>(4 * s);
    m_vertices[v] = first.posl;
    m_vertices[v + 1] = first.posr;
    m_vertices[v + 2] = second.posl;
    m_vertices[v + 3] = second.posr;
    m_normals[v] = m_normals[v + 1] = first.normal;
    m_normals[v + 2] = m_normals[v + 3] = second.normal;
    m_tangents[v] = m_tangents[v + 1] = first.tangent;
    m_tangents[v + 2] = m_tangents[v + 3] = second.tangent;
    m_colors[v].a = m_colors[v + 1].a = first.intensity;
    m_colors[v + 2].a = m_colors[v + 3].a = second.intensity;
    // Upload overwrites the alphas with faded ones, so the unfaded intensities are kept here.
    // Fading from the colours instead would compound with each upload.
    m_values[static_cast<std::size_t>(s)] = {first.intensity, second.intensity};
    // Until the ring fills, the slots not yet used collapse onto one point.
    if (m_segmentCount == 0)
        std::fill(m_vertices.begin() + 4, m_vertices.end(), m_vertices[0]);
    ++m_segmentCount;
    m_segmentsUpdated = true;
}

void TireMarksRenderer::LateUpdate()
{
    if (m_segmentsUpdated)
        Upload();
}

void TireMarksRenderer::Upload()
{
    m_segmentsUpdated = false;
    if (!m_mesh)
        return;
    // With a range of 0.5 and 1024 segments, the fade covers 512 ring positions.
    const int fade = static_cast<int>(fadeOutRange * static_cast<float>(maxMarks));
    if (fade >= 1)
    {
        // Unused slots count as the most faded positions. With 600 of 1024 segments in use, empty
        // is 424, so the oldest segment starts at 424/512 of its intensity and 88 segments fade.
        // In a full ring the fade starts at 0 from the slot to be overwritten next.
        const int empty = std::max(0, maxMarks - m_segmentCount);
        const int oldest = m_segmentCount >= maxMarks ? m_segmentCount % maxMarks : 0;
        const float step = 1.0f / static_cast<float>(fade);
        for (int j = empty; j < fade; ++j)
        {
            const int s = (oldest + j - empty) % maxMarks;
            const auto v = static_cast<std::size_t>(4 * s);
            const Vector2 value = m_values[static_cast<std::size_t>(s)];
            const float k = step * static_cast<float>(j);
            m_colors[v].a = m_colors[v + 1].a = k * value.x;
            m_colors[v + 2].a = m_colors[v + 3].a = step + k * value.y;
        }
    }
    // Texture coordinates and triangles are not copied, because they do not change after OnEnable.
    std::copy(m_vertices.begin(), m_vertices.end(), m_mesh->EditVertices().begin());
    std::copy(m_normals.begin(), m_normals.end(), m_mesh->EditNormals().begin());
    std::copy(m_tangents.begin(), m_tangents.end(), m_mesh->EditTangents().begin());
    std::copy(m_colors.begin(), m_colors.end(), m_mesh->EditColors().begin());
    // The bounds have to follow the quads that were just written.
    m_mesh->RecalculateBounds();
}

// Moves every vertex to one point, so the old quads have no area whatever their colours. Numbering
// restarts at 0, so indices returned earlier no longer identify their marks.
void TireMarksRenderer::Clear()
{
    if (!IsActiveAndEnabled() || !m_mesh)
        return;
    m_markCount = 0;
    m_segmentCount = 0;
    std::fill(m_vertices.begin(), m_vertices.end(), Vector3::Zero());
    std::copy(m_vertices.begin(), m_vertices.end(), m_mesh->EditVertices().begin());
    // Lets the next LateUpdate run a full upload, which also refreshes the bounds.
    m_segmentsUpdated = true;
}

} // namespace Kestrel
