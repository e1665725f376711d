// CarViewPoints: the chase settings and the driver's seat of a player car.
#include "scenes/CarViewPoints.h"

#include "game/data/CarDefinition.h"

#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "vehicle/VehicleViewConfig.h"

#include <algorithm>

namespace scenes
{

void AddCarViewPoints(host::GameObject& carRoot, const game::CarDefinition& car)
{
    // The extent of the body's colliders, car-local.
    host::Vector3 low{-0.8f, 0.3f, -2.0f};
    host::Vector3 high{0.8f, 1.3f, 2.0f};
    // The first collider replaces the default box instead of growing it, so the defaults count
    // only for a car with no colliders.
    bool first = true;
    for (const game::CarColliderDef& c : car.colliders)
    {
        // For round shapes the half height is never less than the radius: radius 0.4 with height
        // 0.6 gives 0.4, not 0.3.
        const host::Vector3 half = c.shape == game::CarColliderShape::Box
                                       ? c.size * 0.5f
                                       : host::Vector3{c.radius, std::max(c.radius, c.height * 0.5f), c.radius};
        const host::Vector3 a = c.center - half;
        const host::Vector3 b = c.center + half;
        low = first ? a : host::Vector3::Min(low, a);
        high = first ? b : host::Vector3::Max(high, b);
        first = false;
    }
    host::GameObject& seat = carRoot.GetWorld().CreateObject("DriverView", &carRoot);
    seat.SetLayer(carRoot.Layer());
    const float width = high.x - low.x;
    const float length = high.z - low.z;
    // Placed as shares of the collider extent, so the seat follows the car's size. With the
    // default box it lands at x = -0.8 + 1.6 * 0.3 = -0.32, y = 1.3 - 0.2 = 1.1 and z = -2 + 4 *
    // 0.45 = -0.2.
    seat.GetTransform().SetLocalPosition(
        {low.x + width * 0.3f, high.y - 0.2f, low.z + length * 0.45f});

    auto& view = carRoot.AddComponent<Kestrel::VehicleViewConfig>();
    view.driverView = seat.GetHandle();
    view.viewDistance = 7.0f;
    view.viewHeight = 2.6f;
}

} // namespace scenes
