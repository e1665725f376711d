#pragma once
// VehicleWorkshopScene: the development scene "VehicleWorkshop" (build index 6) for tuning the player
// cars: three of the game's cars side by side on open asphalt, the camera rig (C switches the
// chase and driver's views; O swaps the rig for an orbit round the car and a free look, see
// WorkshopLookSwitch), a car switcher (Page Up / Page Down / Tab) with one shared input and
// one telemetry overlay (Y shows and hides it, shift+Y switches its data), and the development tools:
// P freezes every car and lets them go again, E kicks them upwards, T toggles slow motion and R
// reloads build index 0.
// None of these tools is in a level scene: they write the time scale every frame and take R, which
// would undo the pause and collide with the car's repair key. Opened with `--scene VehicleWorkshop`.
// Main thread only.

namespace host
{
class World;
}

namespace scenes
{

inline constexpr int kVehicleWorkshopIndex = 6;

void BuildVehicleWorkshopScene(host::World& world);

} // namespace scenes
