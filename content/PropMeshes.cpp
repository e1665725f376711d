/*
 * Turns a size, a colour and, for round shapes, a step count into a finished mesh. The functions
 * share no state: each fills its own MeshBuilder and returns what Build makes, so a repeated call
 * builds again. Several shapes bake darker multiples of the colour into their side and lower
 * faces. Corner order decides which way a face looks, so corners must not be reordered freely.
 */
#include "content/PropMeshes.h"

#include "content/MeshBuilder.h"
#include "host/core/math/Mathf.h"
#include "host/render/Mesh.h"

namespace content
{

using host::Color;
using host::Vector3;

std::shared_ptr<host::Mesh> BoxProp(Vector3 size, Color color)
{
    MeshBuilder b;
    b.Box({0.0f, size.y * 0.5f, 0.0f}, size, color, 0.5f);
    return b.Build("Box");
}

std::shared_ptr<host::Mesh> RampProp(Vector3 size, Color color)
{
    MeshBuilder b;
    const float x = size.x * 0.5f;
    const float z = size.z * 0.5f;
    const float h = size.y;
    const Vector3 fl{-x, 0.0f, -z}, fr{x, 0.0f, -z}, bl{-x, 0.0f, z}, br{x, 0.0f, z};
    const Vector3 tl{-x, h, z}, tr{x, h, z};
    // Texture repeats follow the real length of the incline, one per 2 m: a 4 x 1.6 x 7 m ramp has
    // a slope of about 7.18 m, so about 3.59 repeats up it and 2 across.
    const float slope = Vector3::Distance(fl, tl);
    b.Quad(fl, tl, tr, fr, color, {slope * 0.5f, size.x * 0.5f}); // the driving slope
    b.Quad(br, tr, tl, bl, color, {size.x * 0.5f, h * 0.5f});     // the back wall
    b.Triangle(fl, bl, tl, color * 0.85f);                        // left side
    b.Triangle(fr, tr, br, color * 0.85f);                        // right side
    b.Quad(fl, fr, br, bl, color * 0.6f);                         // underside
    return b.Build("Ramp");
}

std::shared_ptr<host::Mesh> WedgeProp(Vector3 size, Color color)
{
    MeshBuilder b;
    const float x = size.x * 0.5f;
    const float z = size.z * 0.5f;
    const float h = size.y;
    const Vector3 lf{-x, 0.0f, -z}, rf{x, 0.0f, -z}, lb{-x, 0.0f, z}, rb{x, 0.0f, z};
    const Vector3 tf{0.0f, h, -z}, tb{0.0f, h, z};
    b.Quad(lf, lb, tb, tf, color, {size.z * 0.5f, 1.0f}); // left slope
    b.Quad(rb, rf, tf, tb, color, {size.z * 0.5f, 1.0f}); // right slope
    b.Triangle(lf, tf, rf, color * 0.85f);                // front
    b.Triangle(rb, tb, lb, color * 0.85f);                // back
    b.Quad(lf, rf, rb, lb, color * 0.6f);                 // underside
    return b.Build("Wedge");
}

std::shared_ptr<host::Mesh> CylinderProp(Vector3 size, int segments, Color color)
{
    MeshBuilder b;
    b.Cylinder({0.0f, size.y * 0.5f, 0.0f}, Vector3::Up(), size.x * 0.5f, size.y, segments, color,
               color * 0.9f);
    return b.Build("Cylinder");
}

std::shared_ptr<host::Mesh> LoopSegmentProp(float radius, float width, float startDegrees, float endDegrees,
                                            int segments, float thickness, Color color)
{
    MeshBuilder b;
    // Zero or negative steps would skip the loop and leave the mesh empty.
    segments = host::Mathf::Max(segments, 1);
    const float x = width * 0.5f;
    // Angle 0 is the bottom of the circle, whose centre sits radius above the ground.
    auto point = [&](float degrees, float r)
    {
        const float a = degrees * host::Mathf::Deg2Rad;
        // At 0 degrees the inner face is at y = 0 and the outer one at -thickness, so the slab
        // hangs below the ground line.
        return Vector3{0.0f, radius - host::Mathf::Cos(a) * r, host::Mathf::Sin(a) * r};
    };
    for (int i = 0; i < segments; ++i)
    {
        // The end angle of one step and the start angle of the next come from the same expression,
        // so neighbouring pieces meet without a crack. The end must lie above the start: a falling
        // range reverses the corner order and turns the faces inside out.
        const float a0 = host::Mathf::Lerp(startDegrees, endDegrees, static_cast<float>(i) / segments);
        const float a1 = host::Mathf::Lerp(startDegrees, endDegrees, static_cast<float>(i + 1) / segments);
        const Vector3 in0 = point(a0, radius), in1 = point(a1, radius);
        const Vector3 out0 = point(a0, radius + thickness), out1 = point(a1, radius + thickness);
        const Vector3 l{-x, 0.0f, 0.0f}, r{x, 0.0f, 0.0f};
        b.Quad(in0 + l, in1 + l, in1 + r, in0 + r, color, {1.0f, 1.0f}); // driving face, towards the centre
        b.Quad(out0 + r, out1 + r, out1 + l, out0 + l, color * 0.7f);    // outside
        b.Quad(in0 + l, out0 + l, out1 + l, in1 + l, color * 0.85f);     // left edge
        b.Quad(in1 + r, out1 + r, out0 + r, in0 + r, color * 0.85f);     // right edge
    }
    return b.Build("Loop Segment");
}

std::shared_ptr<host::Mesh> PlatformProp(Vector3 size, Color color)
{
    MeshBuilder b;
    // The top band is 0.15 m thick, or half the height on thin slabs so that the body below keeps
    // some height: 0.6 m splits into 0.15 and 0.45, 0.2 m into 0.1 and 0.1.
    const float rim = host::Mathf::Min(0.15f, size.y * 0.5f);
    b.Box({0.0f, size.y - rim * 0.5f, 0.0f}, {size.x, rim, size.z}, color, 0.5f);
    b.Box({0.0f, (size.y - rim) * 0.5f, 0.0f}, {size.x * 0.98f, size.y - rim, size.z * 0.98f}, color * 0.55f,
          0.5f);
    return b.Build("Platform");
}

} // namespace content
