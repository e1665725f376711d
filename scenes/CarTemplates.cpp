// CarTemplates: car templates from car files.
#include "scenes/CarTemplates.h"

#include "scenes/CarDamageLink.h"
#include "scenes/CarVehicleLink.h"
#include "scenes/CarVisuals.h"
#include "scenes/PhysicsShapes.h"
#include "scenes/SceneMaterials.h"

#include "game/AssetPaths.h"
#include "game/CarData.h"
#include "game/ChaseTargetData.h"
#include "game/StuntTracker.h"
#include "game/data/CarFile.h"

#include "host/core/Log.h"
#include "host/core/World.h"

#include <algorithm>
#include <array>
#include <map>

namespace scenes
{

namespace
{
host::GameObject& Group(host::GameObject& parent, const std::string& name)
{
    host::GameObject& group = parent.GetWorld().CreateObject(name, &parent);
    group.SetLayer(kPlayerCarLayer);
    return group;
}

void BuildColliders(host::GameObject& root, const game::CarDefinition& car)
{
    host::GameObject& group = Group(root, "Colliders");
    for (const game::CarColliderDef& c : car.colliders)
    {
        host::GameObject& object = Group(group, c.name);
        switch (c.shape)
        {
        case game::CarColliderShape::Box:
            // The first collider is the chassis: a convex mesh box, so damage can dent it.
            if (&c == &car.colliders.front())
                AddSolidConvexBox(object, c.center, c.size);
            else
                AddSolidBox(object, c.center, c.size);
            break;
        case game::CarColliderShape::Sphere:
            AddSolidSphere(object, c.center, c.radius);
            break;
        case game::CarColliderShape::Capsule:
            AddSolidCapsule(object, c.center, c.radius, c.height, c.direction);
            break;
        }
    }
}

void BuildWheelColliders(host::GameObject& root, const game::CarDefinition& car)
{
    host::GameObject& colliders = Group(root, "WheelColliders");
    for (const game::CarWheelDef& w : car.wheels)
    {
        host::GameObject& wheel = Group(colliders, w.name);
        wheel.GetTransform().SetLocalPosition(w.position);
        AddWheelCollider(wheel, w);
    }
}
} // namespace

host::GameObject& BuildCarTemplate(host::World& world, host::GameObject* parent,
                                   const game::CarDefinition& car)
{
    const std::string name = "Car" + std::to_string(car.index);
    host::GameObject& root = parent ? world.CreateObject(name, parent) : world.CreateTemplate(name);
    root.SetLayer(kPlayerCarLayer);
    AddCarBody(root, car.mass, car.drag, car.angularDrag);

    auto& data = root.AddComponent<CarData>();
    data.price = car.price;
    data.Name = car.name;
    auto& chase = root.AddComponent<ChaseTargetData>();
    chase.speed = car.chaseSpeed;
    chase.direction = car.chaseDirection;
    // Counts the attempt's jumps, drifts and flips for the stunt earnings panel.
    root.AddComponent<StuntTracker>();

    // One paint material per car, shared by its parts: a garage paint changes the whole body.
    const auto paint = SharedMaterial(name + " Paint", car.paints.front().color);
    paint->SetFloat("gloss", 0.75f);
    BuildCarVisuals(root, car, paint);
    BuildColliders(root, car);
    BuildWheelColliders(root, car);
    AttachVehicleComponents(root, car);
    LinkCalipers(root);

    // --- damage and tire effects (need the vehicle controller above)
    AttachDamageAndTireEffects(root, car);
    // --- end of damage and tire effects
    return root;
}

std::vector<host::Handle<host::GameObject>> CarTemplates(host::World& world, std::span<const int> only)
{
    // One holder per world: a template object whose children are the cars, and which cars were tried
    // (a refused file is tried, and logged, once per world). A destroyed world's holder reads empty,
    // so a new world at the same address builds its own.
    struct Holder
    {
        host::Handle<host::GameObject> object;
        std::array<bool, kCarCount> tried{};
    };
    static std::map<const host::World*, Holder> holders;
    Holder& entry = holders[&world];
    host::GameObject* holder = entry.object.Get();
    if (holder == nullptr)
    {
        holder = &world.CreateTemplate("CarTemplates");
        entry = Holder{holder->GetHandle(), {}};
    }
    for (int i = 0; i < kCarCount; ++i)
    {
        const bool wanted = only.empty() || std::find(only.begin(), only.end(), i) != only.end();
        if (!wanted || entry.tried[static_cast<std::size_t>(i)])
            continue;
        entry.tried[static_cast<std::size_t>(i)] = true;
        std::string error;
        const auto file = game::CarsDir() / ("car" + std::to_string(i) + ".json");
        if (std::optional<game::CarDefinition> car = game::LoadCarFile(file, i, error))
            BuildCarTemplate(world, holder, *car);
        else
            host::LogError("car " + std::to_string(i) + " is left out of the spawn list: " + error);
    }
    std::vector<host::Handle<host::GameObject>> cars(kCarCount);
    for (int i = 0; i < kCarCount; ++i)
        if (host::GameObject* car = holder->FindChild("Car" + std::to_string(i)))
            cars[static_cast<std::size_t>(i)] = car->GetHandle();
    return cars;
}

} // namespace scenes
