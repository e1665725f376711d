#pragma once
// PoseUnder: where a transform (or a point on it) is in the space of one of its ancestors, composed
// from the local poses in between. A world read checks every parent up to the root, and works the
// pose out again after any of them moved, which the vehicle's body does every step; the visual parts
// of a vehicle sit a few levels under its mount, so reading them in the mount's space (and the
// mount's own world pose once) is a short walk instead of many long ones. The mount's world pose
// itself can be walked the same way (WorldRotationByWalk, WorldPositionByWalk): the same values a
// world read gives, from the local poses alone, without reading or keeping the kept poses.
// Header only, no state. Main thread (reads transforms). Units: metres.

#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/math/Quaternion.h"
#include "host/core/math/Vector3.h"

namespace family
{

struct LocalPose
{
    host::Vector3 position;
    host::Quaternion rotation = host::Quaternion::Identity();
};

// The point `local` (in t's space) and t's rotation in the space of `space`, an ancestor of t (nullptr
// for the world). False, with out untouched, when space is not above t.
inline bool PoseUnder(const host::Transform& t, const host::GameObject* space, host::Vector3 local,
                      LocalPose& out)
{
    host::Vector3 p = local;
    host::Quaternion q = host::Quaternion::Identity();
    const host::Transform* c = &t;
    while (true)
    {
        p = c->LocalRotation() * host::Vector3::Scale(c->LocalScale(), p) + c->LocalPosition();
        q = c->LocalRotation() * q;
        const host::GameObject* parent = c->GetGameObject().Parent();
        if (parent == space)
            break;
        if (parent == nullptr)
            return false;
        c = &parent->GetTransform();
    }
    out.position = p;
    out.rotation = q;
    return true;
}

// The world rotation of t as a world read works it out from the local poses, without looking at or
// keeping any transform's kept pose: each parent's rotation times its child's, from the root down.
inline host::Quaternion WorldRotationByWalk(const host::Transform& t)
{
    const host::GameObject* parent = t.GetGameObject().Parent();
    if (parent == nullptr)
        return host::Quaternion::Identity() * t.LocalRotation();
    return WorldRotationByWalk(parent->GetTransform()) * t.LocalRotation();
}

// The world position of t the same way: its local position placed by each parent in turn (the
// transform's own point walk).
inline host::Vector3 WorldPositionByWalk(const host::Transform& t)
{
    const host::GameObject* parent = t.GetGameObject().Parent();
    return parent != nullptr ? parent->GetTransform().TransformPoint(t.LocalPosition()) : t.LocalPosition();
}

} // namespace family
