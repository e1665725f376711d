#pragma once
// ChaseVehicle: a vehicle of the second family driven by FollowAI: built without player controls,
// with separate pedals and brake-as-reverse, no parking latch, its VehicleAssist on (roll-over help below 2 m/s) and the chase driver
// aimed at target (a vehicle root or a VehicleWaypoint object). Crowd vehicles go without damage,
// tire marks, lamps, particles and the visible linkage. Main thread only.

#include "host/core/math/Quaternion.h"
#include "host/core/math/Vector3.h"

namespace host
{
class GameObject;
class World;
} // namespace host

class FollowAI;
struct VehicleFile;

struct ChaseOptions
{
    bool crowd = false;          // no damage shells, tire marks, lamps, particles or visible linkage
    float followDistance = 6.0f; // (m) how near a chased vehicle counts as caught
};

FollowAI& BuildChaseVehicle(host::World& world, const VehicleFile& file, host::Vector3 position, host::Quaternion rotation,
                            host::GameObject* target, const ChaseOptions& options = {});
