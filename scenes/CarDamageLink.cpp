// CarDamageLink: damage and tire effects on a built car.
#include "scenes/CarDamageLink.h"

#include "game/data/CarDefinition.h"

#include "host/core/GameObject.h"
#include "host/physics/MeshCollider.h"
#include "host/render/Mesh.h"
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
        {
            damage.meshes.push_back(filter);
            // Every spawn copies this mesh: the renderer must keep its vertices on the CPU.
            if (filter.Get()->mesh)
                filter.Get()->mesh->MarkDeformable();
        }
    if (auto chassis = Find<host::MeshCollider>(carRoot, "Colliders", "ChassisCollider"))
        damage.colliders.push_back(chassis);
    // A body panel gives way about a quarter of a metre at most, not half the car's height.
    damage.maxDisplacement = 0.25f;
    damage.maxVertexFracture = 0.03f;

    auto& effects = carRoot.AddComponent<Kestrel::VehicleTireEffects>();
    if (!car.wheels.empty())
        effects.tireWidth = car.wheels.front().width;
    // The cars' tires and brakes keep the slip near the grip limit, about 2 m/s at most even in a
    // handbrake turn or under full braking: marks and smoke span that range, and smoke is full after
    // about a second of sliding rather than six.
    effects.minSlip = 0.5f;
    effects.maxSlip = 2.0f;
    effects.minIntensityTime = 0.05f;
    effects.maxIntensityTime = 1.0f;
}

} // namespace scenes
