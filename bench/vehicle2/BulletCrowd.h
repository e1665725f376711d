#pragma once
// BulletCrowd: N of Bullet's own ray-cast vehicles (btRaycastVehicle, four wheels each, a car-sized
// box chassis) in one dynamics world on a triangle mesh, driving circles: the yardstick the second
// family's crowd step is measured against in the same binary. Bullet stays inside the .cpp.
// Benchmarks only.

#include "host/physics/CollisionMesh.h"

#include <memory>

namespace bench
{

class BulletCrowd
{
public:
    BulletCrowd(const host::CollisionMesh& ground, int count, float spacing);
    ~BulletCrowd();
    BulletCrowd(const BulletCrowd&) = delete;
    BulletCrowd& operator=(const BulletCrowd&) = delete;

    void Step(float dt);
    float MeanSpeed() const; // (m/s)

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace bench
