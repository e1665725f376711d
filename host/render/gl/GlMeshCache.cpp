#include "host/render/gl/GlMeshCache.h"

#include "host/render/Mesh.h"
#include "host/render/gl/GlShaderSource.h"

#include <epoxy/gl.h>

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
        Free(gpu);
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
    if (mesh.Vertices().empty() || mesh.Triangles().empty())
        return nullptr;
    GlMesh& gpu = m_meshes[&mesh];
    if (gpu.vao == 0 || !SameSource(gpu, mesh))
        Upload(mesh, gpu);
    gpu.lastUsedFrame = frame;
    return &gpu;
}

void GlMeshCache::Collect(std::int64_t frame)
{
    for (auto it = m_meshes.begin(); it != m_meshes.end();)
    {
        if (frame - it->second.lastUsedFrame > kKeepUnusedFrames)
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
    gpu.hasColors = colors;
    gpu.hasUv = uv;
    gpu.dynamic = mesh.IsDynamic();
    gpu.vertexBytes = total;
    gpu.indexBytes = indexBytes;
    gpu.changeCount = mesh.ChangeCount();
    gpu.verticesData = mesh.Vertices().data();
    gpu.trianglesData = mesh.Triangles().data();
    gpu.vertexCount = n;
}

} // namespace host::gl
