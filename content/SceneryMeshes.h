#pragma once
// SceneryMeshes: the props that dress a course without touching play, made in code with vertex
// colours (one white material draws them all): traffic cones, oil barrels, flags on poles, arrow
// signs, lamp posts that stand up from below a deck, rocks, palms and pines, the gold coin and the
// gate a checkpoint or the finish is driven through. Each mesh is built once and shared by every
// copy. Sizes in metres; every prop stands on y = 0 with its front towards +z. Main thread only.

#include "host/core/math/Color.h"

#include <memory>

namespace host
{
class Mesh;
}

namespace content
{

enum class SceneryProp
{
    Cone,      // 0.75 m
    Barrel,    // 1.0 m, red with white bands
    Flag,      // 4 m pole, pennant towards +x
    ArrowSign,     // 2 m board on two legs, chevrons on its -z face pointing +x
    ArrowSignLeft, // the same pointing -x
    LampPost,      // 7 m pole, arm and lamp head reaching towards +x
    Rock,      // about 2 m across
    Palm,      // 7 m
    Pine,      // 8 m
    Count,
};

std::shared_ptr<host::Mesh> SceneryMesh(SceneryProp prop);

// A gold coin: a thick disc 1 m across facing +z, with a raised rim and a star on each face.
std::shared_ptr<host::Mesh> CoinMesh();

// A gate to drive through, width x height (m) clear inside: two posts with a flag on each and the
// frame of a banner across the top, in the posts' colour.
std::shared_ptr<host::Mesh> GateMesh(float width, float height, host::Color posts);
// The banner inside that frame, both faces, textured: one texture repeat per banner height along
// it, so a checker shows square cells.
std::shared_ptr<host::Mesh> GateBannerMesh(float width, float height);

} // namespace content
