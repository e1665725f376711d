#pragma once
// GlMeshCache: the GPU copies of the meshes being drawn, one vertex array with its buffers per mesh.
// A mesh is uploaded the first time it is drawn and again only when its ChangeCount() moved (dynamic
// meshes stream through GL_DYNAMIC_DRAW buffers); a copy not drawn for a few frames is freed. Meshes
// are known by address, so the cache also remembers each mesh's array addresses and sizes: a new
// mesh that happens to reuse a freed one's address never draws the old one's triangles.
//
// Drawn again two frames after its upload, a mesh that is not deformable and is owned by a
// shared_ptr gives up its CPU arrays (Mesh::ReleaseArrays): by then the scene that made it is built,
// its colliders have read it and the components of its object have started (and could mark it). Its
// GPU copy is then kept for as long as the mesh lives, drawn or not, since it cannot be uploaded
// again; a weak reference tells when it died, so a new mesh at its address starts afresh. When the
// cache itself goes (its renderer closes) while such a mesh lives on, the arrays are read back into
// it first, so the next renderer can upload it. Owns the GL objects; needs its context current.
// Main thread only.

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace host
{
class Mesh;
}

namespace host::gl
{

struct GlMesh
{
    unsigned vao = 0;
    unsigned vertexBuffer = 0;
    unsigned indexBuffer = 0;
    int indexCount = 0;
    bool hasNormals = false;
    bool hasTangents = false;
    bool hasColors = false;
    bool hasUv = false;
    bool dynamic = false;
    std::size_t vertexBytes = 0; // capacity of the vertex buffer
    std::size_t indexBytes = 0;
    // What the upload was made from.
    std::uint64_t changeCount = 0;
    const void* verticesData = nullptr;
    const void* trianglesData = nullptr;
    std::size_t vertexCount = 0;
    std::weak_ptr<const Mesh> owner; // set when the mesh's CPU arrays were released
    bool released = false;
    std::int64_t uploadFrame = 0;
    std::int64_t lastUsedFrame = 0;
};

class GlMeshCache
{
public:
    static constexpr std::int64_t kKeepUnusedFrames = 3;

    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // The mesh's GPU copy, uploaded now when it is new or changed; nullptr for a mesh with nothing to draw.
    const GlMesh* Prepare(const Mesh& mesh, std::int64_t frame);
    // Frees copies not drawn in the last kKeepUnusedFrames frames.
    void Collect(std::int64_t frame);

    std::size_t Count() const { return m_meshes.size(); }
    std::int64_t Uploads() const { return m_uploads; }

private:
    void Upload(const Mesh& mesh, GlMesh& gpu);
    static void Free(GlMesh& gpu);
    static void ReadBack(const Mesh& mesh, const GlMesh& gpu);
    static void ReleaseIfSettled(const Mesh& mesh, GlMesh& gpu, std::int64_t frame);

    std::unordered_map<const Mesh*, GlMesh> m_meshes;
    std::int64_t m_uploads = 0;
};

} // namespace host::gl
