#pragma once
// VehicleLamps: fits the lamps and drive presets to a vehicle of the second family built from its
// file (both on unless told otherwise):
//   <name>/Lights/Head L, Head R      VehicleLight with a point light, ShatterPart; listed for dents
//   <name>/Lights/Tail L, Tail R      VehicleLight (brake and tail) with a small red light, ShatterPart
//   <name>/Lights/Reverse             VehicleLight (white, no light source)
// and LightController on the root; a SuspensionPropertyToggle on each wheel mount and a
// PropertyToggleSetter with the normal, skid and crab presets (button "Preset"). The lamp meshes
// are drawn by the scene. Main thread only; the vehicle must still be inactive.

namespace host
{
class GameObject;
class World;
} // namespace host

struct VehicleFile;

void FitLamps(host::World& world, host::GameObject& root, const VehicleFile& file);
void FitDrivePresets(host::GameObject& root);
