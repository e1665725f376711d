#pragma once
// TireMarkCreate: beside a Wheel of the second family, lays a strip on the ground while the tire
// slips (or always on a scraping surface): the strip's head follows the contact patch, an edge is
// frozen every tireMarkGapStatic seconds, its material is the surface's (rim marks once popped), and
// it hangs under the ground's object so it moves with a moving floor. A surface change, a full strip,
// the end of the slip or the wheel leaving the ground ends the strip; one ended on the ground makes
// the next start at its last edge. It also drives the surface's debris particles and the rim sparks.
// Main thread only (frame step); strips come from the world's TireMarkRing, so nothing is allocated.

#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/math/Vector3.h"

#include <memory>
#include <vector>

namespace host
{
class Collider;
class GameObject;
class Material;
class Mesh;
class ParticleEffect;
class Transform;
} // namespace host

class GroundSurfaceInstance;
class TireMark;
class TireMarkRing;
class Wheel;

class TireMarkCreate : public host::ComponentOf<TireMarkCreate>
{
public:
    // What every frame reads sits in the first two cache lines (from slipThreshold to prevSurface);
    // what a strip being laid reads follows them.
    float slipThreshold = 0.0f;
    Wheel* w = nullptr;
    GroundSurfaceInstance* curSurfaceInstance = nullptr;

private:
    host::Handle<host::Collider> m_surfaceOf;      // the ground curSurfaceInstance was looked up on
    host::Handle<GroundSurfaceInstance> m_surface; // curSurfaceInstance, to notice it destroyed

public:
    float alwaysScrape = 0.0f;
    bool creatingMark = false;
    bool continueMark = false;

private:
    bool m_particlesQuiet = false; // every rate was set to 0 and nothing changed since

public:
    host::ParticleEffect* sparks = nullptr;
    std::vector<host::ParticleEffect*> debrisParticles;
    int curSurface = -1, prevSurface = -1;
    std::vector<float> initialEmissionRates;
    host::Transform* tr = nullptr;
    host::GameObject* curMark = nullptr;
    host::Transform* curMarkTr = nullptr;
    int curEdge = 0;
    float gapDelay = 0.0f;
    std::shared_ptr<host::Mesh> mesh;
    host::Vector3 leftPoint, rightPoint, leftPointPrev, rightPointPrev; // in the strip's axes
    std::vector<std::shared_ptr<host::Material>> tireMarkMaterials, rimMarkMaterials;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void StartMark();
    void UpdateMark();
    void EndMark();

private:
    void UpdateParticles();
    // Sets an effect's rate, waking it when it has something to emit.
    static void Feed(host::ParticleEffect& effect, float rate);
    int Capacity() const; // vertices of the strip being laid
    TireMarkRing* m_ring = nullptr;
    TireMark* m_mark = nullptr;
};
