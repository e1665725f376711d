// CarVisuals: content car meshes sized from a car file.
#include "scenes/CarVisuals.h"

#include "scenes/CarTemplates.h"
#include "scenes/MeshObjects.h"
#include "scenes/SceneMaterials.h"

#include "game/data/CarDefinition.h"
#include "vehicle/VehicleController.h"

#include "host/core/GameObject.h"
#include "host/core/World.h"
#include "host/physics/WheelCollider.h"
#include "host/render/Material.h"
#include "host/render/MeshFilter.h"
#include "host/render/MeshRenderer.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace scenes
{

namespace
{
// Below this body height per metre of length a car is drawn as a sports car, with a rear wing.
constexpr float kSportsCarProfile = 0.145f;
constexpr const char* kCaliperSuffix = " Caliper";

host::GameObject& Part(host::GameObject& parent, const std::string& name)
{
    host::GameObject& object = parent.GetWorld().CreateObject(name, &parent);
    object.SetLayer(kPlayerCarLayer);
    return object;
}

host::GameObject& Drawn(host::GameObject& parent, const std::string& name, std::shared_ptr<host::Mesh> mesh,
                        std::shared_ptr<host::Material> material, host::Vector3 position)
{
    host::GameObject& object = Part(parent, name);
    object.GetTransform().SetLocalPosition(position);
    object.AddComponent<host::MeshFilter>().mesh = std::move(mesh);
    object.AddComponent<host::MeshRenderer>().SetSharedMaterial(std::move(material));
    return object;
}

std::shared_ptr<host::Material> Finish(const std::string& name, host::Color color, float gloss)
{
    std::shared_ptr<host::Material> material = SharedMaterial(name, color);
    material->SetFloat("gloss", gloss);
    return material;
}

// The body part drawn as the cabin: the one named "Cabin", else none.
const game::CarBodyPart* CabinPart(const game::CarDefinition& car)
{
    for (std::size_t i = 1; i < car.parts.size(); ++i)
        if (car.parts[i].name == "Cabin")
            return &car.parts[i];
    return nullptr;
}

// Where the visual wheel rests before the vehicle code moves it: its spring's target (car-local, m).
host::Vector3 RestPosition(const game::CarWheelDef& w)
{
    return w.position - host::Vector3::Up() * (w.suspensionDistance * (1.0f - w.targetPosition));
}

// Wheels and calipers by size: most cars have one size for all four, some differ front to rear.
struct WheelParts
{
    float radius;
    float width;
    std::shared_ptr<host::Mesh> wheel;
    std::shared_ptr<host::Mesh> caliper;
};

const WheelParts& PartsFor(std::vector<WheelParts>& cache, content::CarStyle style,
                           const game::CarWheelDef& w)
{
    for (const WheelParts& parts : cache)
        if (parts.radius == w.radius && parts.width == w.width)
            return parts;
    style.wheelRadius = w.radius;
    style.wheelWidth = w.width;
    cache.push_back({w.radius, w.width, content::BuildWheelMesh(style), content::BuildCaliperMesh(style)});
    return cache.back();
}
} // namespace

content::CarStyle CarStyleFor(const game::CarDefinition& car, float& groundY)
{
    content::CarStyle style;
    groundY = 0.0f;
    if (!car.wheels.empty())
    {
        groundY = RestPosition(car.wheels.front()).y - car.wheels.front().radius;
        float front = car.wheels.front().position.z;
        float rear = front;
        for (const game::CarWheelDef& w : car.wheels)
        {
            groundY = std::min(groundY, RestPosition(w).y - w.radius);
            front = std::max(front, w.position.z);
            rear = std::min(rear, w.position.z);
        }
        style.wheelRadius = car.wheels.front().radius;
        style.wheelWidth = car.wheels.front().width;
        style.wheelbase = front - rear;
        style.axleMidZ = (front + rear) * 0.5f;
    }
    if (car.parts.empty())
        return style;

    // The chassis part gives the shell; the model is placed at its centre in x and z.
    const game::CarBodyPart& chassis = car.parts.front();
    style.length = chassis.size.z;
    style.width = chassis.size.x;
    style.bodyHeight = chassis.size.y;
    style.ground = chassis.center.y - chassis.size.y * 0.5f - groundY;
    style.axleMidZ -= chassis.center.z;
    style.spoiler = chassis.size.y < chassis.size.z * kSportsCarProfile;
    if (const game::CarBodyPart* cabin = CabinPart(car))
    {
        const float halfLength = chassis.size.z * 0.5f;
        const float centre = cabin->center.z - chassis.center.z;
        style.cabinHeight = cabin->size.y;
        style.cabinRear = (centre - cabin->size.z * 0.5f) / halfLength;
        style.cabinFront = (centre + cabin->size.z * 0.5f) / halfLength;
        style.cabinWidth = cabin->size.x / chassis.size.x;
    }
    return style;
}

void BuildCarVisuals(host::GameObject& root, const game::CarDefinition& car,
                     const std::shared_ptr<host::Material>& paint)
{
    float groundY = 0.0f;
    const content::CarStyle style = CarStyleFor(car, groundY);
    const content::CarMeshes meshes = content::BuildCarMeshes(style);

    host::GameObject& body = Part(root, "Body");
    const game::CarBodyPart* cabin = CabinPart(car);
    if (!car.parts.empty())
    {
        const host::Vector3 origin{car.parts.front().center.x, groundY, car.parts.front().center.z};
        Drawn(body, "Shell", meshes.body, paint, origin);
        // Glass and lamps are vertex colours. A file without a cabin part gets the model's own cabin.
        Drawn(body, "Cabin", meshes.cabin, Finish("Car Glass", host::Color::White(), 0.9f), origin);
        // Authored extras beyond chassis and cabin keep their plain painted boxes.
        for (std::size_t i = 1; i < car.parts.size(); ++i)
            if (&car.parts[i] != cabin)
                AddBoxMesh(Part(body, car.parts[i].name), car.parts[i].center, car.parts[i].size, paint);
    }

    host::GameObject& wheels = Part(root, "WheelMeshes");
    const auto tyre = Finish("Car Tire", host::Color::White(), 0.15f);
    const auto caliper = Finish("Car Caliper", {0.9f, 0.15f, 0.1f, 1.0f}, 0.5f);
    std::vector<WheelParts> cache;
    for (const game::CarWheelDef& w : car.wheels)
    {
        const WheelParts& parts = PartsFor(cache, style, w);
        host::GameObject& visual = Part(wheels, w.name);
        visual.GetTransform().SetLocalPosition(RestPosition(w));
        Drawn(visual, "Mesh", parts.wheel, tyre, host::Vector3::Zero());
        // The caliper is the wheel's sibling, not its child, so it steers and rides but never spins.
        host::GameObject& holder = Part(wheels, w.name + kCaliperSuffix);
        holder.GetTransform().SetLocalPosition(RestPosition(w));
        const float inboard = w.position.x < 0.0f ? 1.0f : -1.0f;
        Drawn(holder, "Mesh", parts.caliper, caliper, {inboard * (w.width * 0.5f + 0.04f), 0.0f, 0.0f});
    }
}

void LinkCalipers(host::GameObject& root)
{
    auto* controller = root.GetComponent<Kestrel::VehicleController>();
    host::GameObject* wheels = root.FindChild("WheelMeshes");
    if (controller == nullptr || wheels == nullptr)
        return;
    for (Kestrel::Wheel& wheel : controller->wheels)
        if (const host::WheelCollider* collider = wheel.physicsWheel.Get())
            if (host::GameObject* holder =
                    wheels->FindChild(collider->GetGameObject().Name() + kCaliperSuffix))
                wheel.caliperTransform = holder->GetHandle();
}

} // namespace scenes
