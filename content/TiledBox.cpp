// TiledBox: boxes with UVs in metres.
#include "content/TiledBox.h"

#include "content/MeshBuilder.h"

#include "host/core/math/Color.h"
#include "host/render/Mesh.h"

#include <cmath>

namespace content
{

using host::Vector2;
using host::Vector3;

std::shared_ptr<host::Mesh> TiledBox(Vector3 size, float tileMetres)
{
    // A zero or negative tile size falls back to one tile per metre, which also avoids dividing by
    // zero.
    const float perMetre = tileMetres > 0.0f ? 1.0f / tileMetres : 1.0f;
    MeshBuilder builder;
    const Vector3 axes[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    const Vector3 half = size * 0.5f;
    for (const Vector3& n : axes)
    {
        // Two tangents with n = u x v: the triangles below wind clockwise seen from outside.
        const Vector3 helper = std::fabs(n.y) > 0.5f ? Vector3{0, 0, 1} : Vector3{0, 1, 0};
        const Vector3 u = Vector3::Cross(helper, n);
        const Vector3 v = Vector3::Cross(n, u);
        const Vector3 corners[4] = {n - u - v, n - u + v, n + u + v, n + u - v};
        std::int32_t index[4];
        for (int i = 0; i < 4; ++i)
        {
            // n, u and v lie along three different axes, so every component of a corner is +1 or
            // -1 and scaling by half lands on a corner of the box. For size (4, 2, 10) the top
            // face's first corner (1, 1, -1) becomes (2, 1, -5), and with 2 m tiles its UV is (1,
            // -2.5).
            const Vector3 p = Vector3::Scale(corners[i], half);
            Vector2 uv;
            if (std::fabs(n.y) > 0.5f)
                uv = {p.x, p.z};
            else if (std::fabs(n.x) > 0.5f)
                uv = {p.z, p.y};
            else
                uv = {p.x, p.y};
            // Corners are added anew for each face, because faces that meet there need different
            // normals and UVs.
            index[i] = builder.Vertex(p, n, host::Color::White(), uv * perMetre);
        }
        builder.Index(index[0], index[2], index[1]);
        builder.Index(index[0], index[3], index[2]);
    }
    return builder.Build("Tiled box");
}

} // namespace content
