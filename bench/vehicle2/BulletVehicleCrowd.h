#pragma once
// BulletVehicleCrowd: N of Bullet's own ray-cast vehicles (btRaycastVehicle) in one dynamics world on
// a flat ground, each driving a circle: the yardstick the second family's vehicles are measured
// against at the same N. Bullet stays inside the .cpp. Benchmarks only.

#include <memory>

namespace bench
{

class BulletVehicleCrowd
{
public:
    // count vehicles on a grid spacing metres apart, car-sized (1200 kg, four 0.35 m wheels).
    BulletVehicleCrowd(int count, float spacing);
    ~BulletVehicleCrowd();
    BulletVehicleCrowd(const BulletVehicleCrowd&) = delete;
    BulletVehicleCrowd& operator=(const BulletVehicleCrowd&) = delete;

    void Step(float dt);
    float MeanSpeed() const; // (m/s)

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace bench
