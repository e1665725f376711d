// SceneryMeshes: course dressing made in code.
#include "content/SceneryMeshes.h"

#include "content/MeshBuilder.h"

#include "host/core/math/Mathf.h"
#include "host/core/math/Matrix4x4.h"
#include "host/core/math/Quaternion.h"
#include "host/core/math/Random.h"
#include "host/render/Mesh.h"

#include <array>
#include <cmath>

namespace content
{

using host::Color;
using host::Vector2;
using host::Vector3;

namespace
{

constexpr float kTau = 2.0f * host::Mathf::PI;

// A triangle wound so its front faces along hint.
void Facing(MeshBuilder& b, Vector3 p0, Vector3 p1, Vector3 p2, Color c, Vector3 hint)
{
    // The cross product of the two edges gives the side the winding faces; only its sign against
    // hint counts, so hint needs no unit length. Swapping the last two corners flips the face.
    if (Vector3::Dot(Vector3::Cross(p1 - p0, p2 - p0), hint) >= 0.0f)
        b.Triangle(p0, p1, p2, c);
    else
        b.Triangle(p0, p2, p1, c);
}

// Both faces of a thin sheet (leaves, pennants, sign boards).
void TwoSided(MeshBuilder& b, Vector3 p0, Vector3 p1, Vector3 p2, Color c)
{
    b.Triangle(p0, p1, p2, c);
    b.Triangle(p0, p2, p1, c);
}

// A cone or truncated cone along +y from base (radius r0) to height h (radius r1).
void Frustum(MeshBuilder& b, Vector3 base, float r0, float r1, float h, int sides, Color c)
{
    const Vector3 top = base + Vector3{0.0f, h, 0.0f};
    for (int i = 0; i < sides; ++i)
    {
        const float t0 = kTau * static_cast<float>(i) / static_cast<float>(sides);
        const float t1 = kTau * static_cast<float>(i + 1) / static_cast<float>(sides);
        const Vector3 d0{std::sin(t0), 0.0f, std::cos(t0)}, d1{std::sin(t1), 0.0f, std::cos(t1)};
        // Horizontal direction through the middle of this side, used only as a hint. With two
        // sides it would cancel to zero, so sides must be at least 3.
        const Vector3 out = (d0 + d1) * 0.5f;
        const Vector3 a0 = base + d0 * r0, a1 = base + d1 * r0;
        const Vector3 b0 = top + d0 * r1, b1 = top + d1 * r1;
        Facing(b, a0, a1, b0, c, out);
        // At r1 = 0 both top corners fall on the tip and this triangle would have no area.
        if (r1 > 0.0f)
            Facing(b, a1, b1, b0, c, out);
        // Closes the bottom with a fan; a truncated top stays open for the next piece to cover.
        // Scaling by 0.7 also scales alpha, and the added 0.3 brings an opaque colour back to 1.
        Facing(b, base, a0, a1, c * 0.7f + Color{0, 0, 0, 0.3f}, {0.0f, -1.0f, 0.0f});
    }
}

Vector3 Up(float y)
{
    return {0.0f, y, 0.0f};
}

std::shared_ptr<host::Mesh> Cone()
{
    MeshBuilder b;
    const Color orange{0.95f, 0.35f, 0.05f, 1.0f}, white{0.95f, 0.95f, 0.95f, 1.0f};
    b.Box(Up(0.02f), {0.5f, 0.04f, 0.5f}, orange);
    // Each piece starts at the height and radius where the one below ends: 0.04 + 0.25 = 0.29, +
    // 0.15 = 0.44, + 0.31 = 0.75 m. A changed height means moving the pieces above it.
    Frustum(b, Up(0.04f), 0.2f, 0.14f, 0.25f, 12, orange);
    Frustum(b, Up(0.29f), 0.14f, 0.1f, 0.15f, 12, white);
    Frustum(b, Up(0.44f), 0.1f, 0.0f, 0.31f, 12, orange);
    return b.Build("Cone");
}

std::shared_ptr<host::Mesh> Barrel()
{
    MeshBuilder b;
    const Color red{0.7f, 0.08f, 0.05f, 1.0f}, white{0.9f, 0.9f, 0.9f, 1.0f};
    const Vector3 up{0.0f, 1.0f, 0.0f};
    // Cylinders are placed by their centre, so these three cover 0 to 0.4, 0.4 to 0.5 and 0.5 to
    // 1.0 m. The white one is 5 mm larger in radius and stands out.
    b.Cylinder(Up(0.2f), up, 0.3f, 0.4f, 16, red, red);
    b.Cylinder(Up(0.45f), up, 0.305f, 0.1f, 16, white, white);
    b.Cylinder(Up(0.75f), up, 0.3f, 0.5f, 16, red, Color{0.3f, 0.3f, 0.3f, 1.0f});
    return b.Build("Barrel");
}

std::shared_ptr<host::Mesh> Flag()
{
    MeshBuilder b;
    b.Cylinder(Up(2.0f), {0.0f, 1.0f, 0.0f}, 0.05f, 4.0f, 8, Color{0.85f, 0.85f, 0.85f, 1.0f}, Color::White());
    const Color cloth{0.95f, 0.8f, 0.1f, 1.0f};
    // A pennant in two panels with a kink, so it reads as cloth in the wind.
    TwoSided(b, Up(3.95f), Up(3.05f), Vector3{0.8f, 3.55f, 0.15f}, cloth);
    TwoSided(b, Vector3{0.8f, 3.75f, 0.15f}, Vector3{0.8f, 3.35f, 0.15f}, Vector3{1.6f, 3.55f, 0.0f},
             cloth * 0.85f + Color{0, 0, 0, 0.15f});
    TwoSided(b, Up(3.95f), Vector3{0.8f, 3.35f, 0.15f}, Vector3{0.8f, 3.75f, 0.15f}, cloth);
    return b.Build("Flag");
}

std::shared_ptr<host::Mesh> ArrowSign(float pointing)
{
    MeshBuilder b;
    const Color leg{0.3f, 0.3f, 0.32f, 1.0f}, board{0.08f, 0.08f, 0.1f, 1.0f}, arrow{1.0f, 0.8f, 0.05f, 1.0f};
    b.Box({-0.8f, 0.6f, 0.0f}, {0.1f, 1.2f, 0.1f}, leg);
    b.Box({0.8f, 0.6f, 0.0f}, {0.1f, 1.2f, 0.1f}, leg);
    b.Box({0.0f, 1.5f, 0.05f}, {2.2f, 0.8f, 0.08f}, board);
    // Three chevrons on the face towards -z (the driver coming along +z sees it).
    for (int i = 0; i < 3; ++i)
    {
        // pointing is 1 or -1 and mirrors the x offsets. At 1 the chevrons start at -0.6, -0.05
        // and 0.5, and the last reaches 0.95, inside the board's edge at 1.1.
        const float x = (-0.6f + 0.55f * static_cast<float>(i)) * pointing;
        // The board's front face lies at 0.05 - 0.04 = 0.01, so the arrows float 1 cm ahead of it
        // and do not flicker against it.
        const float z = -0.0f;
        const float d = pointing;
        const Vector3 tip{x + 0.3f * d, 1.5f, z}, top{x, 1.8f, z}, bottom{x, 1.2f, z};
        const Vector3 inTop{x + 0.15f * d, 1.8f, z}, inBottom{x + 0.15f * d, 1.2f, z}, inTip{x + 0.45f * d, 1.5f, z};
        // Mirroring reverses the winding, so the left sign relies on Facing to turn these
        // triangles back towards -z.
        Facing(b, top, inTop, inTip, arrow, {0.0f, 0.0f, -1.0f});
        Facing(b, top, inTip, tip, arrow, {0.0f, 0.0f, -1.0f});
        Facing(b, bottom, tip, inTip, arrow, {0.0f, 0.0f, -1.0f});
        Facing(b, bottom, inTip, inBottom, arrow, {0.0f, 0.0f, -1.0f});
    }
    return b.Build("Arrow sign");
}

std::shared_ptr<host::Mesh> LampPost()
{
    MeshBuilder b;
    const Color steel{0.42f, 0.43f, 0.46f, 1.0f}, glass{1.0f, 0.95f, 0.75f, 1.0f};
    b.Cylinder(Up(3.5f), {0.0f, 1.0f, 0.0f}, 0.1f, 7.0f, 8, steel, steel);
    b.Box({0.7f, 6.95f, 0.0f}, {1.4f, 0.1f, 0.1f}, steel);
    b.Box({1.35f, 6.8f, 0.0f}, {0.6f, 0.22f, 0.3f}, steel);
    b.Box({1.35f, 6.67f, 0.0f}, {0.5f, 0.04f, 0.24f}, glass);
    return b.Build("Lamp post");
}

std::shared_ptr<host::Mesh> Rock()
{
    // A jittered cairn: a wide foot ring on the ground, a narrower shoulder ring and a top.
    host::Random random(5);
    // The fixed seed gives the same rock on every run, but the draws are taken in sequence: an
    // added or moved call to Value changes the later ones too.
    MeshBuilder b;
    const Color stone{0.36f, 0.34f, 0.32f, 1.0f};
    constexpr int kSides = 7;
    std::array<Vector3, kSides> foot{}, shoulder{};
    for (int i = 0; i < kSides; ++i)
    {
        const float t = kTau * static_cast<float>(i) / kSides;
        const float r = 0.85f + 0.3f * random.Value();
        const auto k = static_cast<std::size_t>(i);
        foot[k] = Vector3{std::sin(t) * r, 0.0f, std::cos(t) * r};
        shoulder[k] = Vector3{std::sin(t + 0.3f) * r * 0.7f, 0.6f + 0.3f * random.Value(), std::cos(t + 0.3f) * r * 0.7f};
    }
    const Vector3 top{0.1f, 1.4f, -0.1f};
    for (int i = 0; i < kSides; ++i)
    {
        const auto k = static_cast<std::size_t>(i), n = static_cast<std::size_t>((i + 1) % kSides);
        const Vector3 out{foot[k].x + foot[n].x, 0.0f, foot[k].z + foot[n].z};
        const float shade = 0.85f + 0.3f * random.Value();
        Facing(b, foot[k], foot[n], shoulder[k], stone * shade, out);
        Facing(b, foot[n], shoulder[n], shoulder[k], stone * (shade * 0.95f), out);
        Facing(b, shoulder[k], shoulder[n], top, stone * (shade * 1.1f), out + Up(1.5f));
    }
    return b.Build("Rock");
}

std::shared_ptr<host::Mesh> Palm()
{
    MeshBuilder b;
    const Color bark{0.45f, 0.33f, 0.2f, 1.0f}, leaf{0.18f, 0.5f, 0.15f, 1.0f};
    // A trunk leaning a little, in three pieces.
    Vector3 base{};
    for (int i = 0; i < 3; ++i)
    {
        const float r = 0.22f - 0.04f * static_cast<float>(i);
        Frustum(b, base, r, r - 0.03f, 2.2f, 8, bark * (0.9f + 0.1f * static_cast<float>(i)) + Color{0, 0, 0, 0});
        // The next piece starts 0.15 m along x, so the lean comes from steps between upright
        // pieces. After three, base is the crown at (0.45, 6.6, 0).
        base += Vector3{0.15f, 2.2f, 0.0f};
    }
    const Vector3 crown = base;
    for (int i = 0; i < 7; ++i)
    {
        const float t = kTau * static_cast<float>(i) / 7.0f;
        const Vector3 d{std::sin(t), 0.0f, std::cos(t)};
        const Vector3 side{d.z, 0.0f, -d.x};
        // Each frond rises to y 7.0 at 1.6 m out, where it is 1 m wide, then droops to 5.7 at 3 m.
        const Vector3 mid = crown + d * 1.6f + Up(0.4f);
        const Vector3 tip = crown + d * 3.0f + Up(-0.9f);
        TwoSided(b, crown, mid + side * 0.5f, mid - side * 0.5f, leaf);
        TwoSided(b, mid + side * 0.5f, tip, mid - side * 0.5f, leaf * 0.85f + Color{0, 0, 0, 0.15f});
    }
    return b.Build("Palm");
}

std::shared_ptr<host::Mesh> Pine()
{
    MeshBuilder b;
    const Color bark{0.35f, 0.25f, 0.15f, 1.0f}, needles{0.1f, 0.3f, 0.15f, 1.0f};
    Frustum(b, {}, 0.25f, 0.2f, 1.6f, 8, bark);
    for (int i = 0; i < 3; ++i)
    {
        // Tiers start at 1.2, 3.2 and 5.2 m and end at 4.4, 6.1 and 7.8 m, so each upper one
        // covers the tip below it and the first hides the trunk's top at 1.6 m.
        const float y = 1.2f + 2.0f * static_cast<float>(i);
        const float r = 2.0f - 0.5f * static_cast<float>(i);
        Frustum(b, Up(y), r, 0.0f, 3.2f - 0.3f * static_cast<float>(i), 10,
                needles * (1.0f + 0.12f * static_cast<float>(i)) + Color{0, 0, 0, 0});
    }
    return b.Build("Pine");
}

std::shared_ptr<host::Mesh> Build(SceneryProp prop)
{
    switch (prop)
    {
    case SceneryProp::Cone:
        return Cone();
    case SceneryProp::Barrel:
        return Barrel();
    case SceneryProp::Flag:
        return Flag();
    case SceneryProp::ArrowSign:
        return ArrowSign(1.0f);
    case SceneryProp::ArrowSignLeft:
        return ArrowSign(-1.0f);
    case SceneryProp::LampPost:
        return LampPost();
    case SceneryProp::Rock:
        return Rock();
    case SceneryProp::Palm:
        return Palm();
    case SceneryProp::Pine:
    case SceneryProp::Count:
        break;
    }
    return Pine();
}

} // namespace

std::shared_ptr<host::Mesh> SceneryMesh(SceneryProp prop)
{
    // One slot per prop, filled on first request and kept until the program ends. prop indexes the
    // array unchecked, so it must be below Count. Callers share the mesh: a change to it shows in
    // every copy.
    static std::array<std::shared_ptr<host::Mesh>, static_cast<std::size_t>(SceneryProp::Count)> meshes;
    std::shared_ptr<host::Mesh>& mesh = meshes[static_cast<std::size_t>(prop)];
    if (!mesh)
        mesh = Build(prop);
    return mesh;
}

std::shared_ptr<host::Mesh> CoinMesh()
{
    static std::shared_ptr<host::Mesh> mesh;
    if (mesh)
        return mesh;
    MeshBuilder b;
    const Color gold{1.0f, 0.78f, 0.18f, 1.0f}, dark{0.8f, 0.55f, 0.08f, 1.0f};
    const Vector3 forward{0.0f, 0.0f, 1.0f};
    b.Cylinder({}, forward, 0.5f, 0.12f, 24, dark, gold);
    // A raised star on each face.
    for (float side : {-1.0f, 1.0f})
    {
        // The disc's faces lie 0.06 from its centre, so the star stands 5 mm clear of them.
        const float z = side * 0.065f;
        for (int i = 0; i < 5; ++i)
        {
            const float t = kTau * static_cast<float>(i) / 5.0f;
            // Tips are 72 degrees apart and the inner corners 36 degrees to either side, so
            // neighbouring points of the star share a corner. Two triangles fill each point: one
            // out to the tip, one in to the centre.
            const float t0 = t - kTau / 10.0f, t1 = t + kTau / 10.0f;
            const Vector3 tip{std::sin(t) * 0.32f, std::cos(t) * 0.32f, z};
            const Vector3 a{std::sin(t0) * 0.13f, std::cos(t0) * 0.13f, z};
            const Vector3 c{std::sin(t1) * 0.13f, std::cos(t1) * 0.13f, z};
            Facing(b, a, tip, c, Color{1.0f, 0.92f, 0.45f, 1.0f}, forward * side);
            Facing(b, Vector3{0.0f, 0.0f, z}, a, c, Color{1.0f, 0.92f, 0.45f, 1.0f}, forward * side);
        }
    }
    mesh = b.Build("Coin");
    return mesh;
}

namespace
{
// Shared by the gate and its banner, in metres: both derive their positions from these, so the
// banner stays inside the frame.
constexpr float kGatePost = 0.35f;
constexpr float kGateBanner = 1.1f;
} // namespace

std::shared_ptr<host::Mesh> GateMesh(float width, float height, Color posts)
{
    MeshBuilder b;
    // Moved out by half a post so the inner faces are exactly width apart: for 8 m the centres are
    // at 4.175 and the inner faces at 4.0.
    const float x = width * 0.5f + kGatePost * 0.5f;
    const float tall = height + kGateBanner;
    b.Box({-x, tall * 0.5f, 0.0f}, {kGatePost, tall, kGatePost}, posts);
    b.Box({x, tall * 0.5f, 0.0f}, {kGatePost, tall, kGatePost}, posts);
    const float span = width + kGatePost * 2.0f;
    b.Box({0.0f, height + kGateBanner + 0.05f, 0.0f}, {span, 0.1f, 0.14f}, posts);
    b.Box({0.0f, height - 0.05f, 0.0f}, {span, 0.1f, 0.14f}, posts);
    // The returned pointer is a temporary, but the static cache in SceneryMesh keeps the mesh
    // alive, so the reference stays valid.
    const host::Mesh& flag = *SceneryMesh(SceneryProp::Flag);
    // Flags stand on the post tops; the left one is turned half round so both pennants point
    // outwards.
    for (float side : {-1.0f, 1.0f})
        b.Append(flag, host::Matrix4x4::TRS({side * x, tall, 0.0f},
                                             host::Quaternion::Euler(0.0f, side < 0.0f ? 180.0f : 0.0f, 0.0f),
                                             Vector3::One()));
    return b.Build("Gate");
}

std::shared_ptr<host::Mesh> GateBannerMesh(float width, float height)
{
    MeshBuilder b;
    const float y0 = height, y1 = height + kGateBanner;
    // Half the banner's length, out to the outer faces of the posts. Half a repeat over 1.1 m
    // makes a repeat 2.2 m long, and 2h / 2.2 = h / 1.1 repeats fit along: about 3.95 for a width
    // of 8 m.
    const float h = width * 0.5f + kGatePost;
    // Front and back faces: half a repeat (two checker cells) high, square cells along.
    const host::Vector2 uv{0.5f, h / kGateBanner}; // u runs up the banner, v along it
    b.Quad({-h, y0, -0.05f}, {-h, y1, -0.05f}, {h, y1, -0.05f}, {h, y0, -0.05f}, Color::White(), uv);
    b.Quad({h, y0, 0.05f}, {h, y1, 0.05f}, {-h, y1, 0.05f}, {-h, y0, 0.05f}, Color::White(), uv);
    return b.Build("Gate banner");
}

} // namespace content
