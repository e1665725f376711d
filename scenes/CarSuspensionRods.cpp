// CarSuspensionRods: rod ends, their meshes and the SuspensionTraction holding them.
#include "scenes/CarSuspensionRods.h"

#include "scenes/MeshObjects.h"
#include "scenes/SceneMaterials.h"

#include "game/cosmetics/SuspensionTraction.h"
#include "game/data/CarDefinition.h"

#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/World.h"

#include <array>
#include <string>

namespace scenes
{

namespace
{
constexpr int kRodCars[] = {4, 6};
constexpr float kRodThickness = 0.07f; // (m)

bool HasRods(int carIndex)
{
    for (const int index : kRodCars)
        if (index == carIndex)
            return true;
    return false;
}
} // namespace

void AddSuspensionRods(host::GameObject& carRoot, const game::CarDefinition& car)
{
    if (!HasRods(car.index))
        return;
    host::GameObject* wheels = carRoot.FindChild("WheelMeshes");
    if (wheels == nullptr)
        return;
    using End = SuspensionTraction::End SuspensionTraction::*;
    constexpr std::array<std::pair<End, End>, 4> kRods = {{{&SuspensionTraction::susScal_1A, &SuspensionTraction::susScal_2A},
                                                           {&SuspensionTraction::susScale_1B, &SuspensionTraction::susScale_2B},
                                                           {&SuspensionTraction::susScale_1C, &SuspensionTraction::susScale_2C},
                                                           {&SuspensionTraction::susScale_1D, &SuspensionTraction::susScale_2D}}};
    host::World& world = carRoot.GetWorld();
    auto& traction = carRoot.AddComponent<SuspensionTraction>();
    const auto steel = SharedMaterial("Suspension Rod", {0.12f, 0.12f, 0.14f, 1.0f});
    host::GameObject& group = world.CreateObject("SuspensionRods", &carRoot);
    group.SetLayer(carRoot.Layer());
    for (std::size_t i = 0; i < car.wheels.size() && i < kRods.size(); ++i)
    {
        const game::CarWheelDef& w = car.wheels[i];
        host::GameObject* caliper = wheels->FindChild(w.name + " Caliper");
        if (caliper == nullptr)
            continue;
        // The mount sits inboard and a little above the wheel centre, on the body.
        host::GameObject& mount = world.CreateObject("Rod" + w.name, &group);
        mount.SetLayer(carRoot.Layer());
        mount.GetTransform().SetLocalPosition({w.position.x * 0.35f, w.position.y + 0.18f, w.position.z});
        host::GameObject& tip = world.CreateObject("RodTip", caliper);
        tip.SetLayer(carRoot.Layer());
        const float inboard = w.position.x < 0.0f ? 1.0f : -1.0f;
        tip.GetTransform().SetLocalPosition({inboard * (w.width * 0.5f + 0.04f), 0.0f, 0.0f});
        // The rod's mesh runs along the mount's z axis for the mounts' distance at build time, so
        // the z scale the component writes (distance now over distance at start) keeps it reaching.
        const float length =
            host::Vector3::Distance(mount.GetTransform().Position(), tip.GetTransform().Position());
        AddBoxMesh(mount, {0.0f, 0.0f, length * 0.5f}, {kRodThickness, kRodThickness, length}, steel);
        traction.*kRods[i].first = mount.GetHandle();
        traction.*kRods[i].second = tip.GetHandle();
    }
}

} // namespace scenes
