#include "host/render/gl/GlMeshCache.h"

#include "host/render/Mesh.h"
#include "host/render/gl/GlShaderSource.h"

#include <epoxy/gl.h>

#include <cstring>
#include <vector>

namespace host::gl
{
namespace
{

bool SameSource(const GlMesh& gpu, const Mesh& mesh)
{
    return gpu.changeCount == mesh.ChangeCount() && gpu.verticesData == mesh.Vertices().data() &&
           gpu.trianglesData == mesh.Triangles().data() && gpu.vertexCount == mesh.Vertices().size();
}

template <class T> std::size_t BytesOf(const std::vector<T>& v)
{
    return v.size() * sizeof(T);
}

} // namespace

GlMeshCache::~GlMeshCache()
{
    for (auto& [mesh, gpu] : m_meshes)
    {
        if (gpu.released)
            if (const std::shared_ptr<const Mesh> alive = gpu.owner.lock())
                ReadBack(*alive, gpu);
        Free(gpu);
    }
}

void GlMeshCache::ReadBack(const Mesh& mesh, const GlMesh& gpu)
{
    // Mapping for reading, which both desktop GL and GL ES offer; the copy-read target leaves the
    // vertex array's own bindings alone.
    MeshArrays arrays;
    const std::size_t n = gpu.vertexCount;
    glBindBuffer(GL_COPY_READ_BUFFER, gpu.vertexBuffer);
    if (const auto* bytes = static_cast<const unsigned char*>(glMapBufferRange(
            GL_COPY_READ_BUFFER, 0, static_cast<GLsizeiptr>(gpu.vertexBytes), GL_MAP_READ_BIT)))
    {
        std::size_t offset = 0;
        auto take = [&](auto& target, bool present)
        {
            if (!present)
                return;
            target.resize(n);
            std::memcpy(target.data(), bytes + offset, n * sizeof(target[0]));
            offset += n * sizeof(target[0]);
        };
        take(arrays.vertices, true);
        take(arrays.normals, gpu.hasNormals);
        take(arrays.tangents, gpu.hasTangents);
        take(arrays.colors, gpu.hasColors);
        take(arrays.uv, gpu.hasUv);
        glUnmapBuffer(GL_COPY_READ_BUFFER);
    }
    glBindBuffer(GL_COPY_READ_BUFFER, gpu.indexBuffer);
    if (const auto* bytes = static_cast<const unsigned char*>(glMapBufferRange(
            GL_COPY_READ_BUFFER, 0, static_cast<GLsizeiptr>(gpu.indexBytes), GL_MAP_READ_BIT)))
    {
        arrays.triangles.resize(static_cast<std::size_t>(gpu.indexCount));
        std::memcpy(arrays.triangles.data(), bytes, arrays.triangles.size() * sizeof(std::int32_t));
        glUnmapBuffer(GL_COPY_READ_BUFFER);
    }
    glBindBuffer(GL_COPY_READ_BUFFER, 0);
    if (arrays.vertices.size() == n && arrays.triangles.size() == static_cast<std::size_t>(gpu.indexCount))
        mesh.RestoreArrays(std::move(arrays));
}

void GlMeshCache::Free(GlMesh& gpu)
{
    if (gpu.vao != 0)
        glDeleteVertexArrays(1, &gpu.vao);
    if (gpu.vertexBuffer != 0)
        glDeleteBuffers(1, &gpu.vertexBuffer);
    if (gpu.indexBuffer != 0)
        glDeleteBuffers(1, &gpu.indexBuffer);
    gpu = GlMesh{};
}

const GlMesh* GlMeshCache::Prepare(const Mesh& mesh, std::int64_t frame)
{
    auto it = m_meshes.find(&mesh);
    // A released mesh that died left its copy behind; a new mesh now has its address.
    if (it != m_meshes.end() && it->second.released && it->second.owner.expired())
    {
        Free(it->second);
        m_meshes.erase(it);
        it = m_meshes.end();
    }
    // Drawn from the GPU copy while the mesh has not changed since it gave up its arrays.
    if (it != m_meshes.end() && it->second.released && mesh.ArraysReleased() &&
        it->second.changeCount == mesh.ChangeCount())
    {
        it->second.lastUsedFrame = frame;
        return &it->second;
    }
    if (mesh.Vertices().empty() || mesh.Triangles().empty())
        return nullptr;
    GlMesh& gpu = it != m_meshes.end() ? it->second : m_meshes[&mesh];
    if (gpu.vao == 0 || gpu.released || !SameSource(gpu, mesh))
    {
        Upload(mesh, gpu);
        gpu.uploadFrame = frame;
    }
    gpu.lastUsedFrame = frame;
    ReleaseIfSettled(mesh, gpu, frame);
    return &gpu;
}

void GlMeshCache::Collect(std::int64_t frame)
{
    for (auto it = m_meshes.begin(); it != m_meshes.end();)
    {
        // A released copy goes with its mesh; any other after a few frames undrawn.
        const GlMesh& gpu = it->second;
        if (gpu.released ? gpu.owner.expired() : frame - gpu.lastUsedFrame > kKeepUnusedFrames)
        {
            Free(it->second);
            it = m_meshes.erase(it);
        }
        else
        {
            ++it;
        }
    }
}

void GlMeshCache::Upload(const Mesh& mesh, GlMesh& gpu)
{
    ++m_uploads;
    const std::size_t n = mesh.Vertices().size();
    // Optional attributes of the wrong length are left out, as the mesh contract says.
    const bool normals = mesh.Normals().size() == n;
    const bool tangents = mesh.Tangents().size() == n;
    const bool colors = mesh.Colors().size() == n;
    const bool uv = mesh.Uv().size() == n;

    // One buffer, one block per attribute: a partial attribute set needs no interleaving rules.
    const std::size_t posBytes = BytesOf(mesh.Vertices());
    const std::size_t normalBytes = normals ? BytesOf(mesh.Normals()) : 0;
    const std::size_t tangentBytes = tangents ? BytesOf(mesh.Tangents()) : 0;
    const std::size_t colorBytes = colors ? BytesOf(mesh.Colors()) : 0;
    const std::size_t uvBytes = uv ? BytesOf(mesh.Uv()) : 0;
    const std::size_t total = posBytes + normalBytes + tangentBytes + colorBytes + uvBytes;
    const std::size_t indexBytes = BytesOf(mesh.Triangles());
    const GLenum usage = mesh.IsDynamic() ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;

    if (gpu.vao == 0)
    {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vertexBuffer);
        glGenBuffers(1, &gpu.indexBuffer);
    }
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    const bool sameLayout = gpu.vertexBytes == total && gpu.hasNormals == normals &&
                            gpu.hasColors == colors && gpu.hasUv == uv && gpu.dynamic == mesh.IsDynamic();
    if (!sameLayout)
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(total), nullptr, usage);
    std::size_t offset = 0;
    auto block = [&](unsigned location, int components, const void* data, std::size_t bytes)
    {
        if (bytes == 0)
        {
            glDisableVertexAttribArray(location);
            return;
        }
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(bytes), data);
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, 0,
                              reinterpret_cast<const void*>(static_cast<std::uintptr_t>(offset)));
        offset += bytes;
    };
    block(kAttribPosition, 3, mesh.Vertices().data(), posBytes);
    block(kAttribNormal, 3, mesh.Normals().data(), normalBytes);
    block(kAttribTangent, 4, mesh.Tangents().data(), tangentBytes);
    block(kAttribColor, 4, mesh.Colors().data(), colorBytes);
    block(kAttribUv, 2, mesh.Uv().data(), uvBytes);

    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    if (gpu.indexBytes != indexBytes || !sameLayout)
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexBytes), mesh.Triangles().data(),
                     usage);
    else
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indexBytes),
                        mesh.Triangles().data());
    glBindVertexArray(0);

    gpu.indexCount = static_cast<int>(mesh.Triangles().size());
    gpu.hasNormals = normals;
    gpu.hasTangents = tangents;
    gpu.hasColors = colors;
    gpu.hasUv = uv;
    gpu.dynamic = mesh.IsDynamic();
    gpu.vertexBytes = total;
    gpu.indexBytes = indexBytes;
    gpu.changeCount = mesh.ChangeCount();
    gpu.verticesData = mesh.Vertices().data();
    gpu.trianglesData = mesh.Triangles().data();
    gpu.vertexCount = n;
    gpu.released = false;
    gpu.owner.reset();
}

void GlMeshCache::ReleaseIfSettled(const Mesh& mesh, GlMesh& gpu, std::int64_t frame)
{
    // Not in the frame of its upload: an object made during a frame is drawn in it before its
    // components start, and one of them may still mark the mesh deformable and read it.
    if (frame < gpu.uploadFrame + 2 || mesh.IsDeformable())
        return;
    // Dents and tire marks read and rewrite a deformable mesh's arrays; a mesh whose life cannot be
    // followed (not held by a shared_ptr) may have its copy collected and need them again.
    std::weak_ptr<const Mesh> owner = mesh.weak_from_this();
    if (owner.expired())
        return;
    mesh.ReleaseArrays();
    gpu.released = true;
    gpu.owner = std::move(owner);
    gpu.verticesData = nullptr;
    gpu.trianglesData = nullptr;
}

} // namespace host::gl
