#pragma once
// GlobalControl: the scene-wide settings of the second vehicle family. When it becomes active it
// publishes its values into the statics every vehicle reads; each fixed step it recomputes the world
// up direction from gravity. With quickRestart, the input rig's "Restart" button reloads the scene at
// time scale 1. One per scene; main thread only.

#include "host/core/Component.h"
#include "host/core/math/Vector3.h"
#include "host/physics/CollisionLayers.h"
#include "host/physics/PhysicsMaterial.h"

namespace host
{
class PhysicsScene;
}

class GlobalControl : public host::ComponentOf<GlobalControl>
{
public:
    // The project's layer named "Ignore Wheel Cast": the rim and compress colliders sit on it so the
    // wheel casts never see them.
    static constexpr int kIgnoreWheelCastLayer = 8;
    // The layer of the family's vehicle roots (the one the camera zones watch).
    static constexpr int kVehicleLayer = 9;
    // The layer named "Detachable Part": torn-off wheels and hover units rolling loose.
    static constexpr int kDetachedPartLayer = 10;
    // The layer named "Drive Surface": ground, ramps and banks a vehicle drives on. The chase camera
    // sees through it: its view cast starts at the vehicle's root, on that very surface.
    static constexpr int kDriveSurfaceLayer = 12;
    // What blocks the chase camera's view: walls and obstacles, not the vehicles, their wheel
    // colliders, loose parts or the surfaces driven on.
    static constexpr host::LayerMask CameraCastMask()
    {
        return host::kDefaultRaycastLayers & ~host::LayerBit(kIgnoreWheelCastLayer) & ~host::LayerBit(kVehicleLayer) &
               ~host::LayerBit(kDetachedPartLayer) & ~host::LayerBit(kDriveSurfaceLayer);
    }

    host::LayerMask wheelCastMask = host::kDefaultRaycastLayers & ~host::LayerBit(kIgnoreWheelCastLayer);
    host::LayerMask groundMask =
        host::kDefaultRaycastLayers & ~host::LayerBit(kIgnoreWheelCastLayer) & ~host::LayerBit(kVehicleLayer);
    host::LayerMask damageMask = host::kDefaultRaycastLayers;
    host::PhysicsMaterialRef frictionlessMat;
    int tireMarkLength = 100;
    float tireMarkGap = 0.1f;     // (m)
    float tireMarkHeight = 0.02f; // (m)
    float tireFadeTime = 10.0f;   // (s)
    bool quickRestart = true;

    static inline host::LayerMask wheelCastMaskStatic =
        host::kDefaultRaycastLayers & ~host::LayerBit(kIgnoreWheelCastLayer);
    static inline host::LayerMask groundMaskStatic = host::kDefaultRaycastLayers;
    static inline host::LayerMask damageMaskStatic = host::kDefaultRaycastLayers;
    static inline int ignoreWheelCastLayer = kIgnoreWheelCastLayer;
    static inline host::PhysicsMaterialRef frictionlessMatStatic;
    static inline int tireMarkLengthStatic = 2;
    static inline float tireMarkGapStatic = 0.0f;
    static inline float tireMarkHeightStatic = 0.0f;
    static inline float tireFadeTimeStatic = 0.0f;
    static inline host::Vector3 worldUpDir = host::Vector3::Up();

    // A material without friction, shared by every collider that must slide (made once).
    static host::PhysicsMaterialRef Frictionless();

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

private:
    host::PhysicsScene* m_physics = nullptr;
};
