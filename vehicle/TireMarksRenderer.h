#pragma once
// TireMarksRenderer: the skid marks and tracks left on one kind of ground, shared by every car. A
// ring of mark points and a ring of quads (segments) in one world-space mesh on its own object: each
// mark joins the previous mark of its wheel's strip with a quad whose alpha follows the mark
// intensity; the oldest quads are overwritten once the ring is full, and the oldest share of it
// fades towards transparent. Everything is allocated when it becomes active; adding a mark touches
// one quad and the mesh is uploaded at most once per frame (LateUpdate), only after a change.
// Main thread only. Units: metres.

#include "host/core/Component.h"
#include "host/core/math/Color.h"
#include "host/core/math/Vector2.h"
#include "host/core/math/Vector3.h"
#include "host/core/math/Vector4.h"
#include "vehicle/BiasLerpContext.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace host
{
class Material;
class Mesh;
} // namespace host

namespace Kestrel
{

class TireMarksRenderer : public host::ComponentOf<TireMarksRenderer>
{
public:
    enum class Mode : std::int32_t
    {
        PressureAndSkid = 0, // dark where the tire slides under load (asphalt)
        PressureOnly = 1,    // wherever the tire presses (tracks in sand or grass)
    };

    struct MarkPoint
    {
        host::Vector3 pos;
        host::Vector3 normal;
        host::Vector4 tangent;
        host::Vector3 posl; // left edge
        host::Vector3 posr; // right edge
        float intensity = 0.0f;
        int lastIndex = 0; // the previous mark of the strip, -1 for the first
    };

    Mode mode = Mode::PressureAndSkid;
    float pressureBoost = 0.0f;   // bias of the load-to-intensity curve
    int maxMarks = 1024;          // segments kept; at least 10
    float minDistance = 0.1f;     // m between consecutive marks of a strip
    float groundOffset = 0.02f;   // m above the ground along its normal
    float textureOffsetY = 0.05f; // texture inset at both ends of a segment (read on becoming active)
    float fadeOutRange = 0.5f;    // share of the ring over which the oldest marks fade
    std::shared_ptr<host::Material> material;

    // Adds a mark at pos (m, world) on ground with the given normal; pressureRatio and skidRatio in
    // [0, 1], width (m). Returns the index of the new mark (pass it as lastIndex next time), lastIndex
    // itself when pos is closer than minDistance to that mark, or -1 when nothing was added.
    int AddMark(host::Vector3 pos, host::Vector3 normal, float pressureRatio, float skidRatio, float width,
                int lastIndex);
    void Clear();

    int markCount() const { return m_markCount; }
    int segmentCount() const { return m_segmentCount; }
    const std::shared_ptr<host::Mesh>& mesh() const { return m_mesh; }
    const MarkPoint& markPoint(int index) const; // ring slot of a mark index

    void OnEnable() override;
    void LateUpdate() override;
    // Copies the changed quads into the mesh with the fade applied; LateUpdate calls it.
    void Upload();

private:
    void AddSegment(const MarkPoint& first, const MarkPoint& second);
    void WriteTextureCoordinates();

    int m_markCount = 0;
    int m_markArraySize = 0;
    std::vector<MarkPoint> m_markPoints;
    BiasLerpContext m_biasCtx;
    bool m_segmentsUpdated = false;
    int m_segmentCount = 0;
    int m_segmentArraySize = 0;
    std::shared_ptr<host::Mesh> m_mesh;
    std::vector<host::Vector3> m_vertices;
    std::vector<host::Vector3> m_normals;
    std::vector<host::Vector4> m_tangents;
    std::vector<host::Color> m_colors;
    std::vector<host::Vector2> m_uvs;
    std::vector<std::int32_t> m_triangles;
    std::vector<host::Vector2> m_values; // intensity at the start and end of each segment
};

} // namespace Kestrel
