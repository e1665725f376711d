// LevelScenery: the sky and the course dressing of a running level.
#include "scenes/LevelScenery.h"

#include "scenes/MeshObjects.h"
#include "scenes/SkyAnchor.h"

#include "content/MeshBuilder.h"
#include "content/SceneryMeshes.h"
#include "content/SkyDome.h"
#include "content/TiledBox.h"

#include "host/core/GameObject.h"
#include "host/core/World.h"
#include "host/core/math/Mathf.h"
#include "host/core/math/Matrix4x4.h"
#include "host/core/math/Quaternion.h"
#include "host/core/math/Random.h"
#include "host/render/Camera.h"
#include "host/render/Material.h"
#include "host/render/Mesh.h"
#include "host/render/MeshRenderer.h"

#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <vector>

namespace scenes
{

namespace
{
using content::SceneryProp;
using host::Color;
using host::Quaternion;
using host::Vector3;

// Turns a level's driving line and props into merged dressing meshes, and wraps the level in a sky
// dome. DressCourse samples the line with Walk at a different step for each pass. The passes place
// props from those samples, mostly finding the deck surface through DeckUnder, and drop them into
// one Batches object. Its Build runs last and makes the scene objects, so a prop added after it
// would not appear. BuildSky is independent of all this and keeps its meshes and material in
// statics that outlive the world.
constexpr float kLampSpacing = 32.0f;   // (m) along the course, sides alternating
constexpr float kNatureSpacing = 16.0f; // (m) along the course, on each side
// Nature also derives its clearance from other parts of the course from this value, less 4 m.
constexpr float kNatureNear = 16.0f;    // (m) nearest a nature prop stands to the driving line
constexpr float kNatureFar = 75.0f;
constexpr float kBendDegrees = 12.0f; // a turn this sharp over kBendLook gets an arrow sign
constexpr float kBendLook = 30.0f;

// One point of the driving line. distance is metres travelled from the start, and Batches uses it
// to pick the stretch a prop is merged into.
struct Sample
{
    Vector3 position;
    Vector3 heading; // horizontal, unit
    float distance = 0.0f;
};

// Points every step metres along the driving line, with its horizontal heading there.
std::vector<Sample> Walk(const std::vector<Vector3>& path, float step)
{
    // With step 32 and segments of 50 m and 30 m, samples fall at 0 and 32 on the first segment
    // and at 64 on the second, where t is (64 - 50) / 30. A path of fewer than two points gives no
    // samples.
    std::vector<Sample> samples;
    float travelled = 0.0f, next = 0.0f;
    for (std::size_t i = 0; i + 1 < path.size(); ++i)
    {
        const Vector3 a = path[i], b = path[i + 1];
        const float length = Vector3::Distance(a, b);
        Vector3 heading{b.x - a.x, 0.0f, b.z - a.z};
        // A repeated point or a vertical segment has no horizontal heading to normalise. Its
        // length still counts as travelled, so later distances stay true to the path.
        if (length <= 0.0f || heading.Magnitude() < 1e-4f)
        {
            travelled += length;
            continue;
        }
        // A sloped segment leaves a flat part shorter than its length, and the side offsets below
        // rely on a heading of length 1.
        heading = heading.Normalized();
        // next carries over between segments, so the spacing runs on across corners instead of
        // restarting at each path point.
        while (next <= travelled + length)
        {
            const float t = (next - travelled) / length;
            samples.push_back({Vector3::Lerp(a, b, t), heading, next});
            next += step;
        }
        travelled += length;
    }
    return samples;
}

// For a horizontal heading in this left-handed space: heading +z gives +x. A unit heading gives a
// unit result, so callers can scale it by metres.
Vector3 RightOf(Vector3 heading)
{
    return {heading.z, 0.0f, -heading.x};
}

// Degrees about y, with 0 along +z and 90 along +x.
float YawOf(Vector3 heading)
{
    return std::atan2(heading.x, heading.z) * host::Mathf::Rad2Deg;
}

// What the passes need of the box under a sample: top is a world height, and halfWidth is measured
// along the box's own x.
struct Deck
{
    float top = 0.0f;
    float halfWidth = 0.0f;
    float thickness = 0.0f;
};

// The block or bridge deck right under p (its top within 2.5 m below p), if any.
std::optional<Deck> DeckUnder(const game::LevelDefinition& level, Vector3 p)
{
    for (const game::LevelProp& prop : level.props)
    {
        if (prop.kind != game::PropKind::Block && prop.kind != game::PropKind::Bridge)
            continue;
        const Quaternion rotation = Quaternion::Euler(prop.rotation);
        // Moving p into the box's own axes lets a turned deck be tested against plain half sizes.
        const Vector3 local = Quaternion::Inverse(rotation) * (p - prop.position);
        const Vector3 half = prop.size * 0.5f;
        // Decks are wider than they are tall; posts and gate beams are not decks.
        if (prop.size.x < 4.0f || std::fabs(local.x) > half.x || std::fabs(local.z) > half.z)
            continue;
        const float top = prop.position.y + half.y;
        // p may also lie up to 0.5 m below the top. For a box centred at y 10 and 1 m thick the
        // top is 10.5, so p passes from y 10 to y 13. The first prop in the list that passes wins,
        // even if a later one is closer.
        if (p.y - top < -0.5f || p.y - top > 2.5f)
            continue;
        return Deck{top, half.x, prop.size.y};
    }
    return std::nullopt;
}

// The height play falls into: the top of the highest fail volume, or the ground.
float FloorOf(const game::LevelDefinition& level)
{
    // The start value marks that no zone was found. Zones are far above -1e8, so a level without
    // any falls back to 0.
    float floor = -1e9f;
    for (const game::LevelBox& zone : level.failZones)
        floor = host::Mathf::Max(floor, zone.position.y + zone.size.y * 0.5f);
    return floor > -1e8f ? floor : 0.0f;
}

// Measures in plan only, ignoring height, and against the sample points rather than the line
// between them. With samples 16 m apart and a clearance of 12, a prop beside the middle of a
// straight gap can come to about 8.9 m from the line.
bool NearCourse(const std::vector<Sample>& course, Vector3 p, float clearance)
{
    for (const Sample& s : course)
    {
        const float dx = s.position.x - p.x, dz = s.position.z - p.z;
        if (dx * dx + dz * dz < clearance * clearance)
            return true;
    }
    return false;
}

// One material serves every prop because colour differences travel as the tint given to Append.
// That is what lets unlike props be merged into one mesh.
std::shared_ptr<host::Material> SceneryMaterial()
{
    static std::shared_ptr<host::Material> material;
    if (!material)
    {
        material = host::Material::Create("Scenery");
        material->SetFloat("gloss", 0.15f);
    }
    return material;
}

// The static dressing of one level, gathered per stretch of course and merged at the end.
class Batches
{
public:
    void Add(const host::Mesh& mesh, float distance, const host::Matrix4x4& transform, Color tint = Color::White())
    {
        // Distance 130 with stretches of 120 m falls in stretch 1. The map creates a builder on
        // first use, so stretches without props get no object.
        const int stretch = static_cast<int>(host::Mathf::Max(distance, 0.0f) / kSceneryStretch);
        m_builders[stretch].Append(mesh, transform, tint);
    }
    void Add(SceneryProp prop, float distance, Vector3 position, float yaw, Vector3 scale = Vector3::One(),
             Color tint = Color::White())
    {
        Add(*content::SceneryMesh(prop), distance,
            host::Matrix4x4::TRS(position, Quaternion::Euler(0.0f, yaw, 0.0f), scale), tint);
    }
    void Build(host::GameObject& parent) const
    {
        for (const auto& [stretch, builder] : m_builders)
        {
            host::GameObject& object =
                AddMeshChild(parent, builder.Build("Scenery " + std::to_string(stretch)), {}, Vector3::One(),
                             SceneryMaterial());
            // AddMeshChild names each child "Mesh", so the stretch number is put on afterwards.
            object.SetName("Stretch" + std::to_string(stretch));
        }
    }

private:
    std::map<int, content::MeshBuilder> m_builders;
};

void LampsAndPillars(Batches& batches, const game::LevelDefinition& level, const std::vector<Sample>& walk,
                     float floor)
{
    // A 1 m cube, so the scale given to each pillar below is its size in metres.
    const std::shared_ptr<host::Mesh> pillar = content::TiledBox({1.0f, 1.0f, 1.0f}, 1.0f);
    const Color concrete{0.55f, 0.55f, 0.53f, 1.0f};
    int side = 1;
    for (const Sample& s : walk)
    {
        const std::optional<Deck> deck = DeckUnder(level, s.position);
        // Flipped before the deck test, so a sample without a deck still uses up its side. The
        // first sample is on the left.
        side = -side;
        if (!deck)
            continue;
        const Vector3 right = RightOf(s.heading);
        const Vector3 foot = Vector3{s.position.x, deck->top, s.position.z} +
                             right * (static_cast<float>(side) * (deck->halfWidth + 0.35f));
        // The arm reaches over the deck: the post's +x towards the middle.
        batches.Add(SceneryProp::LampPost, s.distance, foot + Vector3{0.0f, -0.4f, 0.0f},
                    YawOf(s.heading) + (side > 0 ? 180.0f : 0.0f));
        // The pillar fills the gap from the floor to the deck's underside. A deck with its top at
        // 10, 1 m thick, over floor 0 gives a height of 9 centred at 4.5. Gaps of 0.5 m or less
        // get none.
        const float bottom = deck->top - deck->thickness;
        const float height = bottom - floor;
        if (height > 0.5f)
        {
            // The centre is 0.6 m in from the edge and the pillar is 0.9 m wide, which leaves its
            // outer face 0.15 m inside the deck.
            const Vector3 under = Vector3{s.position.x, floor + height * 0.5f, s.position.z} +
                                  right * (static_cast<float>(side) * (deck->halfWidth - 0.6f));
            batches.Add(*pillar, s.distance,
                        host::Matrix4x4::TRS(under, Quaternion::Euler(0.0f, YawOf(s.heading), 0.0f),
                                             {0.9f, height, 0.9f}),
                        concrete);
        }
    }
}

void ConesAtRamps(Batches& batches, const game::LevelDefinition& level, const std::vector<Sample>& walk)
{
    for (const game::LevelProp& prop : level.props)
    {
        if (prop.kind != game::PropKind::Ramp)
            continue;
        // The nearest course sample tells which stretch the ramp belongs to.
        float distance = 0.0f, best = 1e30f;
        for (const Sample& s : walk)
        {
            const float d = (s.position - prop.position).SqrMagnitude();
            if (d < best)
                best = d, distance = s.distance;
        }
        const Quaternion rotation = Quaternion::Euler(prop.rotation);
        for (float side : {-1.0f, 1.0f})
        {
            // Two cones per side, in the ramp's own axes. For a ramp 6 m wide they stand at x
            // -2.65 and 2.65, at z -1.2 and -2.7. Only the ramp's yaw is passed on, so the cones
            // stay upright on a pitched ramp.
            const Vector3 local{side * (prop.size.x * 0.5f - 0.35f), 0.0f, -1.2f};
            batches.Add(SceneryProp::Cone, distance, prop.position + rotation * local, prop.rotation.y);
            batches.Add(SceneryProp::Cone, distance, prop.position + rotation * (local + Vector3{0.0f, 0.0f, -1.5f}),
                        prop.rotation.y + 40.0f);
        }
    }
}

void SignsAtBends(Batches& batches, const game::LevelDefinition& level, const std::vector<Sample>& walk)
{
    // 30 / 32 * 4 is 3.75, cut to 3, plus 1 makes 4 samples. At the 8 m step DressCourse walks
    // with, that looks 32 m ahead, so the two steps must change together.
    const int ahead = static_cast<int>(kBendLook / kLampSpacing * 4.0f) + 1; // samples of kLampSpacing/4
    // Advancing by the whole look-ahead compares each pair of headings once and gives at most one
    // sign per 32 m. The bound keeps the later sample inside the vector.
    for (std::size_t i = 0; i + static_cast<std::size_t>(ahead) < walk.size(); i += static_cast<std::size_t>(ahead))
    {
        const Sample& here = walk[i];
        const Vector3 later = walk[i + static_cast<std::size_t>(ahead)].heading;
        // Signed angle between the headings, positive to the right. Heading +z followed by (0.5,
        // 0, 0.866) gives 30 degrees.
        const float turn = std::atan2(Vector3::Dot(later, RightOf(here.heading)), Vector3::Dot(later, here.heading)) *
                           host::Mathf::Rad2Deg;
        if (std::fabs(turn) < kBendDegrees)
            continue;
        const std::optional<Deck> deck = DeckUnder(level, here.position);
        if (!deck)
            continue;
        // On the outside of the bend, facing the driver, the chevrons pointing where the course goes.
        const float outside = turn > 0.0f ? -1.0f : 1.0f;
        const Vector3 at = Vector3{here.position.x, deck->top, here.position.z} +
                           RightOf(here.heading) * (outside * (deck->halfWidth + 1.2f));
        batches.Add(turn > 0.0f ? SceneryProp::ArrowSign : SceneryProp::ArrowSignLeft, here.distance,
                    at - Vector3{0.0f, 0.9f, 0.0f}, YawOf(here.heading));
    }
}

void Nature(Batches& batches, const std::vector<Sample>& walk, LevelTier tier, float floor, std::uint64_t seed)
{
    // All candidates draw from this one stream in a fixed order, so adding, removing or moving a
    // draw changes the props that follow it.
    host::Random random(seed);
    const std::shared_ptr<host::Mesh>& rock = content::SceneryMesh(SceneryProp::Rock);
    for (const Sample& s : walk)
        for (float side : {-1.0f, 1.0f})
        {
            const float lateral = random.Range(kNatureNear, kNatureFar);
            const float along = random.Range(-kNatureSpacing * 0.4f, kNatureSpacing * 0.4f);
            const float yaw = random.Range(0.0f, 360.0f);
            const float size = random.Range(0.75f, 1.3f);
            const bool skip = random.Value() < 0.25f;
            Vector3 at = s.position + RightOf(s.heading) * (side * lateral) + s.heading * along;
            at.y = floor;
            // The lateral offset already clears this sample, so the test catches places where the
            // course bends back towards the prop. About a quarter of the candidates are dropped at
            // random to break up the even spacing.
            if (skip || NearCourse(walk, at, kNatureNear - 4.0f))
                continue;
            const host::Matrix4x4 turn = host::Matrix4x4::TRS(at, Quaternion::Euler(0.0f, yaw, 0.0f), Vector3::One());
            switch (tier)
            {
            case LevelTier::Easy:
                // A sand island with a palm or two.
                batches.Add(*rock, s.distance,
                            turn * host::Matrix4x4::TRS({0.0f, -0.25f, 0.0f}, Quaternion::Identity(),
                                                        {4.5f * size, 0.4f, 4.5f * size}),
                            {2.4f, 2.1f, 1.5f, 1.0f});
                batches.Add(SceneryProp::Palm, s.distance, at, yaw, Vector3::One() * size);
                // size runs from 0.75 to 1.3, so roughly a third of the islands get the second,
                // smaller palm.
                if (size > 1.1f)
                    batches.Add(SceneryProp::Palm, s.distance, at + Vector3{1.5f, 0.0f, 0.8f}, yaw + 140.0f,
                                Vector3::One() * (size * 0.7f));
                break;
            case LevelTier::Hard:
            {
                // A rock spire rising out of the dark with a pine on top.
                const float tall = random.Range(4.0f, 9.0f);
                batches.Add(*rock, s.distance,
                            turn * host::Matrix4x4::TRS({}, Quaternion::Identity(), {2.2f * size, tall, 2.2f * size}),
                            {0.75f, 0.75f, 0.85f, 1.0f});
                // The pine's height follows the spire's: with tall at 8 it stands 10 m above the
                // floor.
                batches.Add(SceneryProp::Pine, s.distance, at + Vector3{0.1f * size, tall * 1.25f, -0.1f * size},
                            yaw, Vector3::One() * (0.6f * size));
                break;
            }
            case LevelTier::Impossible:
                batches.Add(*rock, s.distance,
                            turn * host::Matrix4x4::TRS({}, Quaternion::Identity(),
                                                        {3.0f * size, random.Range(1.5f, 5.0f), 3.0f * size}),
                            {0.45f, 0.33f, 0.3f, 1.0f});
                break;
            case LevelTier::Classic:
                if (random.Value() < 0.6f)
                    batches.Add(SceneryProp::Pine, s.distance, at, yaw, Vector3::One() * size);
                else
                    batches.Add(*rock, s.distance,
                                turn * host::Matrix4x4::TRS({}, Quaternion::Identity(), Vector3::One() * (1.6f * size)),
                                {1.1f, 1.0f, 0.9f, 1.0f});
                break;
            }
        }
}

content::SkyLook SkyOf(LevelTier tier)
{
    const TierLook& look = LookOf(tier);
    content::SkyLook sky;
    sky.zenith = look.atmosphere.skyColor;
    // Sharing the fog's colour lets distant fogged geometry fade into the dome's horizon.
    sky.horizon = look.atmosphere.fogColor;
    sky.sun = look.sunColour;
    // The light travels along its forward axis; the sun is the other way.
    sky.toSun = -(Quaternion::Euler(look.sunEuler) * Vector3{0.0f, 0.0f, 1.0f});
    sky.skyline = look.skyline;
    sky.silhouette = look.silhouette;
    sky.skylineHeight = look.skyline == content::Skyline::Towers ? 0.06f : 0.09f;
    sky.seed = static_cast<std::uint64_t>(tier) + 3;
    return sky;
}
} // namespace

// The dome mesh is generated once per tier and reused by later worlds, while the objects are new
// on each call. The tier's value indexes the array, so a new tier needs a larger one.
host::GameObject& BuildSky(host::World& world, LevelTier tier, host::Camera* camera)
{
    static std::array<std::shared_ptr<host::Mesh>, 4> meshes;
    std::shared_ptr<host::Mesh>& mesh = meshes[static_cast<std::size_t>(tier)];
    if (!mesh)
        mesh = content::SkyDomeMesh(SkyOf(tier));
    static std::shared_ptr<host::Material> material = host::Material::Create("Sky dome", "Sky");
    host::GameObject& sky = world.CreateObject("Sky");
    // Placed at once, so the sky is already round the camera before SkyAnchor first moves it.
    if (camera != nullptr)
        sky.GetTransform().SetPosition(camera->GetTransform().Position());
    host::GameObject& dome = AddMeshChild(sky, mesh, {}, Vector3::One() * kSkyRadius, material);
    auto* renderer = dome.GetComponent<host::MeshRenderer>();
    // The dome encloses the whole level, so as a shadow caster it could block the sun's light.
    renderer->castShadows = false;
    renderer->receiveShadows = false;
    sky.AddComponent<SkyAnchor>().camera = host::Handle<host::Camera>(camera);
    return sky;
}

host::GameObject& DressCourse(host::GameObject& mission, const game::LevelDefinition& level, LevelTier tier)
{
    host::GameObject& scenery = mission.GetWorld().CreateObject("Scenery", &mission);
    // Must come before Build, because each stretch copies the layer its parent has at that moment.
    scenery.SetLayer(mission.Layer());
    const float floor = FloorOf(level);
    Batches batches;
    const std::vector<Sample> lamps = Walk(level.path, kLampSpacing);
    LampsAndPillars(batches, level, lamps, floor);
    ConesAtRamps(batches, level, Walk(level.path, 4.0f));
    SignsAtBends(batches, level, Walk(level.path, kLampSpacing / 4.0f));
    Nature(batches, Walk(level.path, kNatureSpacing), tier, floor, 977u + static_cast<std::uint64_t>(level.level));
    batches.Build(scenery);
    return scenery;
}

} // namespace scenes
