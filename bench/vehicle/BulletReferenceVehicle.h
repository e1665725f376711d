#pragma once
// BulletReferenceVehicle: Bullet's own ray-cast vehicle (btRaycastVehicle) on its own dynamics world,
// the yardstick the player car's physics step is measured against. It drives the same chassis (box,
// mass, wheel layout) on the same triangle mesh. Bullet stays inside the .cpp. Benchmarks only.

#include "host/physics/CollisionMesh.h"

#include <memory>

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
    ~BulletReferenceVehicle();
    BulletReferenceVehicle(const BulletReferenceVehicle&) = delete;
    BulletReferenceVehicle& operator=(const BulletReferenceVehicle&) = delete;

    // Inputs held until changed: engine force (N) on the rear wheels, steering (degrees) on the front.
    void SetInputs(float engineForce, float steerDegrees);
    // One physics step of dt (s).
    void Step(float dt);
    float Speed() const; // (m/s)

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace bench
