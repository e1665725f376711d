// CarSuspensionRods: rod ends, their meshes, the wheel followers and the SuspensionTraction holding them.
#include "scenes/CarSuspensionRods.h"

#include "scenes/MeshObjects.h"
#include "scenes/SceneMaterials.h"

#include "game/cosmetics/SuspensionTraction.h"
#include "game/cosmetics/SuspensionWheelBolide.h"
#include "game/data/CarDefinition.h"

#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/core/math/Mathf.h"
#include "host/render/Material.h"

#include <array>
#include <string>

namespace scenes
{

namespace
{
constexpr int kRodCars[] = {4, 6};
constexpr float kMaxRodThickness = 0.08f; // (m)
constexpr float kRoofClearance = 0.03f;   // the mount's drop below the well's roof (m)
// The car model's wheel well, as it cuts it: half its length is the wheel radius plus this margin
// and this share of the radius; its roof is this share of the body's height above its bottom.
constexpr float kWellMargin = 0.06f; // (m)
constexpr float kWellRadiusShare = 0.15f;
constexpr float kWellRoofShare = 0.55f;
constexpr host::Color kRodColour{0.98f, 0.74f, 0.1f, 1.0f};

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
    if (!HasRods(car.index) || car.parts.empty())
        return;
    host::GameObject* wheels = carRoot.FindChild("WheelMeshes");
    if (wheels == nullptr)
        return;
    using End = SuspensionTraction::End SuspensionTraction::*;
    constexpr std::array<std::pair<End, End>, 4> kRods = {
        {{&SuspensionTraction::susScal_1A, &SuspensionTraction::susScal_2A},
         {&SuspensionTraction::susScale_1B, &SuspensionTraction::susScale_2B},
         {&SuspensionTraction::susScale_1C, &SuspensionTraction::susScale_2C},
         {&SuspensionTraction::susScale_1D, &SuspensionTraction::susScale_2D}}};
    host::World& world = carRoot.GetWorld();
    // The followers move first in the late frame step, so the rods aim at where the wheels are now.
    auto& followers = carRoot.AddComponent<SuspensionWheelBolide>();
    auto& traction = carRoot.AddComponent<SuspensionTraction>();
    const auto paint = SharedMaterial("Suspension Rod", kRodColour);
    // A little glow of its own, so the yellow still reads in the shade of the well at dusk.
    paint->SetColor(host::Material::kGlow,
                    {kRodColour.r * 0.55f, kRodColour.g * 0.55f, kRodColour.b * 0.55f, 1.0f});
    host::GameObject& group = world.CreateObject("SuspensionRods", &carRoot);
    group.SetLayer(carRoot.Layer());
    const game::CarBodyPart& chassis = car.parts.front();
    const float bodyBottom = chassis.center.y - chassis.size.y * 0.5f;
    const float wellRoof = bodyBottom + chassis.size.y * kWellRoofShare;
    for (std::size_t i = 0; i < car.wheels.size() && i < kRods.size(); ++i)
    {
        const game::CarWheelDef& w = car.wheels[i];
        host::GameObject* wheel = wheels->FindChild(w.name);
        if (wheel == nullptr)
            continue;
        // A strut in the open corner of the wheel well between the tire and the well's outer edge
        // (ahead of a front wheel, behind a rear one), from the well's roof down to the wheel's
        // height: it shows from the side and, for the rear ones, from the chase camera whenever the
        // car is seen a little from the side; it stretches as the wheel rides. Its lower end rides on
        // a follower that takes the wheel's position but not its spin or steering, so it stays in
        // that corner at any lock.
        const float gap = kWellMargin + kWellRadiusShare * w.radius;
        const float along = (w.position.z >= chassis.center.z ? 1.0f : -1.0f) * (w.radius + gap * 0.5f);
        host::GameObject& follower = world.CreateObject("Suspension" + w.name, &group);
        follower.SetLayer(carRoot.Layer());
        follower.GetTransform().SetLocalPosition(wheel->GetTransform().LocalPosition());
        host::GameObject& tip = world.CreateObject("RodTip", &follower);
        tip.SetLayer(carRoot.Layer());
        tip.GetTransform().SetLocalPosition({0.0f, 0.0f, along});
        host::GameObject& mount = world.CreateObject("Rod" + w.name, &group);
        mount.SetLayer(carRoot.Layer());
        mount.GetTransform().SetLocalPosition(
            {w.position.x, wellRoof - kRoofClearance, w.position.z + along});
        // The rod's mesh runs along the mount's z axis for the mounts' distance at build time, so
        // the z scale the component writes (distance now over distance at start) keeps it reaching.
        const float length =
            host::Vector3::Distance(mount.GetTransform().Position(), tip.GetTransform().Position());
        const float thickness = host::Mathf::Min(kMaxRodThickness, gap * 0.65f);
        mount.GetTransform().SetRotation(
            host::Quaternion::LookRotation(tip.GetTransform().Position() - mount.GetTransform().Position(),
                                           carRoot.GetTransform().Forward()));
        AddBoxMesh(mount, {0.0f, 0.0f, length * 0.5f}, {thickness, thickness, length}, paint);
        traction.*kRods[i].first = mount.GetHandle();
        traction.*kRods[i].second = tip.GetHandle();

        const bool front = w.position.z >= chassis.center.z;
        const bool left = w.position.x < 0.0f;
        SuspensionWheelBolide::Part SuspensionWheelBolide::*slot =
            front ? (left ? &SuspensionWheelBolide::suspensionFL : &SuspensionWheelBolide::suspensionFR)
                  : (left ? &SuspensionWheelBolide::suspensionBL : &SuspensionWheelBolide::suspensionBR);
        SuspensionWheelBolide::Part SuspensionWheelBolide::*wheelSlot =
            front ? (left ? &SuspensionWheelBolide::wheelFL : &SuspensionWheelBolide::wheelFR)
                  : (left ? &SuspensionWheelBolide::wheelBL : &SuspensionWheelBolide::wheelBR);
        followers.*slot = follower.GetHandle();
        followers.*wheelSlot = wheel->GetHandle();
    }
}

} // namespace scenes
