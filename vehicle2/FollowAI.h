#pragma once
// FollowAI: the chase driver of a vehicle of the second family, on its root beside VehicleParent
// and VehicleAssist. It chases a target vehicle (aiming one second ahead along the target's
// velocity) or laps a chain of VehicleWaypoints, writing the pedals, steering and hand brake through
// the same setters a player's input uses. Stuck or facing away, it reverses out; after too many
// attempts it is put back at its target point (beside a vehicle target, never into it); rolled over
// for too long, it is set back on its wheels. Main thread only; one line-of-sight ray per step; no
// allocation in the step.

#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/math/Vector3.h"
#include "host/physics/CollisionLayers.h"

namespace host
{
class GameObject;
class PhysicsScene;
class Rigidbody;
class Transform;
} // namespace host

class VehicleAssist;
class VehicleParent;
class VehicleWaypoint;

class FollowAI : public host::ComponentOf<FollowAI>
{
public:
    host::Transform* tr = nullptr;
    host::Rigidbody* rb = nullptr;
    VehicleParent* vp = nullptr;
    VehicleAssist* va = nullptr;
    host::Handle<host::GameObject> target;
    host::GameObject* targetPrev = nullptr;
    host::Rigidbody* targetBody = nullptr;
    host::Vector3 targetPoint;
    bool targetVisible = false;
    bool targetIsWaypoint = false;
    VehicleWaypoint* targetWaypoint = nullptr;
    float followDistance = 0.0f; // (m)
    bool close = false;
    float speed = 1.0f;
    float initialSpeed = 1.0f;
    float prevSpeed = 0.0f;
    float brakeTime = 0.0f; // (s)
    host::LayerMask viewBlockMask = 0;
    host::Vector3 dirToTarget;
    float lookDot = 0.0f, steerDot = 0.0f;
    float stoppedTime = 0.0f;
    float reverseTime = 0.0f;
    float stopTimeReverse = 1.0f;
    float reverseAttemptTime = 1.0f;
    int resetReverseCount = 1;
    int reverseAttempts = 0;
    float rollResetTime = 3.0f;
    float rolledOverTime = 0.0f;

    void Awake() override;
    void FixedUpdate() override;

    void InitializeTarget();
    // Where ReverseReset puts the vehicle and which way it then faces.
    void ResetPose(host::Vector3& position, host::Vector3& facing) const;

private:
    // The two recoveries run at the start of the step after the one that asked for them.
    void ReverseReset();
    void ResetRotation();
    host::PhysicsScene* m_physics = nullptr;
    bool m_reverseResetDue = false, m_rotationResetDue = false;
    bool m_warnedChain = false, m_warnedSpeed = false, m_warnedDirection = false;
};
