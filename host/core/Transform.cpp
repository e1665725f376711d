/*
 * Stores a pose relative to the parent and works out the world position and rotation on demand.
 * Setters write the local fields, take a stamp from the world's clock and raise the change count;
 * the world setters first convert through the parent. Position and Rotation compare stamps up the
 * parent chain and call KeepWorldPose only when the kept pose is out of date. Scale, point, vector
 * and matrix queries keep nothing and walk the parents on each call.
 */
#include "host/core/Transform.h"

#include "host/core/GameObject.h"
#include "host/core/World.h"

namespace host
{

namespace
{
Vector3 SafeInverseScale(Vector3 s)
{
    // A zero scale gives 0 instead of infinity: (2, 0, 4) becomes (0.5, 0, 0.25), so a flattened
    // axis maps back to 0.
    auto inv = [](float v) { return v == 0.0f ? 0.0f : 1.0f / v; };
    return {inv(s.x), inv(s.y), inv(s.z)};
}
} // namespace

void Transform::SetLocalPosition(Vector3 position)
{
    ForgetWorldPose();
    m_localPosition = position;
    ++m_changeCount;
}

void Transform::SetLocalRotation(Quaternion rotation)
{
    ForgetWorldPose();
    m_localRotation = rotation.Normalized();
    ++m_changeCount;
}

void Transform::SetLocalScale(Vector3 scale)
{
    // The scale does not alter this transform's own world position or rotation, but it moves its
    // descendants, so the stamp is still needed.
    ForgetWorldPose();
    m_localScale = scale;
    ++m_changeCount;
}

void Transform::SetLocalPositionAndRotation(Vector3 position, Quaternion rotation)
{
    ForgetWorldPose();
    m_localPosition = position;
    m_localRotation = rotation.Normalized();
    ++m_changeCount;
}

std::uint64_t Transform::NextStamp() const
{
    return ++m_owner->GetWorld().m_poseClock;
}

void Transform::ForgetWorldPose()
{
    m_changedAt = NextStamp();
    m_owner->NoteWrite();
}

void Transform::SetWorldPoseSilently(Vector3 position, Quaternion rotation)
{
    const GameObject::WriteWatch watch = m_owner->m_writeWatch;
    m_owner->m_writeWatch = GameObject::WriteWatch::Off;
    SetPositionAndRotation(position, rotation);
    // Puts back the earlier state, so an object that was already listed stays listed.
    m_owner->m_writeWatch = watch;
}

void Transform::SetLocalPoseSilently(Vector3 position, Quaternion rotation)
{
    const GameObject::WriteWatch watch = m_owner->m_writeWatch;
    m_owner->m_writeWatch = GameObject::WriteWatch::Off;
    SetLocalPositionAndRotation(position, rotation);
    m_owner->m_writeWatch = watch;
}

bool Transform::WorldPoseHolds() const
{
    // Both stamps start at 0, so a pose that was never kept fails here.
    if (m_keptAt <= m_changedAt)
        return false;
    const GameObject* parent = m_owner->Parent();
    if (parent == nullptr)
        return true;
    const Transform& up = parent->GetTransform();
    // A pose kept at 7 under a parent kept at 5 holds. If the parent moves and is kept again at
    // 10, this one fails, since 10 > 7, although the parent's holds.
    return up.m_keptAt <= m_keptAt && up.WorldPoseHolds();
}

void Transform::KeepWorldPose() const
{
    const GameObject* parent = m_owner->Parent();
    if (parent == nullptr)
    {
        m_worldPosition = m_localPosition;
        m_worldRotation = Quaternion::Identity() * m_localRotation; // as the walk gives it, signed zeros included
    }
    else
    {
        const Transform& up = parent->GetTransform();
        if (!up.WorldPoseHolds())
            up.KeepWorldPose();
        m_worldPosition = up.TransformPoint(m_localPosition);
        m_worldRotation = up.m_worldRotation * m_localRotation;
    }
    // Taken last, after any refresh of the parent, so this stamp is the higher one, as
    // WorldPoseHolds requires.
    m_keptAt = NextStamp();
}

Quaternion Transform::ParentRotation() const
{
    const GameObject* parent = m_owner->Parent();
    return parent ? parent->GetTransform().Rotation() : Quaternion::Identity();
}

Vector3 Transform::Position() const
{
    if (!WorldPoseHolds())
        KeepWorldPose();
    return m_worldPosition;
}

Quaternion Transform::Rotation() const
{
    if (!WorldPoseHolds())
        KeepWorldPose();
    return m_worldRotation;
}

Vector3 Transform::LossyScale() const
{
    const GameObject* parent = m_owner->Parent();
    return parent ? Vector3::Scale(parent->GetTransform().LossyScale(), m_localScale) : m_localScale;
}

void Transform::SetPosition(Vector3 position)
{
    const GameObject* parent = m_owner->Parent();
    // Along a parent axis with zero scale the local value comes out as 0, so the requested
    // position is not reached there.
    SetLocalPosition(parent ? parent->GetTransform().InverseTransformPoint(position) : position);
}

void Transform::SetRotation(Quaternion rotation)
{
    // World rotation is parent times local, so the parent's inverse goes on the left.
    SetLocalRotation(Quaternion::Inverse(ParentRotation()) * rotation);
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation)
{
    const GameObject* parent = m_owner->Parent();
    SetLocalPositionAndRotation(parent ? parent->GetTransform().InverseTransformPoint(position) : position,
                                Quaternion::Inverse(ParentRotation()) * rotation);
}

Vector3 Transform::TransformPoint(Vector3 point) const
{
    // With scale 2, no rotation and position (1, 0, 0), the point (3, 0, 0) becomes (7, 0, 0) in
    // the parent's space.
    Vector3 local = m_localRotation * Vector3::Scale(m_localScale, point) + m_localPosition;
    const GameObject* parent = m_owner->Parent();
    return parent ? parent->GetTransform().TransformPoint(local) : local;
}

Vector3 Transform::InverseTransformPoint(Vector3 point) const
{
    const GameObject* parent = m_owner->Parent();
    // Undoes the outermost parent first, then each step in reverse: 7 less 1 is 6, and half of
    // that is 3.
    Vector3 inParent = parent ? parent->GetTransform().InverseTransformPoint(point) : point;
    return Vector3::Scale(SafeInverseScale(m_localScale),
                          Quaternion::Inverse(m_localRotation) * (inParent - m_localPosition));
}

Vector3 Transform::InverseTransformDirection(Vector3 direction) const
{
    return Quaternion::Inverse(Rotation()) * direction;
}

Vector3 Transform::TransformVector(Vector3 vector) const
{
    // Adds no position, so a vector (3, 0, 0) at scale 2 gives (6, 0, 0) wherever the object
    // stands.
    Vector3 local = m_localRotation * Vector3::Scale(m_localScale, vector);
    const GameObject* parent = m_owner->Parent();
    return parent ? parent->GetTransform().TransformVector(local) : local;
}

Vector3 Transform::InverseTransformVector(Vector3 vector) const
{
    const GameObject* parent = m_owner->Parent();
    Vector3 inParent = parent ? parent->GetTransform().InverseTransformVector(vector) : vector;
    return Vector3::Scale(SafeInverseScale(m_localScale), Quaternion::Inverse(m_localRotation) * inParent);
}

void Transform::LookAt(Vector3 target, Vector3 up)
{
    Vector3 forward = target - Position();
    // A target at this very position gives no direction, so the rotation is left unchanged.
    if (forward.SqrMagnitude() > 0.0f)
        SetRotation(Quaternion::LookRotation(forward, up));
}

Matrix4x4 Transform::LocalToWorldMatrix() const
{
    Matrix4x4 local = Matrix4x4::TRS(m_localPosition, m_localRotation, m_localScale);
    const GameObject* parent = m_owner->Parent();
    return parent ? parent->GetTransform().LocalToWorldMatrix() * local : local;
}

} // namespace host
