/*
 * Fronts one body of the physics server. Authored settings live in m_def: their setters store the
 * value first and forward it only while the body is live, so settings made outside a scene are
 * kept. Velocity, pose and centre of mass are read from the server while live, else from stored
 * values or the object's transform. OnEnable registers with the world's PhysicsScene, OnDisable
 * and OnDestroy unregister, and the scene, as a friend, fills in m_scene and m_id. Kinematic moves
 * are parked in m_move.
 */
#include "host/physics/Rigidbody.h"

#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/core/World.h"
#include "host/core/math/Mathf.h"
#include "host/physics/PhysicsScene.h"

namespace host
{

// Copies only the authored values and the centre-of-mass pin. m_scene, m_id and a waiting move
// keep their defaults, so the copy shares no server body with its source and is not live until
// registered.
Rigidbody::Rigidbody(const Rigidbody& other)
    : ComponentOf<Rigidbody>(other), m_def(other.m_def), m_comPinned(other.m_comPinned),
      m_centerOfMass(other.m_centerOfMass)
{
}

// Both tests are needed: m_scene can be set while the server no longer knows m_id. The null test
// comes first because the id is checked through the scene.
bool Rigidbody::Live() const
{
    return m_scene != nullptr && m_scene->Physics().IsValid(m_id);
}

void Rigidbody::OnEnable()
{
    // Keeps a body that already has a scene from registering twice. In a world without a
    // PhysicsScene the body stays out of physics.
    if (m_scene == nullptr)
        if (PhysicsScene* scene = GetWorld().GetSystem<PhysicsScene>())
            scene->Register(*this);
}

void Rigidbody::OnDisable()
{
    // A body leaves the simulation with its object; its colliders fall to the next body up or turn static.
    if (m_scene != nullptr)
        m_scene->Unregister(*this);
}

void Rigidbody::OnDestroy()
{
    if (m_scene != nullptr)
        m_scene->Unregister(*this);
}

float Rigidbody::Mass() const
{
    return m_def.mass;
}

void Rigidbody::SetMass(float mass)
{
    // Written as a negated > so that NaN, which fails that comparison, is refused along with zero
    // and negatives; infinity falls to the second test. A refused value leaves m_def and the
    // server as they were.
    if (!(mass > 0.0f) || !Mathf::IsFinite(mass))
    {
        LogError(Describe() + ": mass must be positive and finite");
        return;
    }
    m_def.mass = mass;
    if (Live())
        m_scene->Physics().SetMass(m_id, mass);
}

float Rigidbody::Drag() const
{
    return m_def.drag;
}

void Rigidbody::SetDrag(float drag)
{
    // Negative drag is raised to 0, and the clamped value goes to the server, not the argument: -2
    // is stored and sent as 0.
    m_def.drag = Mathf::Max(0.0f, drag);
    if (Live())
        m_scene->Physics().SetDrag(m_id, m_def.drag);
}

float Rigidbody::AngularDrag() const
{
    return m_def.angularDrag;
}

void Rigidbody::SetAngularDrag(float drag)
{
    m_def.angularDrag = Mathf::Max(0.0f, drag);
    if (Live())
        m_scene->Physics().SetAngularDrag(m_id, m_def.angularDrag);
}

bool Rigidbody::UseGravity() const
{
    return m_def.useGravity;
}

void Rigidbody::SetUseGravity(bool use)
{
    m_def.useGravity = use;
    if (Live())
        m_scene->Physics().SetUseGravity(m_id, use);
}

bool Rigidbody::IsKinematic() const
{
    return m_def.isKinematic;
}

void Rigidbody::SetKinematic(bool kinematic)
{
    m_def.isKinematic = kinematic;
    if (Live())
        m_scene->Physics().SetKinematic(m_id, kinematic);
}

RigidbodyInterpolation Rigidbody::Interpolation() const
{
    return m_def.interpolation;
}

void Rigidbody::SetInterpolation(RigidbodyInterpolation interpolation)
{
    m_def.interpolation = interpolation;
    if (Live())
        m_scene->Physics().SetInterpolation(m_id, interpolation);
}

float Rigidbody::MaxAngularVelocity() const
{
    return m_def.maxAngularVelocity;
}

void Rigidbody::SetMaxAngularVelocity(float radiansPerSecond)
{
    m_def.maxAngularVelocity = Mathf::Max(0.0f, radiansPerSecond);
    if (Live())
        m_scene->Physics().SetMaxAngularVelocity(m_id, m_def.maxAngularVelocity);
}

float Rigidbody::MaxDepenetrationVelocity() const
{
    return m_def.maxDepenetrationVelocity;
}

void Rigidbody::SetMaxDepenetrationVelocity(float metresPerSecond)
{
    m_def.maxDepenetrationVelocity = Mathf::Max(0.0f, metresPerSecond);
    if (Live())
        m_scene->Physics().SetMaxDepenetrationVelocity(m_id, m_def.maxDepenetrationVelocity);
}

Vector3 Rigidbody::Velocity() const
{
    return Live() ? m_scene->Physics().LinearVelocity(m_id) : m_def.linearVelocity;
}

void Rigidbody::SetVelocity(Vector3 velocity)
{
    m_def.linearVelocity = velocity;
    if (Live())
        m_scene->Physics().SetLinearVelocity(m_id, velocity);
}

Vector3 Rigidbody::AngularVelocity() const
{
    return Live() ? m_scene->Physics().AngularVelocity(m_id) : m_def.angularVelocity;
}

void Rigidbody::SetAngularVelocity(Vector3 velocity)
{
    m_def.angularVelocity = velocity;
    if (Live())
        m_scene->Physics().SetAngularVelocity(m_id, velocity);
}

Vector3 Rigidbody::Position() const
{
    return Live() ? m_scene->Physics().BodyPose(m_id).position : GetTransform().Position();
}

void Rigidbody::SetPosition(Vector3 position)
{
    // The server takes a whole pose, so the current rotation is read first and sent back with the
    // new position.
    const Quaternion rotation = Rotation();
    // A teleport cancels a waiting kinematic move, which would otherwise still be pending with its
    // old target at the next step.
    m_hasMove = false;
    if (Live())
    {
        m_scene->Physics().SetBodyPose(m_id, position, rotation);
        m_scene->SyncBodyTransform(*this);
    }
    else
    {
        GetTransform().SetPosition(position);
    }
}

Quaternion Rigidbody::Rotation() const
{
    return Live() ? m_scene->Physics().BodyPose(m_id).rotation : GetTransform().Rotation();
}

void Rigidbody::SetRotation(Quaternion rotation)
{
    const Vector3 position = Position();
    m_hasMove = false;
    if (Live())
    {
        m_scene->Physics().SetBodyPose(m_id, position, rotation.Normalized());
        m_scene->SyncBodyTransform(*this);
    }
    else
    {
        GetTransform().SetRotation(rotation);
    }
}

void Rigidbody::MovePosition(Vector3 position)
{
    if (!m_def.isKinematic)
    {
        SetPosition(position);
        return;
    }
    // The first move fills both halves with the current pose, so a position alone keeps the
    // rotation. A MoveRotation that follows finds m_hasMove set and replaces only its own half,
    // leaving one move that holds both targets.
    if (!m_hasMove)
        m_move = {Position(), Rotation()};
    m_move.position = position;
    m_hasMove = true;
}

void Rigidbody::MoveRotation(Quaternion rotation)
{
    if (!m_def.isKinematic)
    {
        SetRotation(rotation);
        return;
    }
    if (!m_hasMove)
        m_move = {Position(), Rotation()};
    m_move.rotation = rotation.Normalized();
    m_hasMove = true;
}

Pose Rigidbody::InterpolatedPose() const
{
    if (!Live())
        return {GetTransform().Position(), GetTransform().Rotation()};
    return m_scene->Physics().InterpolatedPose(m_id, m_scene->InterpolationFactor());
}

Pose Rigidbody::InterpolationOffset() const
{
    if (!Live())
        return {};
    const Transform& t = GetTransform();
    const Pose drawn = InterpolatedPose();
    // The position returned below is chosen so that the transform's origin lands on the drawn
    // position. With both at (2, 0, 0) and a turn of 180 degrees about y, turn * t.Position() is
    // (-2, 0, 0) and the offset (4, 0, 0), so the origin maps to -2 + 4 = 2 and stays put.
    const Quaternion turn = (drawn.rotation * Quaternion::Inverse(t.Rotation())).Normalized();
    return {drawn.position - turn * t.Position(), turn};
}

Vector3 Rigidbody::CenterOfMass() const
{
    return Live() ? m_scene->Physics().CenterOfMass(m_id) : m_centerOfMass;
}

void Rigidbody::SetCenterOfMass(Vector3 localCenter)
{
    m_centerOfMass = localCenter;
    m_comPinned = true;
    if (Live())
        m_scene->Physics().SetCenterOfMass(m_id, localCenter);
}

void Rigidbody::ResetCenterOfMass()
{
    m_comPinned = false;
    if (Live())
        m_scene->Physics().ResetCenterOfMass(m_id);
}

Vector3 Rigidbody::WorldCenterOfMass() const
{
    return Live() ? m_scene->Physics().WorldCenterOfMass(m_id)
                  : GetTransform().TransformPoint(m_centerOfMass);
}

Vector3 Rigidbody::InertiaTensor() const
{
    return Live() ? m_scene->Physics().InertiaTensor(m_id) : Vector3{};
}

Quaternion Rigidbody::InertiaTensorRotation() const
{
    return Live() ? m_scene->Physics().InertiaTensorRotation(m_id) : Quaternion{};
}

// The pushes and the point velocity are asked for several times a step by vehicles: they go to the
// server without the validity check of Live(), which the server makes itself (a stale id does nothing
// and reads as zero).
void Rigidbody::AddForce(Vector3 force, ForceMode mode)
{
    // Without a scene the push is dropped, not stored for later.
    if (m_scene != nullptr)
        m_scene->Physics().AddForce(m_id, force, mode);
}

void Rigidbody::AddRelativeForce(Vector3 localForce, ForceMode mode)
{
    AddForce(Rotation() * localForce, mode);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode)
{
    if (m_scene != nullptr)
        m_scene->Physics().AddTorque(m_id, torque, mode);
}

void Rigidbody::AddRelativeTorque(Vector3 localTorque, ForceMode mode)
{
    AddTorque(Rotation() * localTorque, mode);
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode)
{
    if (m_scene != nullptr)
        m_scene->Physics().AddForceAtPosition(m_id, force, worldPoint, mode);
}

Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const
{
    return m_scene != nullptr ? m_scene->Physics().PointVelocity(m_id, worldPoint) : Vector3{};
}

Vector3 Rigidbody::GetRelativePointVelocity(Vector3 localPoint) const
{
    // The empty pose never shows in the result, since GetPointVelocity gives zero for a body that
    // is not live. The object's scale is not applied: with the body unrotated at (0, 0, 10), local
    // (1, 0, 0) becomes world (1, 0, 10).
    const Pose pose = Live() ? m_scene->Physics().BodyPose(m_id) : Pose{};
    return GetPointVelocity(pose.position + pose.rotation * localPoint);
}

bool Rigidbody::IsSleeping() const
{
    // A body outside the simulation reports that it is not sleeping.
    return Live() && m_scene->Physics().IsSleeping(m_id);
}

void Rigidbody::Sleep()
{
    if (Live())
        m_scene->Physics().Sleep(m_id);
}

void Rigidbody::WakeUp()
{
    if (Live())
        m_scene->Physics().WakeUp(m_id);
}

} // namespace host
