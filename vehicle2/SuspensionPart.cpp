// SuspensionPart: hubs, arms, struts and solid axle beams following their wheels each frame.
#include "vehicle2/SuspensionPart.h"

#include "vehicle2/FamilyMath.h"
#include "vehicle2/PoseUnder.h"
#include "vehicle2/Suspension.h"
#include "vehicle2/Wheel.h"

#include "host/core/GameObject.h"
#include "host/core/Transform.h"

using host::Quaternion;
using host::Vector3;

namespace
{
// A look rotation (world, or the parent's space with local), or none when the direction is too short
// to say where to look.
bool Look(host::Transform& t, Vector3 forward, Vector3 up, bool local = false)
{
    if (forward.SqrMagnitude() < 1e-10f)
        return false;
    if (local)
        t.SetLocalRotation(Quaternion::LookRotation(forward, up));
    else
        t.SetRotation(Quaternion::LookRotation(forward, up));
    return true;
}

// Far enough off the vertical that a look along it has a level right axis: its roll can then be set
// straight on top of the look instead of being read back from Euler angles.
bool Level(Vector3 forward)
{
    return forward.x * forward.x + forward.z * forward.z > 1e-6f * forward.SqrMagnitude() &&
           forward.SqrMagnitude() >= 1e-10f;
}

// The turn about the local z axis by degrees: the same quaternion Euler(0, 0, degrees) gives, bit for
// bit (its x and y turns are identities), from one sine and cosine instead of three of each.
Quaternion Roll(float degrees)
{
    const float h = degrees * host::Mathf::Deg2Rad * 0.5f;
    return {0.0f, 0.0f, host::Mathf::Sin(h) + 0.0f, host::Mathf::Cos(h)};
}

// The suspension's up axis; before its first fixed step has set it, the mount's own.
Vector3 MountUp(const Suspension& s)
{
    return s.upDir.SqrMagnitude() > 0.0f ? s.upDir : s.GetTransform().Up();
}
} // namespace

void SuspensionPart::Start()
{
    tr = &GetTransform();
    initialConnectPoint = connectPoint;
    if (Suspension* s = suspension.Get())
    {
        s->movingParts.push_back(host::Handle<SuspensionPart>(this));
        if (s->wheel.Get() != nullptr)
            wheel = s->wheel;
    }
    if (const host::GameObject* c = connectObj.Get(); c != nullptr && !isHub)
    {
        initialDist = host::Mathf::Max(
            Vector3::Distance(tr->Position(), c->GetTransform().TransformPoint(connectPoint)), 0.01f);
        initialScale = tr->LocalScale();
    }
    if (const host::GameObject* parent = GetGameObject().Parent())
        m_parentScale = parent->GetTransform().LossyScale();
}

void SuspensionPart::SetLocalRoll(float degrees)
{
    host::Transform& t = GetGameObject().GetTransform();
    const Vector3 e = t.LocalEulerAngles();
    t.SetLocalEulerAngles({e.x, e.y, degrees});
}

void SuspensionPart::FollowSolidAxle()
{
    const Wheel* w1 = wheel1.Get();
    const Wheel* w2 = wheel2.Get();
    if (w1 == nullptr || w2 == nullptr || w1->rim == nullptr || w2->rim == nullptr ||
        w1->suspensionParent == nullptr || w2->suspensionParent == nullptr)
        return;
    host::Transform& t = GetGameObject().GetTransform();
    const host::GameObject* parent = GetGameObject().Parent();
    parentUpDir = parent != nullptr ? parent->GetTransform().Up() : Vector3::Up();
    const Vector3 parentRight = parent != nullptr ? parent->GetTransform().Right() : Vector3::Right();
    wheelConnect1 = w1->rim->TransformPoint({0.0f, 0.0f, -w1->suspensionParent->pivotOffset});
    wheelConnect2 = w2->rim->TransformPoint({0.0f, 0.0f, -w2->suspensionParent->pivotOffset});
    if (!Look(t, (wheelConnect1 + wheelConnect2) * 0.5f - t.Position(), parentUpDir))
        return;
    const Vector3 d = (wheelConnect1 - wheelConnect2).Normalized();
    const float angle = Vector3::Angle(d, parentRight);
    SetLocalRoll(angle * family::Sign(Vector3::Dot(d, parentUpDir)) * family::Sign(t.LocalPosition().z) *
                 (invertRotation ? -1.0f : 1.0f));
}

