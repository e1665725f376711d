#pragma once
// Transform: position, rotation and scale of a scene object relative to its parent, with world
// queries. Embedded in every GameObject; the hierarchy (parent, children) lives on the object.
// Space is left-handed, x right, y up, z forward; Euler angles in degrees, applied z, then x, then y,
// read back in [0, 360) (see docs/conventions.md). Positions in metres. Main thread only.
// The world position and rotation are kept once worked out and worked out again only after this
// transform or one of its ancestors moved or was reparented; the kept values are exactly those the
// walk up the parents gives. A write only stamps the transform it changes; a read checks the stamps
// up its chain of parents, so moving a body with many parts costs no walk over the parts.

#include "host/core/math/Matrix4x4.h"
#include "host/core/math/Quaternion.h"
#include "host/core/math/Vector3.h"

#include <cstdint>

namespace host
{

class GameObject;

class Transform
{
public:
    explicit Transform(GameObject& owner) : m_owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return *m_owner; }

    Vector3 LocalPosition() const { return m_localPosition; }
    Quaternion LocalRotation() const { return m_localRotation; }
    Vector3 LocalScale() const { return m_localScale; }
    void SetLocalPosition(Vector3 position);
    void SetLocalRotation(Quaternion rotation);
    void SetLocalScale(Vector3 scale);
    void SetLocalPositionAndRotation(Vector3 position, Quaternion rotation);

    Vector3 Position() const;
    Quaternion Rotation() const;
    Vector3 LossyScale() const;
    void SetPosition(Vector3 position);
    void SetRotation(Quaternion rotation);
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);

    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    Vector3 LocalEulerAngles() const { return m_localRotation.EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    void SetForward(Vector3 forward) { SetRotation(Quaternion::LookRotation(forward)); }

    // Points, directions (rotation only) and vectors (rotation and scale) between local and world.
    Vector3 TransformPoint(Vector3 point) const;
    Vector3 InverseTransformPoint(Vector3 point) const;
    Vector3 TransformDirection(Vector3 direction) const { return Rotation() * direction; }
    Vector3 InverseTransformDirection(Vector3 direction) const;
    Vector3 TransformVector(Vector3 vector) const;
    Vector3 InverseTransformVector(Vector3 vector) const;

    void LookAt(Vector3 target, Vector3 up = Vector3::Up());
    void Translate(Vector3 delta) { SetPosition(Position() + delta); } // world space
    void Rotate(Vector3 eulerDegrees) { SetLocalRotation(m_localRotation * Quaternion::Euler(eulerDegrees)); }

    Matrix4x4 LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }

    // Counts writes to this transform's own pose. Systems that mirror a pose (physics bodies)
    // compare it with the value they saw last to notice a write from outside.
    std::uint64_t ChangeCount() const { return m_changeCount; }
    // Set the pose for the system mirroring it; the change count still moves, and the caller reads
    // ChangeCount() afterwards as its new baseline. Not listed by the object's write watch
    // (GameObject::WatchWrites): the system that writes knows.
    void SetWorldPoseSilently(Vector3 position, Quaternion rotation);
    void SetLocalPoseSilently(Vector3 position, Quaternion rotation);

private:
    friend class GameObject;
    friend class World;
    Quaternion ParentRotation() const;
    // Stamps a change of this transform's own pose or parent: its kept world pose, and those of its
    // descendants, no longer hold.
    void ForgetWorldPose();
    // Whether the kept world pose still holds: kept after this transform's last change, and after
    // its parent's kept pose, which itself still holds.
    bool WorldPoseHolds() const;
    void KeepWorldPose() const;
    std::uint64_t NextStamp() const; // from the world's clock of stamps, which orders them

    // Read by every world query up the chain first (see GameObject's layout), then the local pose.
    GameObject* m_owner;
    std::uint64_t m_changedAt = 0;      // stamp of the last change of the own pose or parent
    mutable std::uint64_t m_keptAt = 0; // stamp taken when the world pose was kept; 0 when never
    mutable Quaternion m_worldRotation;
    mutable Vector3 m_worldPosition;
    Vector3 m_localPosition;
    Quaternion m_localRotation;
    Vector3 m_localScale{1.0f, 1.0f, 1.0f};
    std::uint64_t m_changeCount = 0;
};

} // namespace host
