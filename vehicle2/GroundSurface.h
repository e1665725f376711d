#pragma once
// Ground surfaces of the second family: the scene table of surface kinds (GroundSurfaceMaster, one per
// scene, published as a static), its rows (GroundSurface) and the component that gives a ground
// object a row and a friction (GroundSurfaceInstance). A missing table or an index outside it falls
// back to a default surface (friction 1, no sounds), with one warning. Main thread only.

#include "host/core/Component.h"

#include <memory>
#include <vector>

namespace host
{
class AudioClip;
}

struct GroundSurface
{
    bool useColliderFriction = false;
    float friction = 1.0f;
    bool alwaysScrape = false;
    bool leaveSparks = false;
    std::shared_ptr<host::AudioClip> tireSnd, rimSnd, tireRimSnd;
};

class GroundSurfaceMaster : public host::ComponentOf<GroundSurfaceMaster>
{
public:
    std::vector<GroundSurface> surfaceTypes;
    static inline const std::vector<GroundSurface>* surfaceTypesStatic = nullptr;

    // The row at index, or the default surface when there is no table or the index is outside it.
    static const GroundSurface& Row(int index);

    void Awake() override;
    void OnDestroy() override;
};

class GroundSurfaceInstance : public host::ComponentOf<GroundSurfaceInstance>
{
public:
    int surfaceType = 0;
    float friction = 1.0f;

    void Start() override;
};
