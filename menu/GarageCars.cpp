// GarageCars: garage cars from car templates and car files.
#include "menu/GarageCars.h"

#include "menu/ChangeTextures.h"
#include "menu/MenuArt.h"

#include "game/AssetPaths.h"
#include "game/CarData.h"
#include "game/data/CarFile.h"

#include "host/core/Log.h"
#include "host/core/World.h"
#include "host/render/Material.h"
#include "host/render/MeshRenderer.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>

namespace menu
{

namespace
{
// The car template's body material: the one every body part draws with.
std::shared_ptr<host::Material> BodyMaterial(const host::GameObject& carTemplate)
{
    // A missing body, renderer or material list gives null, and DressPaints then leaves out its
    // tint step.
    const host::GameObject* body = carTemplate.FindChild("Body");
    const host::MeshRenderer* renderer =
        body ? body->GetComponentInChildren<host::MeshRenderer>(true) : nullptr;
    return renderer && !renderer->materials.empty() ? renderer->materials.front() : nullptr;
}

// Height of the car's root above the ground when its wheels rest on it (m).
float RideHeight(const game::CarDefinition& car)
{
    float lowest = 0.0f;
    bool any = false;
    // With the wheel at y 0.1, suspension distance 0.2, target position 0.5 and radius 0.35, the
    // bottom lies at 0.1 - 0.1 - 0.35 = -0.35, so the root stands 0.35 m up. The first wheel
    // replaces the starting 0 outright, so the result is right even if every wheel bottom lies
    // above the root. A car without wheels gets height 0.
    for (const game::CarWheelDef& w : car.wheels)
    {
        const float bottom = w.position.y - w.suspensionDistance * (1.0f - w.targetPosition) - w.radius;
        lowest = any ? std::min(lowest, bottom) : bottom;
        any = true;
    }
    return -lowest;
}

// A part the template lacks is skipped without a log entry, so a car without suspension rods needs
// no special case.
void CopyVisual(host::World& world, const host::GameObject& carTemplate, const char* part,
                host::GameObject& car)
{
    if (const host::GameObject* original = carTemplate.FindChild(part))
        world.Instantiate(*original, &car);
}

// Textures and colours are appended in pairs, so one index means the same paint in both lists. The
// menu relies on this: it colours swatch i from clrs and applies paint i by the same number.
void DressPaints(ChangeTextures& paints, const game::CarDefinition& car,
                 std::shared_ptr<host::Material> material)
{
    for (const game::CarPaint& paint : car.paints)
    {
        paints.textures.push_back(PaintTexture(paint.color));
        paints.clrs.push_back(paint.color);
    }
    paints.mat = std::move(material);
    // A material the garage has not dressed yet carries paint 0 as its tint; a dressed one keeps the
    // paint the player chose earlier in this run.
    if (paints.mat != nullptr && paints.mat->MainTexture() == nullptr && !paints.textures.empty())
    {
        // The texture set here is also the mark the test above looks for, so a later build that
        // meets the same material leaves the player's paint alone.
        paints.mat->SetMainTexture(paints.textures.front());
        paints.mat->SetMainColor(host::Color::White());
    }
}
} // namespace

// The slot is stored and both components are added before anything can fail. A car that cannot be
// built therefore still takes up its index, and the menu can read its price, name and empty paint
// list like any other car's.
std::vector<host::Handle<host::GameObject>>
BuildGarageCars(host::GameObject& parent, const std::vector<host::Handle<host::GameObject>>& carTemplates)
{
    host::World& world = parent.GetWorld();
    std::vector<host::Handle<host::GameObject>> cars;
    for (std::size_t i = 0; i < carTemplates.size(); ++i)
    {
        const int index = static_cast<int>(i);
        host::GameObject& car = world.CreateObject("GarageCar" + std::to_string(index), &parent);
        // Every car starts hidden; MainMenuScript_734::ActivateCar later shows just the current
        // one.
        car.SetActive(false);
        cars.push_back(car.GetHandle());
        auto& data = car.AddComponent<CarData>();
        auto& paints = car.AddComponent<ChangeTextures>();

        std::string error;
        const host::GameObject* carTemplate = carTemplates[i].Get();
        const std::optional<game::CarDefinition> file =
            game::LoadCarFile(game::CarsDir() / ("car" + std::to_string(index) + ".json"), index, error);
        // If both the template and the file are missing, the log gives the file's error, since the
        // template message is used only when the file loaded.
        if (carTemplate == nullptr || !file)
        {
            // Unbuyable: nobody may pay for a car the level cannot spawn.
            data.price = std::numeric_limits<int>::max();
            data.Name = "Unavailable";
            host::LogError("garage car " + std::to_string(index) +
                           " is unavailable: " + (file ? std::string("no car template") : error));
            // Skipping the rest leaves the paint list empty, so validateTexture hides all paint
            // buttons for this car.
            continue;
        }
        // A template without CarData is not an error: the price and name keep the defaults of
        // CarData.
        if (const CarData* authored = carTemplate->GetComponent<CarData>())
        {
            data.price = authored->price;
            data.Name = authored->Name;
        }
        CopyVisual(world, *carTemplate, "Body", car);
        CopyVisual(world, *carTemplate, "WheelMeshes", car);
        CopyVisual(world, *carTemplate, "SuspensionRods", car); // the off-road cars' struts, at rest
        // Lifting the root by the ride height puts the lowest wheel bottom level with the parent's
        // origin.
        car.GetTransform().SetLocalPosition({0.0f, RideHeight(*file), 0.0f});
        DressPaints(paints, *file, BodyMaterial(*carTemplate));
    }
    return cars;
}

// Cars with 3, 6 and 4 paints give 6. Dead handles and objects without ChangeTextures are passed
// over, and an empty list gives 0.
int MostPaints(const std::vector<host::Handle<host::GameObject>>& garageCars)
{
    std::size_t most = 0;
    for (const host::Handle<host::GameObject>& car : garageCars)
        if (const host::GameObject* object = car.Get())
            if (const ChangeTextures* paints = object->GetComponent<ChangeTextures>())
                most = std::max(most, paints->textures.size());
    return static_cast<int>(most);
}

} // namespace menu
