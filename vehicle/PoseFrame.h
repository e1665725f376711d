#pragma once
// PoseFrame: a world pose (position, rotation, scale) read from a transform once and then used for
// many point and direction conversions, so a physics step walks each object's parent chain once
// instead of once per query. A snapshot: it does not follow later writes. Value type; metres.

#include "host/core/Transform.h"
#include "host/core/math/Quaternion.h"
#include "host/core/math/Vector3.h"

namespace Kestrel
{

struct PoseFrame
{
    host::Vector3 position;
    host::Quaternion rotation;
    host::Vector3 scale{1.0f, 1.0f, 1.0f};

    static PoseFrame Of(const host::Transform& transform)
    {
        return {transform.Position(), transform.Rotation(), transform.LossyScale()};
    }

    host::Vector3 Up() const { return rotation * host::Vector3::Up(); }
    host::Vector3 Forward() const { return rotation * host::Vector3::Forward(); }
    host::Vector3 Right() const { return rotation * host::Vector3::Right(); }
    host::Vector3 TransformPoint(host::Vector3 local) const
    {
        return position + rotation * host::Vector3::Scale(local, scale);
    }
    host::Vector3 InverseTransformPoint(host::Vector3 world) const
    {
        const host::Vector3 local = host::Quaternion::Inverse(rotation) * (world - position);
        return {local.x / scale.x, local.y / scale.y, local.z / scale.z};
    }
    host::Vector3 InverseTransformDirection(host::Vector3 world) const
    {
        return host::Quaternion::Inverse(rotation) * world;
    }
};

} // namespace Kestrel
