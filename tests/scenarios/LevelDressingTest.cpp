// The dressing of a running level: the sky round the camera, the tier's sun, and the course dressing
// of the played level only, placed from its data, out of the car's way and the same on every run.
#include "SessionHarness.h"

#include "content/SurfaceTextures.h"
#include "scenes/LevelLibrary.h"
#include "scenes/LevelLook.h"
#include "scenes/LevelScenery.h"

#include "host/core/math/Mathf.h"
#include "host/physics/Collider.h"
#include "host/render/Camera.h"
#include "host/render/Light.h"
#include "host/render/Material.h"
#include "host/render/Mesh.h"
#include "host/render/MeshFilter.h"
#include "host/render/MeshRenderer.h"
#include "host/render/RenderSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace
{
using scenes::LevelTier;
using session_test::SessionHarness;

// One played level. The tier is stated here and not looked up from the level, so a row must name
// the tier whose look the level really uses, or the sun's colour and intensity will not match.
struct DressCase
{
    const char* scene;
    int level;
    LevelTier tier;
};

// GoogleTest uses this to print the parameter in its messages. Without it the struct would be
// shown as raw bytes, including a pointer that differs between runs.
std::ostream& operator<<(std::ostream& out, const DressCase& c)
{
    return out << c.scene << " level " << c.level;
}

// Returns the level's data, or records a failure and falls back to level 0 so that the caller
// still gets a reference. The static pointer keeps the definition alive after the return, and the
// next call replaces it, so a caller should not hold one result across another call.
const game::LevelDefinition& Definition(const std::string& scene, int level)
{
    std::string error;
    static std::shared_ptr<const game::LevelDefinition> definition;
    definition = scenes::LevelOf(scene, level, error);
    if (!definition)
    {
        ADD_FAILURE() << error;
        definition = scenes::LevelOf(scene, 0, error);
    }
    return *definition;
}

// Horizontal distance from p to the driving line, and the line's height there.
void NearestOnPath(const std::vector<host::Vector3>& path, host::Vector3 p, float& distance, float& height)
{
    // With fewer than two path points the loop does not run: distance stays at this huge value and
    // height is left as the caller set it.
    distance = 1e30f;
    for (std::size_t i = 0; i + 1 < path.size(); ++i)
    {
        const host::Vector3 a = path[i], b = path[i + 1];
        const float dx = b.x - a.x, dz = b.z - a.z;
        const float length = dx * dx + dz * dz;
        // Projects p onto the segment, seen from above, and clamps to its ends; length holds the
        // squared length. For a segment from (0, 0) to (10, 0) and p at (4, 3), t is 40 / 100 =
        // 0.4 and the distance is 3. If the line climbs from 0 to 5 m there, the height is 2 m.
        // Two equal path points give t = 0 and avoid a division by zero.
        const float t = length > 0.0f ? host::Mathf::Clamp01(((p.x - a.x) * dx + (p.z - a.z) * dz) / length) : 0.0f;
        const float cx = a.x + dx * t - p.x, cz = a.z + dz * t - p.z;
        const float d = std::sqrt(cx * cx + cz * cz);
        if (d < distance)
        {
            distance = d;
            height = a.y + (b.y - a.y) * t;
        }
    }
}

// Points along every triangle edge of the dressing (world, m), at most 0.25 m apart: tall thin props
// have no vertex at the car's height, only edges through it.
std::vector<host::Vector3> DressingEdgePoints(const host::GameObject& scenery)
{
    std::vector<host::Vector3> points;
    for (const host::GameObject* stretch : scenery.Children())
    {
        const auto* filter = stretch->GetComponent<host::MeshFilter>();
        if (filter == nullptr || filter->mesh == nullptr)
            continue;
        const std::vector<host::Vector3>& v = filter->mesh->Vertices();
        const std::vector<std::int32_t>& t = filter->mesh->Triangles();
        for (std::size_t i = 0; i + 2 < t.size(); i += 3)
            for (int e = 0; e < 3; ++e)
            {
                // Both ends are moved into world space before the edge is divided, so the spacing
                // below is in world metres whatever the stretch's scale. The (e + 1) % 3 closes
                // the triangle: corners 0-1, 1-2 and 2-0.
                const host::Vector3 a = stretch->GetTransform().TransformPoint(v[static_cast<std::size_t>(t[i + e])]);
                const host::Vector3 b =
                    stretch->GetTransform().TransformPoint(v[static_cast<std::size_t>(t[i + (e + 1) % 3])]);
                // The added 1 keeps the spacing within 0.25 m and the divisor below above zero. An
                // edge of 1 m gets 5 steps, so 6 points 0.2 m apart; one of 0.1 m gets a single
                // step, just its two ends. Edges shared by triangles are sampled twice, which does
                // no harm where the expected count is zero.
                const int steps = 1 + static_cast<int>(host::Vector3::Distance(a, b) / 0.25f);
                for (int k = 0; k <= steps; ++k)
                    points.push_back(host::Vector3::Lerp(a, b, static_cast<float>(k) / static_cast<float>(steps)));
            }
    }
    return points;
}

// World positions of the mesh vertices in child and mesh order, with nothing sorted or merged, so
// that two runs can be compared element by element.
std::vector<host::Vector3> DressingVertices(const host::GameObject& scenery)
{
    std::vector<host::Vector3> points;
    for (const host::GameObject* stretch : scenery.Children())
    {
        const auto* filter = stretch->GetComponent<host::MeshFilter>();
        if (filter == nullptr || filter->mesh == nullptr)
            continue;
        for (const host::Vector3& v : filter->mesh->Vertices())
            points.push_back(stretch->GetTransform().TransformPoint(v));
    }
    return points;
}

class LevelDressing : public ::testing::TestWithParam<DressCase>
{
protected:
    // The render settings are static and outlast the harness, so they are put back before another
    // test can see what a level left in them.
    void TearDown() override { host::RenderSettings::ResetToDefaults(); }
};

// Checks the level twice: straight after the start, when the dressing must not exist yet, and one
// frame later, when it must. The level's definition supplies the driving line that the dressing is
// measured against.
TEST_P(LevelDressing, OnlyThePlayedLevelIsDressedAndNothingStandsInTheCarsWay)
{
    const DressCase& c = GetParam();
    SessionHarness h;
    h.StartLevel(c.scene, c.level);
    ASSERT_NE(h.Session(), nullptr);
    EXPECT_EQ(
        h.Session()->m_level[static_cast<std::size_t>(c.level)].MissionObject.Get()->FindChild("Scenery"),
        nullptr)
        << "the dressing only shows, so the first frame is drawn before it is built";
    h.Frame();
    const game::LevelDefinition& level = Definition(c.scene, c.level);

    // Every slot of the session is visited, so the test also proves that the levels not being
    // played have no mission object.
    for (int other = 0; other < static_cast<int>(h.Session()->m_level.size()); ++other)
    {
        const host::GameObject* mission =
            h.Session()->m_level[static_cast<std::size_t>(other)].MissionObject.Get();
        if (other != c.level)
        {
            EXPECT_EQ(mission, nullptr)
                << "level " << other << " is not being played, so it is not even built";
            continue;
        }
        ASSERT_NE(mission, nullptr);
        const host::GameObject* scenery = mission->FindChild("Scenery");
        ASSERT_NE(scenery, nullptr);
        EXPECT_TRUE(scenery->ActiveInHierarchy());
        EXPECT_FALSE(scenery->Children().empty());
        for (const host::GameObject* stretch : scenery->Children())
            EXPECT_EQ(stretch->GetComponentInChildren<host::Collider>(), nullptr) << "dressing only shows";

        const std::vector<host::Vector3> points = DressingEdgePoints(*scenery);
        // Without a fair number of points the check below would pass on dressing that has no
        // geometry at all.
        ASSERT_GT(points.size(), 100u);
        // The car (about 2 m wide, under 2 m tall) drives along the line: no dressing in the box round it.
        int blocking = 0;
        for (const host::Vector3& p : points)
        {
            if (std::fabs(p.y - level.startPosition.y) > 60.0f)
                continue; // far below or above every course
            float distance = 0.0f, height = 0.0f;
            NearestOnPath(level.path, p, distance, height);
            // The box reaches 2 m to either side of the line, and from 0.3 m below it to 2.2 m
            // above. Where the line is at 10 m, a point 1.5 m to the side blocks at 10.5 m but not
            // at 9.5 m or 12.5 m.
            if (distance < 2.0f && p.y > height - 0.3f && p.y < height + 2.2f)
                ++blocking;
        }
        EXPECT_EQ(blocking, 0) << "dressing points inside the car's way";
    }
}

// The sky is checked only after the camera has moved with the car, since a dome that was just
// placed at the start position would otherwise pass.
TEST_P(LevelDressing, SkyFollowsTheCameraAndTheSunTakesTheTiersLight)
{
    const DressCase& c = GetParam();
    SessionHarness h;
    h.StartLevel(c.scene, c.level);
    const scenes::TierLook& look = scenes::LookOf(c.tier);
    const host::GameObject* sky = h.world->Find("Sky");
    ASSERT_NE(sky, nullptr);
    const auto* dome = sky->GetComponentInChildren<host::MeshRenderer>();
    ASSERT_NE(dome, nullptr);
    EXPECT_NE(dome->SharedMaterial()->ShaderName().find("Sky"), std::string::npos) << "drawn without fog";
    EXPECT_FALSE(dome->castShadows);

    h.RunGame(6.0f); // through the countdown and a little driving
    const host::Camera* camera = host::Camera::Main(*h.world);
    ASSERT_NE(camera, nullptr);
    EXPECT_LT(host::Vector3::Distance(sky->GetTransform().Position(), camera->GetTransform().Position()), 1e-3f);
    // The dome stays inside the camera's far plane, so it is never clipped.
    const host::Bounds bounds = dome->WorldBounds();
    EXPECT_LT(bounds.extents.x, camera->farClipPlane);
    // Extents are half sizes, so this compares the dome's radius with the far plane: with a far
    // plane at 1000 m it must lie between 500 and 1000 m. The lower limit catches a dome small
    // enough to cut into the course.
    EXPECT_GT(bounds.extents.x, 0.5f * camera->farClipPlane);

    int suns = 0;
    host::Light::ForEachLive(
        [&](host::Light& light)
        {
            // The walk covers live lights in general, so those of another world and those that are
            // not directional are passed over.
            if (&light.GetWorld() != h.world.get() || light.type != host::LightType::Directional)
                return;
            ++suns;
            EXPECT_EQ(light.color, look.sunColour);
            EXPECT_FLOAT_EQ(light.intensity, look.sunIntensity);
        });
    // Exactly one sun must be found. This also proves that the colour and intensity checks inside
    // the callback ran.
    EXPECT_EQ(suns, 1);
}

// Each pass builds a new harness and destroys it before the next, so the second dressing cannot
// reuse objects of the first world. The comparison covers the number of vertices and their order
// as well as their positions.
TEST_P(LevelDressing, TheSameLevelIsDressedTheSameWayEveryTime)
{
    const DressCase& c = GetParam();
    std::vector<host::Vector3> first;
    for (int run = 0; run < 2; ++run)
    {
        SessionHarness h;
        h.StartLevel(c.scene, c.level);
        h.Frame(); // the dressing comes in the frame after the start
        const host::GameObject* mission = h.Session()->m_level[static_cast<std::size_t>(c.level)].MissionObject.Get();
        const std::vector<host::Vector3> points = DressingVertices(*mission->FindChild("Scenery"));
        if (run == 0)
            first = points;
        else
            EXPECT_TRUE(points == first) << "seeded by the level: same dressing on every run";
    }
}

// One row for each of four tiers, taken from two scenes, so the same checks run against different
// looks and courses.
INSTANTIATE_TEST_SUITE_P(Tiers, LevelDressing,
                         ::testing::Values(DressCase{"MyStuntMobile", 0, LevelTier::Hard},
                                           DressCase{"MyStuntMobile", 15, LevelTier::Impossible},
                                           DressCase{"MyStuntMobile", 22, LevelTier::Easy},
                                           DressCase{"MySceneMobile", 4, LevelTier::Classic}));

TEST(LevelDressingSurfaces, DecksWearTexturesWhoseTexelSizeDoesNotDependOnTheirLength)
{
    SessionHarness h;
    h.StartLevel("MyStuntMobile", 0);
    const host::GameObject* props = h.Session()->m_level[0].MissionObject.Get()->FindChild("Props");
    ASSERT_NE(props, nullptr);
    int decks = 0;
    for (const host::GameObject* prop : props->Children())
    {
        const auto* filter = prop->GetComponentInChildren<host::MeshFilter>();
        const auto* renderer = prop->GetComponentInChildren<host::MeshRenderer>();
        // The rfind with position 0 tests whether the name begins with Deck; other props and those
        // with no mesh or renderer are skipped.
        if (filter == nullptr || renderer == nullptr || prop->Name().rfind("Deck", 0) != 0)
            continue;
        ASSERT_NE(renderer->SharedMaterial()->MainTexture(), nullptr) << prop->Name() << ": textured";
        // Metres per texture repeat, measured along the longest edge of the mesh's top face.
        const host::Mesh& mesh = *filter->mesh;
        float metresPerRepeat = 0.0f;
        for (std::size_t i = 0; i + 1 < mesh.Vertices().size(); ++i)
        {
            const host::Vector3 a = mesh.Vertices()[i], b = mesh.Vertices()[i + 1];
            const float uvLength = (mesh.Uv()[i + 1] - mesh.Uv()[i]).Magnitude();
            // Takes pairs of neighbouring vertices that both face up and keeps the largest ratio
            // of length to texture distance. Two vertices 10 m apart whose coordinates differ by
            // 2.5 give 4 m per repeat. Pairs with equal coordinates are left out, as they would
            // divide by zero. Lengths are in the mesh's own space.
            if (mesh.Normals()[i].y > 0.9f && mesh.Normals()[i + 1].y > 0.9f && uvLength > 0.0f)
                metresPerRepeat = host::Mathf::Max(metresPerRepeat, host::Vector3::Distance(a, b) / uvLength);
        }
        EXPECT_NEAR(metresPerRepeat, content::TileMetres(content::SurfaceFinish::Concrete), 0.05f) << prop->Name();
        ++decks;
    }
    // Guards against a level where no prop matched and the loop checked nothing.
    EXPECT_GE(decks, 3);
}

} // namespace
