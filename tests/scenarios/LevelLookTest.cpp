// The look of a level by tier: which tier a level belongs to, that every tier has an atmosphere and a
// fail surface of its own, and that a running level scene applies its tier's look, shows the fail
// volumes of the level being played and hands the default look back when it is left.
#include "SessionHarness.h"

#include "scenes/LevelLook.h"

#include "host/physics/BoxCollider.h"
#include "host/render/Material.h"
#include "host/render/Mesh.h"
#include "host/render/MeshFilter.h"
#include "host/render/MeshRenderer.h"
#include "host/render/RenderSettings.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace
{
using scenes::LevelTier;

// Checks the tier looks in three stages: the mapping from scene and level to tier, the looks
// compared with one another as plain data, and a running level that must wear its tier's look.
// TierCase feeds both the mapping test and the running one, and SameAtmosphere decides whether the
// active render settings match a look. Those settings are shared by the whole process, so the
// running tests reset them before and after.
struct TierCase
{
    const char* scene;
    int level;
    LevelTier tier;
};

// gtest finds this operator through the type's namespace and prints the case with it when a test
// fails, instead of the struct's raw bytes.
std::ostream& operator<<(std::ostream& out, const TierCase& c)
{
    return out << c.scene << " level " << c.level;
}

class LevelTierTest : public ::testing::TestWithParam<TierCase>
{
};

// The cases sit on the edges of each ten, where an off-by-one would show: 9 is still Hard, 10 is
// Impossible, 20 is Easy. In the classic scene the number plays no part, so even 25 stays Classic.
TEST_P(LevelTierTest, StuntLevelsGoByTensAndTheClassicSceneIsItsOwnTier)
{
    const TierCase& c = GetParam();
    EXPECT_EQ(scenes::TierOf(c.scene, c.level), c.tier);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, LevelTierTest,
    ::testing::Values(
        TierCase{"MyStuntMobile", 0, LevelTier::Hard}, TierCase{"MyStuntMobile", 9, LevelTier::Hard},
        TierCase{"MyStuntMobile", 10, LevelTier::Impossible},
        TierCase{"MyStuntMobile", 15, LevelTier::Impossible}, // the stunt park
        TierCase{"MyStuntMobile", 19, LevelTier::Impossible}, TierCase{"MyStuntMobile", 20, LevelTier::Easy},
        TierCase{"MyStuntMobile", 29, LevelTier::Easy},
        TierCase{"MyStuntMobile", -1, LevelTier::Easy}, // out of the list: gentlest look
        TierCase{"MySceneMobile", 0, LevelTier::Classic}, TierCase{"MySceneMobile", 11, LevelTier::Classic},
        TierCase{"MySceneMobile", 25, LevelTier::Classic}));

// Listed by hand: a new tier is compared with the others only once it is added here.
constexpr LevelTier kTiers[] = {LevelTier::Hard, LevelTier::Impossible, LevelTier::Easy, LevelTier::Classic};

// Compares exactly, field by field, as a look is expected to be applied unchanged. A field added
// to RenderSettings goes unnoticed until it is named here as well.
bool SameAtmosphere(const host::RenderSettings& a, const host::RenderSettings& b)
{
    return a.ambientLight == b.ambientLight && a.fog == b.fog && a.fogMode == b.fogMode &&
           a.fogColor == b.fogColor && a.fogDensity == b.fogDensity && a.skyColor == b.skyColor;
}

TEST(LevelLookTest, EveryTierHasItsOwnAtmosphereAndFailSurface)
{
    for (LevelTier tier : kTiers)
    {
        const scenes::TierLook& look = scenes::LookOf(tier);
        EXPECT_TRUE(look.atmosphere.fog) << look.name << ": the far end of a long course fades out";
        EXPECT_GT(look.atmosphere.fogDensity, 0.0f) << look.name;
        EXPECT_GT(look.failColour.a, 0.2f) << look.name << ": visible";
        EXPECT_LT(look.failColour.a, 1.0f) << look.name << ": translucent";
        const auto material = scenes::FailSurfaceMaterial(tier);
        ASSERT_NE(material, nullptr);
        // Equal pointers, not equal contents: asking twice must give the same material object.
        EXPECT_EQ(material, scenes::FailSurfaceMaterial(tier)) << "one shared material per tier";
        EXPECT_NE(material->ShaderName().find("Transparent"), std::string::npos)
            << look.name << ": the renderer blends it";
        EXPECT_EQ(material->MainColor(), look.failColour);
        // Every tier is held against each of the others, so two tiers sharing even one of these
        // values fail.
        for (LevelTier other : kTiers)
        {
            if (other == tier)
                continue;
            const scenes::TierLook& o = scenes::LookOf(other);
            EXPECT_NE(look.atmosphere.skyColor, o.atmosphere.skyColor) << look.name << " / " << o.name;
            EXPECT_NE(look.atmosphere.fogColor, o.atmosphere.fogColor) << look.name << " / " << o.name;
            EXPECT_NE(look.atmosphere.ambientLight, o.atmosphere.ambientLight)
                << look.name << " / " << o.name;
            // Wrapped in a string so that the text is compared and not the addresses of two
            // literals.
            EXPECT_NE(std::string(look.failSurface), o.failSurface) << look.name << " / " << o.name;
            EXPECT_NE(look.failColour, o.failColour) << look.name << " / " << o.name;
        }
    }
    EXPECT_EQ(std::string(scenes::LookOf(LevelTier::Easy).failSurface), "Water");
    EXPECT_EQ(std::string(scenes::LookOf(LevelTier::Hard).failSurface), "Void");
    EXPECT_EQ(std::string(scenes::LookOf(LevelTier::Impossible).failSurface), "Lava");
}

class RunningLevelLook : public ::testing::TestWithParam<TierCase>
{
protected:
    // Runs even when an ASSERT ends the test early, so a level's fog and sky do not leak into
    // later tests.
    void TearDown() override { host::RenderSettings::ResetToDefaults(); }
};

TEST_P(RunningLevelLook, AppliesTheTierAndShowsThePlayedLevelsFailVolumes)
{
    const TierCase& c = GetParam();
    host::RenderSettings::ResetToDefaults();
    session_test::SessionHarness h;
    h.StartLevel(c.scene, c.level);
    ASSERT_NE(h.Session(), nullptr);
    // The expected look comes from the case's level number, so the scene must really be playing
    // that level before the looks are compared.
    ASSERT_EQ(LevelManager_734::m_currentLevel, c.level);
    const scenes::TierLook& look = scenes::LookOf(c.tier);
    EXPECT_TRUE(SameAtmosphere(host::RenderSettings::Active(), look.atmosphere)) << look.name;

    int slabs = 0;
    // Goes through all the session's level records, not just the played one, since the others must
    // have no mission object at all.
    for (int level = 0; level < static_cast<int>(h.Session()->m_level.size()); ++level)
    {
        const host::GameObject* mission =
            h.Session()->m_level[static_cast<std::size_t>(level)].MissionObject.Get();
        if (level != c.level)
        {
            EXPECT_EQ(mission, nullptr)
                << "level " << level << " is not being played, so it is not even built";
            continue;
        }
        ASSERT_NE(mission, nullptr);
        const host::GameObject* zones = mission->FindChild("FailZones");
        ASSERT_NE(zones, nullptr);
        for (const host::GameObject* zone : zones->Children())
        {
            const host::GameObject* slab = zone->FindChild(scenes::LevelLook::kSlabName);
            ASSERT_NE(slab, nullptr) << zone->Name();
            ++slabs;
            EXPECT_TRUE(slab->ActiveInHierarchy());
            EXPECT_EQ(slab->GetComponent<host::Collider>(), nullptr) << "it only shows";
            const auto* renderer = slab->GetComponent<host::MeshRenderer>();
            ASSERT_NE(renderer, nullptr);
            EXPECT_EQ(renderer->SharedMaterial(), scenes::FailSurfaceMaterial(c.tier).get());
            // Covering the volume's footprint, on its top face.
            const auto* box = zone->GetComponent<host::BoxCollider>();
            ASSERT_NE(box, nullptr);
            // The middle of the box's top face in world space: half the height above its centre,
            // so a box 2 m high centred on 0 has it at local y = 1.
            const float top =
                zone->GetTransform()
                    .TransformPoint(box->Center() + host::Vector3{0.0f, box->Size().y * 0.5f, 0.0f})
                    .y;
            const host::Bounds slabBounds = renderer->WorldBounds();
            EXPECT_NEAR(slabBounds.Max().y, top, 1e-3f);
            // World bounds against the box's local size, which agree only while the fail zones are
            // neither scaled nor turned off the axes.
            EXPECT_NEAR(slabBounds.Size().x, box->Size().x, 1e-2f);
            EXPECT_NEAR(slabBounds.Size().z, box->Size().z, 1e-2f);
            // One layer: a pixel of it is blended once, and its opacity is what shows.
            const auto* filter = slab->GetComponent<host::MeshFilter>();
            ASSERT_NE(filter, nullptr);
            // Three indices a triangle, so 6 make one flat quad; a box would put a second layer
            // behind the first and blend twice.
            EXPECT_EQ(filter->mesh->Triangles().size(), 6u) << "two triangles";
            EXPECT_NEAR(slabBounds.Size().y, 0.0f, 1e-3f);
        }
    }
    // Without a slab the checks in the loop above would pass without having looked at anything.
    EXPECT_GT(slabs, 0) << "every shipped level has a fail volume";

    // The ground throws no shadow (nothing lies under it), the course above it does.
    const host::GameObject* ground = h.world->Find("Ground");
    ASSERT_NE(ground, nullptr);
    int groundRenderers = 0;
    for (const host::GameObject* child : ground->Children())
        if (const auto* renderer = child->GetComponent<host::MeshRenderer>())
        {
            ++groundRenderers;
            EXPECT_FALSE(renderer->castShadows) << child->Name();
            EXPECT_TRUE(renderer->receiveShadows) << child->Name();
        }
    // Guards the loop in the same way: a ground without renderers must not count as a pass.
    EXPECT_GT(groundRenderers, 0);

    // Back to the menu: the level's look goes with its scene.
    ASSERT_TRUE(h.world->LoadSceneNow("MyMainMenu"));
    h.Frame();
    // Compared with freshly constructed settings, so anything the level changed and did not hand
    // back shows up here.
    EXPECT_TRUE(SameAtmosphere(host::RenderSettings::Active(), host::RenderSettings{}));
}

// One level from inside each tier, as the edges are covered by the mapping test and each case here
// starts a whole level.
INSTANTIATE_TEST_SUITE_P(Tiers, RunningLevelLook,
                         ::testing::Values(TierCase{"MyStuntMobile", 3, LevelTier::Hard},
                                           TierCase{"MyStuntMobile", 12, LevelTier::Impossible},
                                           TierCase{"MyStuntMobile", 24, LevelTier::Easy},
                                           TierCase{"MySceneMobile", 5, LevelTier::Classic}));

} // namespace
