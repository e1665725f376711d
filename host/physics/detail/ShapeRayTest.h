#pragma once
// ShapeRayTest: a ray against one collider's shape, as the queries and the wheels' ground casts need
// it. Internal to host/physics (.cpp files only); main thread only.
//
// Boxes and spheres are solved in closed form. The engine treats them as general convex shapes and
// runs an iterative convex cast whose stopping tolerance grows with the shape: on a 2 km ground box
// its hits land up to 4 cm off the face, by an amount that changes from point to point, and a wheel
// standing on that box would feel it as a bumpy road. Other shapes go to the engine's own test.

#include <btBulletCollisionCommon.h>

namespace host::physics_detail
{

// Casts from `from` to `to` (world points) against the shape of `wrap` at its world transform and
// reports a hit closer than result.m_closestHitFraction to result (fraction along from..to, world-space
// normal). A ray that starts inside a box or sphere does not hit it.
void RayTestShape(const btVector3& from, const btVector3& to, const btCollisionObjectWrapper& wrap,
                  btCollisionWorld::RayResultCallback& result);

} // namespace host::physics_detail
