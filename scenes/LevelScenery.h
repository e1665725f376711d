#pragma once
// LevelScenery: what dresses a running level beyond its playable props, built once for the level
// being played: the sky dome with the tier's distant silhouettes (kept round the camera by
// SkyAnchor), and the course dressing placed from the level's own data: lamp posts on support
// pillars beside the decks, cones at the feet of ramps, arrow signs before bends, flags on the
// checkpoint and finish gates, and the tier's nature (palms on sand islands over water, pines on rock
// spires over the void, basalt over lava, pines and rocks in the mist) scattered beside the course.
// Placement is seeded by the level number: the same level dresses the same way on every run.
//
// Dressing has no colliders and nothing in play reads it. Static dressing is merged into one mesh
// per stretch of course, so each stretch is one draw the renderer can skip when it is out of view.
// Everything goes under the level's mission object (a "Scenery" child) and the sky under the scene
// root ("Sky"); both go with the scene. Main thread only.

#include "scenes/LevelLook.h"

#include "game/data/LevelDefinition.h"

namespace host
{
class Camera;
class GameObject;
class World;
} // namespace host

namespace scenes
{

inline constexpr float kSceneryStretch = 120.0f; // (m) of course merged into one dressing mesh
inline constexpr float kSkyRadius = 1300.0f;     // (m) inside the level camera's far plane

// The sky of tier, following camera (may be null: then it stays at the origin).
host::GameObject& BuildSky(host::World& world, LevelTier tier, host::Camera* camera);

// The dressing of level under mission; returns the "Scenery" object.
host::GameObject& DressCourse(host::GameObject& mission, const game::LevelDefinition& level, LevelTier tier);

} // namespace scenes
