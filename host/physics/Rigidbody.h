#pragma once
// Rigidbody: puts its object under physics. Colliders on the object and below it (down to the next
// object with its own Rigidbody) form its shape, mass distribution and inertia. Each fixed step the
// PhysicsScene writes the simulated pose into the object's transform; a pose written into that
// transform from outside (SetPosition on the transform, a parent moved) teleports the body there at
// the next step and resets its interpolation. Owned by its object; talks to the world's PhysicsScene.
// Values set before the body is in a scene are kept and applied when it enters one.
// World space, metres, kilograms, seconds; angular velocities in rad/s. Main thread only.

#include "host/core/Component.h"
#include "host/core/math/Quaternion.h"
#include "host/core/math/Vector3.h"
#include "host/physics/BodyDef.h"
#include "host/physics/PhysicsIds.h"
#include "host/physics/PhysicsTypes.h"

#include <cstdint>

namespace host
{

class PhysicsScene;

class Rigidbody final : public ComponentOf<Rigidbody>
{
public:
    Rigidbody() = default;
    Rigidbody(const Rigidbody& other);

    float Mass() const; // (kg)
    void SetMass(float mass);
    float Drag() const; // (1/s)
    void SetDrag(float drag);
    float AngularDrag() const; // (1/s)
    void SetAngularDrag(float drag);
    bool UseGravity() const;
    void SetUseGravity(bool use);
    bool IsKinematic() const;
    void SetKinematic(bool kinematic);
    RigidbodyInterpolation Interpolation() const;
    void SetInterpolation(RigidbodyInterpolation interpolation);
    float MaxAngularVelocity() const; // (rad/s), 7 by default
    void SetMaxAngularVelocity(float radiansPerSecond);
    float MaxDepenetrationVelocity() const; // (m/s), unlimited by default
    void SetMaxDepenetrationVelocity(float metresPerSecond);

    Vector3 Velocity() const; // of the centre of mass (m/s)
    void SetVelocity(Vector3 velocity);
    Vector3 AngularVelocity() const; // (rad/s)
    void SetAngularVelocity(Vector3 velocity);

    // The body's pose. Setting it moves body and object at once (a teleport).
    Vector3 Position() const;
    void SetPosition(Vector3 position);
    Quaternion Rotation() const;
    void SetRotation(Quaternion rotation);
    // Kinematic bodies travel there during the next fixed step (carrying what rests on them);
    // dynamic bodies are teleported.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);
    // Pose for drawing: blended between the last two steps when interpolating, else the transform's.
    Pose InterpolatedPose() const;
    // For drawing what hangs below the body (chassis, wheels, driver): the world-space move from the
    // pose the transforms hold (the last step) to InterpolatedPose(). A renderer draws any object at
    // or below this body at rotation * p + position for each world point p of it. Identity when the
    // body does not interpolate or is not in physics, and during the systems' FrameEnd, when the
    // PhysicsScene has already put the blended pose into the transforms (see PhysicsScene.h).
    Pose InterpolationOffset() const;

    // Centre of mass in the object's space relative to its origin (m). Setting it pins it there and
    // keeps the world pose of body and colliders; ResetCenterOfMass follows the colliders again.
    Vector3 CenterOfMass() const;
    void SetCenterOfMass(Vector3 localCenter);
    void ResetCenterOfMass();
    Vector3 WorldCenterOfMass() const;
    Vector3 InertiaTensor() const; // principal moments (kg*m^2)
    Quaternion InertiaTensorRotation() const;

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vector3 localForce, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(Vector3 localTorque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode = ForceMode::Force);
    // Velocity of the body's material at a world point / at a point in the object's space (m/s).
    Vector3 GetPointVelocity(Vector3 worldPoint) const;
    Vector3 GetRelativePointVelocity(Vector3 localPoint) const;

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    BodyId Id() const { return m_id; }
    PhysicsScene* Scene() const { return m_scene; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsScene;
    bool Live() const;

    BodyDef m_def; // authored values (pose and velocities unused)
    bool m_comPinned = false;
    Vector3 m_centerOfMass;

    PhysicsScene* m_scene = nullptr;
    BodyId m_id;
    std::uint64_t m_signature = 0; // of the transforms from this object to the root
    bool m_hasMove = false;        // a kinematic move waits for the next step
    Pose m_move;
    std::size_t m_slot = 0;
    // The transform shows the drawing pose the scene set at FrameEnd; cleared by any pose write
    // through the body (a teleport), so the old simulated pose is not put back over it.
    bool m_showsDrawnPose = false;
};

} // namespace host
