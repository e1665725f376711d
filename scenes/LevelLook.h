#pragma once
// LevelLook: the atmosphere of a running level by tier, so a player can tell at a glance how hard the
// level is and where falling off ends. On Start it writes the tier's ambient light, fog and sky into
// host::RenderSettings::Active(), turns and tints the scene's directional light as the tier's sun
// (the scene's "Ground" throws no shadow: nothing lies under it), builds the sky dome and lays a
// translucent surface (one layer, drawn from both sides) on the top face of every fail volume of the
// current level: water on the easy tier, a dark void on the hard tier, lava on the impossible tier,
// mist in the classic scene. The surfaces only show; they have no
// collider. The course dressing of the level being played (LevelScenery.h), which only shows too, is
// built in the next frame, so the level's first frame is drawn without waiting for it.
//
// Put it beside the level session controller (LevelManager_734) and after it: it reads the level the
// session chose in the same start pass. It does not own the session or the level objects; the
// surfaces become children of the fail volumes and go with them. Leaving the scene puts the default
// render settings back. Main thread only.

#include "content/SkyDome.h"

#include "host/core/Component.h"
#include "host/core/math/Color.h"
#include "host/render/RenderSettings.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace host
{
class Material;
}

namespace scenes
{

enum class LevelTier
{
    Hard,       // stunt scene levels 0-9
    Impossible, // stunt scene levels 10-19
    Easy,       // stunt scene levels 20-29
    Classic,    // every level of the classic scene
};

// The tier of level in scene, grouped by ten as the menu's tier buttons offer them. A level number
// outside 0-29 in the stunt scene counts as easy (the gentlest look; the session plays level 0 then).
LevelTier TierOf(std::string_view scene, int level);

struct TierLook
{
    const char* name = "";           // for logs and tests: "Easy", "Hard", ...
    host::RenderSettings atmosphere; // ambient light, fog and sky of the tier
    const char* failSurface = "";    // what the fail volumes look like: "Water", "Void", "Lava", "Mist"
    host::Color failColour;          // linear; alpha is the surface's opacity (0..1)
    bool failGlows = false;          // drawn unlit (lava lights itself)
    host::Vector3 sunEuler;          // rotation of the scene's directional light (degrees)
    host::Color sunColour;           // linear, times sunIntensity
    float sunIntensity = 1.0f;
    content::Skyline skyline = content::Skyline::Mountains; // the distant silhouettes
    host::Color silhouette;          // their colour before the haze
};

const TierLook& LookOf(LevelTier tier);

// The shared translucent material of a tier's fail surface (one per tier for the process).
std::shared_ptr<host::Material> FailSurfaceMaterial(LevelTier tier);

class LevelLook : public host::ComponentOf<LevelLook>
{
public:
    static constexpr std::string_view kSlabName = "FailSurface";

    void Start() override;
    void Update() override; // dresses the course in the frame after Start, once
    void OnDestroy() override;

    // The tier applied at Start (Easy until then).
    LevelTier Tier() const { return m_tier; }

private:
    LevelTier m_tier = LevelTier::Easy;
    bool m_applied = false;
    std::int64_t m_dressFrame = 0; // the frame that dresses the course; 0 once done (or never)
};

} // namespace scenes
