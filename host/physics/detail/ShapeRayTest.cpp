// Closed-form ray tests for boxes and spheres; see ShapeRayTest.h for why.

#include "host/physics/detail/ShapeRayTest.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>

#include <cmath>

namespace host::physics_detail
{

namespace
{
// Slab test in the box's own frame: origin o and segment d (fraction 0..1 along it).
bool RayBox(const btVector3& o, const btVector3& d, const btVector3& half, float& fraction, btVector3& normal)
{
    float enter = -BT_LARGE_FLOAT;
    float exit = BT_LARGE_FLOAT;
    int axis = -1;
    float side = 0.0f;
    for (int i = 0; i < 3; ++i)
    {
        if (d[i] == 0.0f)
        {
            if (o[i] < -half[i] || o[i] > half[i])
                return false; // parallel to this slab and outside it
            continue;
        }
        const float inverse = 1.0f / d[i];
        float near = (-half[i] - o[i]) * inverse;
        float far = (half[i] - o[i]) * inverse;
        float nearSide = -1.0f; // moving up the axis, the ray comes in through the lower face
        if (near > far)
        {
            std::swap(near, far);
            nearSide = 1.0f;
        }
        if (near > enter)
        {
            enter = near;
            axis = i;
            side = nearSide;
        }
        exit = std::fmin(exit, far);
    }
    if (axis < 0 || enter > exit || enter < 0.0f || enter > 1.0f)
        return false; // misses, starts inside or behind, or stops short
    fraction = enter;
    normal = btVector3(0, 0, 0);
    normal[axis] = side;
    return true;
}

// Origin o relative to the centre, segment d.
bool RaySphere(const btVector3& o, const btVector3& d, float radius, float& fraction, btVector3& normal)
{
    const float a = d.length2();
    if (!(a > 0.0f))
        return false;
    const float distance = o.length();
    // |o|^2 - r^2 as a product, which keeps its digits when the ray starts close to a big sphere.
    const float c = (distance - radius) * (distance + radius);
    if (c < 0.0f)
        return false; // starts inside
    const float b = o.dot(d);
    const float discriminant = b * b - a * c;
    if (discriminant < 0.0f || b > 0.0f)
        return false;                                   // misses, or points away
    const float t = c / (-b + std::sqrt(discriminant)); // the nearer root, written to avoid cancellation
    if (t > 1.0f)
        return false;
    fraction = t;
    normal = (o + d * t).normalized();
    return true;
}
} // namespace

void RayTestShape(const btVector3& from, const btVector3& to, const btCollisionObjectWrapper& wrap,
                  btCollisionWorld::RayResultCallback& result)
{
    const btCollisionShape& shape = *wrap.getCollisionShape();
    const int type = shape.getShapeType();
    if (type != BOX_SHAPE_PROXYTYPE && type != SPHERE_SHAPE_PROXYTYPE)
    {
        const btTransform fromT(btQuaternion::getIdentity(), from);
        const btTransform toT(btQuaternion::getIdentity(), to);
        btCollisionWorld::rayTestSingleInternal(fromT, toT, &wrap, result);
        return;
    }
    const btTransform& placed = wrap.getWorldTransform();
    const btTransform inverse = placed.inverse();
    const btVector3 origin = inverse * from;
    const btVector3 segment = inverse.getBasis() * (to - from);
    float fraction = 0.0f;
    btVector3 normal;
    const bool hit =
        type == BOX_SHAPE_PROXYTYPE
            ? RayBox(origin, segment, static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(),
                     fraction, normal)
            : RaySphere(origin, segment, static_cast<const btSphereShape&>(shape).getRadius(), fraction,
                        normal);
    if (!hit || !(fraction < result.m_closestHitFraction))
        return;
    btCollisionWorld::LocalRayResult local(wrap.getCollisionObject(), nullptr, placed.getBasis() * normal,
                                           fraction);
    result.addSingleResult(local, true);
}

} // namespace host::physics_detail
