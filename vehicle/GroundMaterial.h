#pragma once
// GroundMaterial: how one kind of ground feels to the player car's tires (grip, rolling drag), how it
// sounds and looks (hardness, tire marks, dust). Plain record kept by a GroundMaterialManager; the
// physics material is the key and is compared by identity. Value type.

#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/physics/PhysicsMaterial.h"
#include "vehicle/VehicleEnums.h"

namespace Kestrel
{

struct GroundMaterial
{
    host::PhysicsMaterialRef surfaceMaterial;      // key; null matches colliders without a material
    float grip = 1.0f;                             // multiplier of the tire friction
    float drag = 0.1f;                             // rolling drag coefficient
    host::Handle<host::Component> marksRenderer;   // the TireMarksRenderer for this ground, if any
    host::Handle<host::Component> particleEmitter; // the TireParticleEmitter for this ground, if any
    SurfaceType surfaceType = SurfaceType::Hard;
};

} // namespace Kestrel