bool SuspensionPart::FollowInParentSpace(host::Transform& t, const Suspension* s)
{
    // Everything is read and set in the part's parent's space (its mount): its own local pose is what
    // is set, and the rim and the connect object hang a level or two under the same mount.
    const host::GameObject* parent = GetGameObject().Parent();
    if (parent == nullptr || s == nullptr)
        return false;
    const Quaternion roll = Roll(-s->casterAngle * s->flippedSideFactor);
    family::LocalPose pose;
    if (isHub)
    {
        const Wheel* w = wheel.Get();
        if (w == nullptr || solidAxleConnector || w->rim == nullptr)
            return true;
        if (!family::PoseUnder(*w->rim, parent, Vector3::Zero(), pose))
            return false;
        const Vector3 forward = pose.rotation * Vector3::Forward();
        if (!Level(forward))
            return false;
        t.SetLocalPositionAndRotation(pose.position, Quaternion::LookRotation(forward, Vector3::Up()) * roll);
        return true;
    }
    const host::GameObject* c = connectObj.Get();
    if (c == nullptr)
        return true;
    if (!family::PoseUnder(c->GetTransform(), parent, connectPoint, pose))
        return false;
    const Vector3 toward = pose.position - t.LocalPosition();
    if (rotate && !solidAxleConnector && !Level(toward))
        return false;
    localConnectPoint = pose.position;
    if (rotate && solidAxleConnector)
        Look(t, toward, Vector3::Forward(), true);
    else if (rotate && toward.SqrMagnitude() >= 1e-10f)
        t.SetLocalRotation(Quaternion::LookRotation(toward, Vector3::Up()) * roll);
    if (stretch)
    {
        const Vector3 scale = t.LocalScale();
        t.SetLocalScale({scale.x, scale.y,
                         initialScale.z * Vector3::Scale(m_parentScale, toward).Magnitude() / initialDist});
    }
    return true;
}

void SuspensionPart::Update()
{
    // Each frame reads only the part's first two lines and its own transform (not tr, set at start).
    host::Transform& t = GetGameObject().GetTransform();
    if (solidAxle)
    {
        FollowSolidAxle();
        return;
    }
    Suspension* s = suspension.Get();
    if (s == nullptr && !solidAxleConnector)
        return;
    if (FollowInParentSpace(t, s))
        return;
    // A part not under its wheel's mount, or one looking straight along the mount's up: world reads.
    if (isHub)
    {
        const Wheel* w = wheel.Get();
        if (w == nullptr || solidAxleConnector || w->rim == nullptr)
            return;
        t.SetPosition(w->rim->Position());
        if (Look(t, w->rim->Forward(), MountUp(*s)))
            SetLocalRoll(-s->casterAngle * s->flippedSideFactor);
        return;
    }
    const host::GameObject* c = connectObj.Get();
    if (c == nullptr)
        return;
    const Vector3 target = c->GetTransform().TransformPoint(connectPoint);
    const host::GameObject* parent = GetGameObject().Parent();
    localConnectPoint = parent != nullptr ? parent->GetTransform().InverseTransformPoint(target) : target;
    if (rotate)
    {
        const Vector3 toward = target - t.Position();
        if (solidAxleConnector)
            Look(t, toward, parent != nullptr ? parent->GetTransform().Forward() : Vector3::Forward());
        else if (Look(t, toward, MountUp(*s)))
            SetLocalRoll(-s->casterAngle * s->flippedSideFactor);
    }
    if (stretch)
    {
        const Vector3 scale = t.LocalScale();
        t.SetLocalScale(
            {scale.x, scale.y, initialScale.z * Vector3::Distance(t.Position(), target) / initialDist});
    }
}
