#pragma once
// VehicleLabLink: the main menu's way into the vehicle lab: a "Vehicle Lab" button in the top-left
// corner of the main panel (so it hides with that panel and under its popups) that loads the lab
// scene. Kept apart from the menu's own panels. Main thread only.

namespace host
{
class World;
}

namespace scenes
{

// Adds the button to the built main menu; nothing when the menu has no main panel.
void AddVehicleLabLink(host::World& world);

} // namespace scenes
