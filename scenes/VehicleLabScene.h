#pragma once
// VehicleLabScene: "VehicleLab" (build index kVehicleLabIndex), where any vehicle of the second
// family is driven with the demo menu and HUD: a triangle-mesh ground with ramps, a half-pipe, a
// narrow bridge, breakable crates and a ring of waypoints the chase and crowd vehicles lap. The
// stored "CarSelected" picks the first vehicle (0 car, 1 truck with trailer, 2 buggy, 3 hovercraft)
// and "LabCrowd" starts a crowd of that many AI vehicles. Reached with `--scene VehicleLab` (plus
// `--car C`, `--crowd N`) or the main menu's "Vehicle Lab" button.

#include "host/core/math/Color.h"
#include "host/core/math/Vector3.h"

#include <optional>

namespace host
{
class GameObject;
class World;
} // namespace host

struct VehicleFile;

namespace scenes
{

inline constexpr int kVehicleLabIndex = 21;
inline constexpr const char* kVehicleLabName = "VehicleLab";

struct VehicleLabLayout
{
    static constexpr float kRingRadiusX = 90.0f; // the waypoint ring is an ellipse round the origin
    static constexpr float kRingRadiusZ = 60.0f;
    static constexpr int kRingPoints = 12;
    static constexpr float kStartZ = -60.0f; // the player starts on the ring facing +z: crates, then a barrier
};

void BuildVehicleLabScene(host::World& world);
// The lab with vehicle kind (see above) and crowd AI vehicles; returns the driven vehicle.
host::GameObject* BuildVehicleLab(host::World& world, int vehicleKind, int crowd);
// The lab's look of a built vehicle: painted shells, tires and rims, the linkage, hover pods (with
// ownMaterials, wheels that can glow and flatten; a crowd goes without).
void DressLabVehicle(host::GameObject& root, const VehicleFile& file, host::Color paint, bool ownMaterials = true);
// A lab vehicle file by kind, or nullopt (logged) when refused.
std::optional<VehicleFile> LoadLabVehicle(int kind);

} // namespace scenes
