// CarDamageLink: damage and tire effects on a built car.
#include "scenes/CarDamageLink.h"

#include "game/data/CarDefinition.h"

#include "host/core/GameObject.h"
#include "host/physics/MeshCollider.h"
#include "host/render/MeshFilter.h"
#include "vehicle/VehicleController.h"
#include "vehicle/VehicleDamage.h"
#include "vehicle/VehicleTireEffects.h"

namespace scenes
{

namespace
{
template <class T> host::Handle<T> Find(host::GameObject& root, const char* group, const char* name)
{
    host::GameObject* parent = root.FindChild(group);
    host::GameObject* object = parent != nullptr ? parent->FindChild(name) : nullptr;
    return host::Handle<T>(object != nullptr ? object->GetComponent<T>() : nullptr);
}
} // namespace

void AttachDamageAndTireEffects(host::GameObject& carRoot, const game::CarDefinition& car)
{
    if (carRoot.GetComponent<Kestrel::VehicleController>() == nullptr)
        return;

    auto& damage = carRoot.AddComponent<Kestrel::VehicleDamage>();
    for (const char* part : {"Shell", "Cabin"})
        if (auto filter = Find<host::MeshFilter>(carRoot, "Body", part))
            damage.meshes.push_back(filter);
    if (auto chassis = Find<host::MeshCollider>(carRoot, "Colliders", "ChassisCollider"))
        damage.colliders.push_back(chassis);
    // A body panel gives way about a quarter of a metre at most, not half the car's height.
    damage.maxDisplacement = 0.25f;
    damage.maxVertexFracture = 0.03f;

    auto& effects = carRoot.AddComponent<Kestrel::VehicleTireEffects>();
    if (!car.wheels.empty())
        effects.tireWidth = car.wheels.front().width;
    // The cars' brakes keep the tires near their grip limit (about 2 m/s of slip at most): marks
    // and smoke start below that, and smoke shows after a short skid rather than several seconds.
    effects.minSlip = 0.5f;
    effects.maxSlip = 3.0f;
    effects.minIntensityTime = 0.1f;
    effects.maxIntensityTime = 2.0f;
}

} // namespace scenes
