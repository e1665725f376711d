#include "content/CarModel.h"

#include "content/MeshBuilder.h"
#include "host/core/GameObject.h"
#include "host/core/World.h"
#include "host/render/Material.h"
#include "host/render/Mesh.h"
#include "host/render/MeshFilter.h"
#include "host/render/MeshRenderer.h"

namespace content
{

using host::Color;
using host::Vector3;

namespace
{

// A box whose top face is narrower and shorter than its bottom: car shoulders and cabins.
void TaperedBlock(MeshBuilder& b, float y0, float y1, float bottomHalfX, float bottomZ0, float bottomZ1,
                  float topHalfX, float topZ0, float topZ1, Color color, bool bottomFace)
{
    const Vector3 b0{-bottomHalfX, y0, bottomZ0}, b1{bottomHalfX, y0, bottomZ0};
    const Vector3 b2{bottomHalfX, y0, bottomZ1}, b3{-bottomHalfX, y0, bottomZ1};
    const Vector3 t0{-topHalfX, y1, topZ0}, t1{topHalfX, y1, topZ0};
    const Vector3 t2{topHalfX, y1, topZ1}, t3{-topHalfX, y1, topZ1};
    b.Quad(b0, t0, t1, b1, color); // rear (-z)
    b.Quad(b2, t2, t3, b3, color); // front (+z)
    b.Quad(b3, t3, t0, b0, color); // left
    b.Quad(b1, t1, t2, b2, color); // right
    b.Quad(t0, t3, t2, t1, color); // top
    if (bottomFace)
        b.Quad(b3, b0, b1, b2, color);
}

} // namespace

void WheelPositions(const CarStyle& s, Vector3 (&out)[4])
{
    const float x = s.width * 0.5f - s.wheelWidth * 0.5f;
    const float front = s.axleMidZ + s.wheelbase * 0.5f;
    const float rear = s.axleMidZ - s.wheelbase * 0.5f;
    const float y = s.wheelRadius;
    out[0] = {-x, y, front};
    out[1] = {x, y, front};
    out[2] = {-x, y, rear};
    out[3] = {x, y, rear};
}

namespace
{

// The painted lower body with a well cut round each axle: full-width boxes between the wells and a
// narrow dark liner inside them, so the wheels stand clear of the body from the side.
void LowerBody(MeshBuilder& b, const CarStyle& s, float y0, float y1, Color paint)
{
    const float halfL = s.length * 0.5f;
    const float z0 = -halfL + 0.05f;
    const float z1 = halfL - 0.05f;
    const float gap = 0.06f + s.wheelRadius * 0.15f;
    const float reach = s.wheelRadius + gap;
    const float rearAxle = s.axleMidZ - s.wheelbase * 0.5f;
    const float frontAxle = s.axleMidZ + s.wheelbase * 0.5f;
    // Wells clamped to the body; they never overlap, even on a very short wheelbase.
    const float mid = s.axleMidZ;
    const float wells[2][2] = {
        {host::Mathf::Clamp(rearAxle - reach, z0, z1), host::Mathf::Clamp(rearAxle + reach, z0, mid)},
        {host::Mathf::Clamp(frontAxle - reach, mid, z1), host::Mathf::Clamp(frontAxle + reach, z0, z1)},
    };
    const float height = y1 - y0;
    const float yMid = (y0 + y1) * 0.5f;
    auto painted = [&](float za, float zb)
    {
        if (zb - za > 0.01f)
            b.Box({0.0f, yMid, (za + zb) * 0.5f}, {s.width, height, zb - za}, paint);
    };
    painted(z0, wells[0][0]);
    painted(wells[0][1], wells[1][0]);
    painted(wells[1][1], z1);
    const float liner = host::Mathf::Max(s.width - 2.0f * (s.wheelWidth + 0.04f), s.width * 0.3f);
    const Color dark{0.05f, 0.05f, 0.055f, 1.0f};
    for (const auto& well : wells)
        if (well[1] - well[0] > 0.01f)
            b.Box({0.0f, yMid, (well[0] + well[1]) * 0.5f}, {liner, height, well[1] - well[0]}, dark);
    // Sills between the wells, bumpers at both ends.
    const float sill0 = wells[0][1];
    const float sill1 = wells[1][0];
    if (sill1 - sill0 > 0.01f)
        b.Box({0.0f, s.ground + 0.06f, (sill0 + sill1) * 0.5f}, {s.width * 1.01f, 0.12f, sill1 - sill0},
              s.trim);
    b.Box({0.0f, s.ground + 0.14f, halfL - 0.08f}, {s.width * 0.98f, 0.2f, 0.18f}, s.trim);
    b.Box({0.0f, s.ground + 0.14f, -halfL + 0.08f}, {s.width * 0.98f, 0.2f, 0.18f}, s.trim);
}

// A wing on two posts over the boot: painted blade, trim posts.
void RearWing(MeshBuilder& b, const CarStyle& s, float top, Color paint)
{
    const float halfL = s.length * 0.5f;
    const float z = -halfL + 0.22f;
    const float lift = 0.12f + s.bodyHeight * 0.1f;
    for (const float side : {-1.0f, 1.0f})
        b.Box({side * s.width * 0.3f, top + lift * 0.5f, z}, {0.05f, lift, 0.12f}, s.trim);
    b.Box({0.0f, top + lift + 0.02f, z - 0.03f}, {s.width * 0.92f, 0.04f, 0.3f}, paint);
}

} // namespace

std::shared_ptr<host::Mesh> BuildWheelMesh(const CarStyle& s)
{
    MeshBuilder b;
    const Color rubber{0.06f, 0.06f, 0.065f, 1.0f};
    const Color rim{0.75f, 0.76f, 0.78f, 1.0f};
    b.Cylinder(Vector3::Zero(), Vector3::Right(), s.wheelRadius, s.wheelWidth, 28, rubber, rubber);
    b.Cylinder(Vector3::Zero(), Vector3::Right(), s.wheelRadius * 0.62f, s.wheelWidth + 0.02f, 20, rim, rim);
    // Five spokes proud of the rim face on both sides, so a turning wheel reads as turning.
    for (int i = 0; i < 5; ++i)
    {
        const float a = static_cast<float>(i) / 5.0f * 2.0f * host::Mathf::PI;
        const Vector3 dir{0.0f, host::Mathf::Sin(a), host::Mathf::Cos(a)};
        const Vector3 mid = dir * (s.wheelRadius * 0.32f);
        const Vector3 size{s.wheelWidth + 0.04f,
                           0.05f + 0.5f * host::Mathf::Abs(dir.z) * s.wheelRadius * 0.5f,
                           0.05f + 0.5f * host::Mathf::Abs(dir.y) * s.wheelRadius * 0.5f};
        b.Box(mid, size, s.trim);
    }
    return b.Build("Car Wheel");
}

std::shared_ptr<host::Mesh> BuildCaliperMesh(const CarStyle& s)
{
    MeshBuilder b;
    b.Box({0.0f, s.wheelRadius * 0.38f, -s.wheelRadius * 0.2f},
          {0.06f, s.wheelRadius * 0.45f, s.wheelRadius * 0.35f}, Color::White());
    return b.Build("Car Caliper");
}

CarMeshes BuildCarMeshes(const CarStyle& s)
{
    CarMeshes meshes;
    const Color paint = Color::White(); // the paint material's colour shows through
    const float halfL = s.length * 0.5f;
    const float halfW = s.width * 0.5f;
    const float lowerTop = s.ground + s.bodyHeight * 0.55f;
    const float top = s.ground + s.bodyHeight;
    {
        MeshBuilder b;
        LowerBody(b, s, s.ground + 0.1f, lowerTop, paint);
        // The shoulders close underneath: that face is the roof of the wheel wells.
        TaperedBlock(b, lowerTop, top, halfW, -halfL + 0.02f, halfL - 0.02f, halfW * 0.93f, -halfL + 0.25f,
                     halfL - 0.45f, paint, true);
        if (s.spoiler)
            RearWing(b, s, top, paint);
        meshes.body = b.Build("Car Body");
    }
    {
        MeshBuilder b;
        const Color glass{0.16f, 0.22f, 0.3f, 1.0f};
        const Color frame{0.1f, 0.1f, 0.11f, 1.0f};
        const float z0 = halfL * s.cabinRear;
        const float z1 = halfL * s.cabinFront;
        const float footLength = z1 - z0;
        // Rear window and windscreen lean in by shares of the foot, so short cabins keep a roof.
        TaperedBlock(b, top - 0.01f, top + s.cabinHeight, halfW * s.cabinWidth, z0, z1,
                     halfW * s.cabinWidth * 0.84f, z0 + footLength * 0.17f, z1 - footLength * 0.32f, glass,
                     false);
        b.Box({0.0f, top + s.cabinHeight + 0.01f, (z0 + z1) * 0.5f - footLength * 0.06f},
              {s.width * s.cabinWidth * 0.82f, 0.03f, footLength * 0.5f}, frame);
        // Lights: warm white at the front, red at the back.
        const Color head{1.0f, 0.95f, 0.8f, 1.0f};
        const Color tail{0.85f, 0.05f, 0.05f, 1.0f};
        for (const float side : {-1.0f, 1.0f})
        {
            b.Box({side * halfW * 0.68f, lowerTop - 0.05f, halfL - 0.005f}, {s.width * 0.22f, 0.1f, 0.04f},
                  head);
            b.Box({side * halfW * 0.72f, lowerTop - 0.02f, -halfL + 0.005f}, {s.width * 0.2f, 0.09f, 0.04f},
                  tail);
        }
        meshes.cabin = b.Build("Car Cabin");
    }
    meshes.wheel = BuildWheelMesh(s);
    meshes.caliper = BuildCaliperMesh(s);
    return meshes;
}

host::GameObject& SpawnCarModel(host::World& world, const CarMeshes& meshes, const CarMaterials& materials,
                                const CarStyle& style, const char* name)
{
    host::GameObject& root = world.CreateObject(name);
    auto part = [&](const char* partName, host::GameObject& parent, const std::shared_ptr<host::Mesh>& mesh,
                    const std::shared_ptr<host::Material>& material, Vector3 position) -> host::GameObject&
    {
        host::GameObject& object = world.CreateObject(partName, &parent);
        object.GetTransform().SetLocalPosition(position);
        object.AddComponent<host::MeshFilter>().mesh = mesh;
        object.AddComponent<host::MeshRenderer>().SetSharedMaterial(material);
        return object;
    };
    part("Body", root, meshes.body, materials.paint, Vector3::Zero());
    part("Cabin", root, meshes.cabin, materials.glass, Vector3::Zero());
    Vector3 wheels[4];
    WheelPositions(style, wheels);
    const char* names[4] = {"Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR"};
    const char* calipers[4] = {"Caliper FL", "Caliper FR", "Caliper RL", "Caliper RR"};
    for (int i = 0; i < 4; ++i)
    {
        part(names[i], root, meshes.wheel, materials.tire, wheels[i]);
        // Calipers hold still on the inner side of each wheel while it turns, so they are not its children.
        const float inboard = wheels[i].x < 0.0f ? 1.0f : -1.0f;
        part(calipers[i], root, meshes.caliper, materials.caliper,
             wheels[i] + Vector3{inboard * (style.wheelWidth * 0.5f + 0.04f), 0.0f, 0.0f});
    }
    return root;
}

} // namespace content
