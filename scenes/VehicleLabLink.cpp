// VehicleLabLink: the main menu's lab button.
#include "scenes/VehicleLabLink.h"

#include "scenes/UiBuilders.h"
#include "scenes/VehicleLabScene.h"

#include "host/core/GameObject.h"
#include "host/core/World.h"

namespace scenes
{

// Finds the menu's main panel by name and hangs a button on it that loads the lab scene; the click
// handler holds the world by reference, so the world must outlive the button.
void AddVehicleLabLink(host::World& world)
{
    host::GameObject* canvas = world.Find("MenuCanvas");
    host::GameObject* panel = canvas != nullptr ? canvas->FindChild("MainPanel") : nullptr;
    if (panel == nullptr)
        return;
    MakeButton(*panel, "VehicleLabButton", "Vehicle Lab", {{0.0f, 1.0f}, {140.0f, -60.0f}, {220.0f, 64.0f}},
               [&world] { (void)world.LoadScene(kVehicleLabName); });
}

} // namespace scenes
