#pragma once
// BulletReferenceVehicle: Bullet's own ray-cast vehicle (btRaycastVehicle) on its own dynamics world,
// the one yardstick every vehicle benchmark measures against (the player car, the second family, the
// crowds). It drives the given chassis (box, mass, wheel layout) on the given triangle mesh; a fleet
// of cars stands at the given origins. Bullet stays inside the .cpp. Benchmarks only.

#include "host/physics/CollisionMesh.h"

#include <array>
#include <memory>
#include <vector>

namespace bench
{

struct ReferenceChassis
{
    float mass = 1100.0f;                       // (kg)
    float halfExtents[3] = {0.9f, 0.35f, 2.0f}; // chassis box (m)
    float boxCenterY = 0.63f;                   // box centre above the car origin (m)
    float wheelX = 0.775f;                      // half track (m)
    float wheelZ = 1.25f;                       // half wheelbase (m)
    float wheelY = 0.43f;                       // wheel centre above the car origin (m)
    float wheelRadius = 0.33f;                  // (m)
    float suspensionTravel = 0.25f;             // (m)
    float springRate = 28000.0f;                // (N/m)
};

class BulletReferenceVehicle
{
public:
    BulletReferenceVehicle(const host::CollisionMesh& ground, const ReferenceChassis& chassis);
    // One car per origin (x, z in metres; the car starts 0.2 m above y = 0).
    BulletReferenceVehicle(const host::CollisionMesh& ground, const ReferenceChassis& chassis,
                           const std::vector<std::array<float, 2>>& origins);
    ~BulletReferenceVehicle();
    BulletReferenceVehicle(const BulletReferenceVehicle&) = delete;
    BulletReferenceVehicle& operator=(const BulletReferenceVehicle&) = delete;

    // Inputs held until changed: engine force (N) on the rear wheels, steering (degrees) on the front.
    void SetInputs(float engineForce, float steerDegrees);
    // One physics step of dt (s).
    void Step(float dt);
    // Engine force only while a car is slower than this (m/s; 0: always), as a geared car holds a speed.
    void SetCruiseSpeed(float metresPerSecond);
    float Speed() const;     // of the first car (m/s)
    float MeanSpeed() const; // of every car (m/s)

    // count origins on a square grid spacing metres apart, centred on the world origin (x, z in m).
    static std::vector<std::array<float, 2>> GridOrigins(int count, float spacing);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace bench
