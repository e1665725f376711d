#pragma once
// TireScreech: the skid sound of a vehicle of the second family, on its sound object: the surface's
// tire, rim or mixed clip (by how many slipping tires are popped) at a volume and pitch that follow
// the hardest slip, scaled by the share of grounded wheels. Main thread only (frame step).

#include "host/core/Component.h"

#include <vector>

namespace host
{
class AudioSource;
}

class VehicleParent;
class Wheel;
struct GroundSurface;

class TireScreech : public host::ComponentOf<TireScreech>
{
public:
    host::AudioSource* snd = nullptr;
    VehicleParent* vp = nullptr;
    std::vector<Wheel*> wheels;
    float slipThreshold = 0.0f;
    const GroundSurface* surfaceType = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;

    float screech = 0.0f; // this frame's loudness before smoothing (0..1)
};
