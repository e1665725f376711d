#pragma once
// BulletConvert: conversions between the host's math types and Bullet's. Used only by host/physics
// .cpp files; never include it from a public header. The numbers pass through unchanged: both sides
// use the same quaternion and cross-product formulas, so the host's left-handed reading of the axes
// needs no sign flips (docs/conventions.md).

#include "host/core/math/Quaternion.h"
#include "host/core/math/Vector3.h"
#include "host/physics/PhysicsTypes.h"

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

namespace host::physics_detail
{

inline btVector3 ToBullet(Vector3 v)
{
    return {v.x, v.y, v.z};
}
inline btQuaternion ToBullet(Quaternion q)
{
    return {q.x, q.y, q.z, q.w};
}
inline btTransform ToBullet(Vector3 position, Quaternion rotation)
{
    return btTransform(ToBullet(rotation), ToBullet(position));
}
inline btTransform ToBullet(const Pose& pose)
{
    return ToBullet(pose.position, pose.rotation);
}

inline Vector3 FromBullet(const btVector3& v)
{
    return {v.x(), v.y(), v.z()};
}
inline Quaternion FromBullet(const btQuaternion& q)
{
    return {q.x(), q.y(), q.z(), q.w()};
}
inline Pose FromBullet(const btTransform& t)
{
    return {FromBullet(t.getOrigin()), FromBullet(t.getRotation())};
}

} // namespace host::physics_detail
