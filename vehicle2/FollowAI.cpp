// FollowAI: target leading, waypoint chains, pedals and steering, reversing and the two resets.
#include "vehicle2/FollowAI.h"

#include "vehicle2/FamilyMath.h"
#include "vehicle2/GlobalControl.h"
#include "vehicle2/VehicleAssist.h"
#include "vehicle2/VehicleParent.h"
#include "vehicle2/VehicleWaypoint.h"

#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/physics/PhysicsScene.h"
#include "host/physics/Rigidbody.h"

using family::Abs;
using family::Sign;
using host::Vector3;

// Steers a vehicle after a target by writing pedals, steering and hand brake into VehicleParent
// once per fixed step. Each step first carries out resets asked for by the step before, then
// refreshes the aim point, moves on along a waypoint chain, measures the direction to the aim and
// picks reversing, throttle and brakes from it. InitializeTarget keeps targetBody and
// targetWaypoint in line with the target handle, and targetPrev shows when it must run again. The
// stopped, reverse and rolled-over timers carry over between steps and raise the reset flags.
void FollowAI::Awake()
{
    tr = &GetTransform();
    rb = GetGameObject().GetComponent<host::Rigidbody>();
    vp = GetGameObject().GetComponent<VehicleParent>();
    va = GetGameObject().GetComponent<VehicleAssist>();
    m_physics = GetWorld().GetSystem<host::PhysicsScene>();
    initialSpeed = speed;
    InitializeTarget();
}

void FollowAI::InitializeTarget()
{
    host::GameObject* t = target.Get();
    // Its own body never leads the aim (a marker riding on the vehicle itself).
    targetBody = t != nullptr && t->Root() != GetGameObject().Root() ? t->Root()->GetComponent<host::Rigidbody>() : nullptr;
    targetWaypoint = t != nullptr ? t->GetComponent<VehicleWaypoint>() : nullptr;
    if (targetWaypoint != nullptr)
        prevSpeed = targetWaypoint->speed;
}

void FollowAI::ResetPose(Vector3& position, Vector3& facing) const
{
    position = targetPoint;
    facing = Vector3::Forward();
    if (targetIsWaypoint && targetWaypoint != nullptr && targetWaypoint->nextPoint.Get() != nullptr)
    {
        const Vector3 d = targetWaypoint->nextPoint.Get()->GetTransform().Position() - targetPoint;
        // Waypoints at the same spot give no direction to normalize, so the world forward set
        // above stays.
        if (d != Vector3::Zero())
            facing = d.Normalized();
        return;
    }
    if (targetIsWaypoint || target.Get() == nullptr)
        return;
    // A chased vehicle stands at its target point: the reset puts this one behind it, clear of it,
    // facing it, instead of inside it.
    const host::Transform& other = target.Get()->Root()->GetTransform();
    facing = other.Forward();
    // With followDistance 5 the vehicle lands 13 m behind the other one and half a metre up; a
    // negative distance counts as 0.
    position = other.Position() - facing * (host::Mathf::Max(followDistance, 0.0f) + 8.0f) + GlobalControl::worldUpDir * 0.5f;
}

void FollowAI::ReverseReset()
{
    Vector3 position, facing;
    ResetPose(position, facing);
    tr->SetPositionAndRotation(position, host::Quaternion::LookRotation(facing, GlobalControl::worldUpDir));
    if (rb != nullptr)
    {
        rb->SetVelocity(Vector3::Zero());
        rb->SetAngularVelocity(Vector3::Zero());
    }
}

void FollowAI::ResetRotation()
{
    // Only the heading survives: pitch and roll go to zero, and the lift of 1 gives the wheels
    // room to come down.
    tr->SetEulerAngles(Vector3(0.0f, tr->EulerAngles().y, 0.0f));
    tr->SetPosition(tr->Position() + Vector3(0.0f, 1.0f, 0.0f));
    if (rb != nullptr)
    {
        rb->SetVelocity(Vector3::Zero());
        rb->SetAngularVelocity(Vector3::Zero());
    }
}

void FollowAI::FixedUpdate()
{
    if (vp == nullptr)
        return;
    // The pose comes from the targetPoint of the last step. If both resets are due, this one runs
    // first and the rotation reset keeps the heading it set.
    if (m_reverseResetDue)
    {
        m_reverseResetDue = false;
        ReverseReset();
    }
    if (m_rotationResetDue)
    {
        m_rotationResetDue = false;
        ResetRotation();
    }
    const float dt = GetWorld().GetTime().fixedDeltaTime;
    if (host::GameObject* t = target.Get())
    {
        // A changed handle makes the cached body and waypoint stale, so they are resolved before
        // anything below uses them.
        if (t != targetPrev)
            InitializeTarget();
        targetPrev = t;
        targetIsWaypoint = targetWaypoint != nullptr;
        const Vector3 own = tr->Position();
        const Vector3 at = t->GetTransform().Position();
        const Vector3 line = at - own;
        // The tests before the ray make a missing physics scene, an empty mask or a zero distance
        // count as visible, so a zero line is never cast.
        targetVisible = m_physics == nullptr || viewBlockMask == 0 || line == Vector3::Zero() ||
                        !m_physics->Raycast(own, line.Normalized(), line.Magnitude(), viewBlockMask);
        // While a vehicle target is hidden, the point last seen stays the aim; waypoints are
        // followed even without sight.
        if (targetVisible || targetIsWaypoint)
            targetPoint = at + (targetBody != nullptr ? targetBody->Velocity() : Vector3::Zero());

        if (targetIsWaypoint)
        {
            if ((at - own).SqrMagnitude() <= targetWaypoint->radius * targetWaypoint->radius)
            {
                VehicleWaypoint* next = targetWaypoint->nextPoint.Get();
                if (next == nullptr)
                    family::WarnOnce(m_warnedChain, "chase driver: a waypoint has no next point; the vehicle stays at it");
                else
                {
                    target = next->GetGameObject().GetHandle();
                    // Recording the new target here keeps the next step from resolving it a second
                    // time.
                    targetPrev = &next->GetGameObject();
                    targetWaypoint = next;
                    prevSpeed = speed;
                    // A waypoint's speed is a share of initialSpeed: 0.5 of 0.8 gives 0.4. Coming
                    // from 0.8, the ratio 0.8 / 0.4 then sets brakeTime to 2, which brakes at 0.4
                    // and fades out over two seconds.
                    speed = family::Clamp01(next->speed * initialSpeed);
                    // A stop marker (speed 0) brakes fully for a second instead of dividing by zero.
                    brakeTime = family::SafeDivide(prevSpeed, speed, prevSpeed > 0.0f ? 5.0f : 0.0f, m_warnedSpeed,
                                                   "chase driver: a waypoint speed of 0 stops the vehicle there");
                    // A ratio of 1 or less means the next stretch is no slower, so no braking is
                    // needed; the negated test also catches a NaN.
                    if (!(brakeTime > 1.0f))
                        brakeTime = 0.0f;
                }
            }
        }
        else
            speed = initialSpeed;
        brakeTime = host::Mathf::Max(0.0f, brakeTime - dt);
        // Waypoints never count as close, or the vehicle would stop short of them instead of
        // driving through.
        close = (at - own).SqrMagnitude() <= followDistance * followDistance && !targetIsWaypoint;

        const Vector3 toTarget = targetPoint - own;
        if (toTarget == Vector3::Zero())
            family::WarnOnce(m_warnedDirection, "chase driver: standing on its target point; it holds its heading");
        // The fallback to forwardDir gives straight steering when there is no direction to
        // normalize.
        dirToTarget = toTarget == Vector3::Zero() ? vp->forwardDir : toTarget.Normalized();
        // lookDot runs from 1 for straight ahead to -1 for behind; steerDot is positive when the
        // aim lies to the right.
        lookDot = Vector3::Dot(vp->forwardDir, dirToTarget);
        steerDot = Vector3::Dot(vp->rightDir, dirToTarget);

        const float fwd = vp->localVelocity.z;
        const bool grounded = vp->groundedWheels > 0;
        // Waiting within followDistance or hanging in the air does not count as being stuck.
        if (Abs(fwd) < 1.0f && !close && grounded)
            stoppedTime += dt;
        else
            stoppedTime = 0.0f;
        // Reversing starts when stuck for too long, when nearly still with the aim behind, or at
        // up to 20 with the aim more than about 143 degrees off the nose. Above 20 the hand brake
        // below handles an aim behind.
        const bool due = stoppedTime > stopTimeReverse || (vp->velMag < 1.0f && lookDot < 0.0f) || (vp->velMag <= 20.0f && lookDot < -0.8f);
        // The Max below brings reverseTime to exactly 0, so one reversal ends before the next is
        // counted.
        if (due && reverseTime == 0.0f)
        {
            reverseTime = reverseAttemptTime;
            ++reverseAttempts;
        }
        // With a limit of 1 the second attempt asks for the reset; a negative limit turns this
        // off.
        if (resetReverseCount >= 0 && reverseAttempts > resetReverseCount)
        {
            reverseAttempts = 0;
            reverseTime = 0.0f;
            m_reverseResetDue = true;
        }
        reverseTime = host::Mathf::Max(0.0f, reverseTime - dt);

        const float accel = !close && (lookDot > 0.0f || fwd < 5.0f) && reverseTime == 0.0f && grounded ? speed : 0.0f;
        float brake = 0.0f;
        // Waypoint braking goes first, then full brake for reversing or stopping close, then
        // easing off for a bend: at speed 12 with lookDot 0.2 the brake is 0.3.
        if (brakeTime > 0.0f)
            brake = brakeTime * 0.2f;
        else if (reverseTime != 0.0f || (close && fwd > 0.1f))
            brake = 1.0f;
        else if (lookDot > 0.0f && lookDot < 0.5f && fwd > 10.0f)
            brake = 0.5f - lookDot;
        float steer = 0.0f;
        if (reverseTime == 0.0f)
        {
            // Within about 4.5 m the steering is squared, so a steerDot of -0.5 gives -0.25; Sign
            // restores the side that squaring loses. In reverse the wheels go to full lock away
            // from the aim, which swings the nose towards it.
            const float e = toTarget.SqrMagnitude() > 20.0f ? 1.0f : 2.0f;
            steer = Abs(host::Mathf::Pow(steerDot, e)) * Sign(steerDot);
        }
        else
            steer = close ? 0.0f : -Sign(steerDot);
        // Once close and at 0.1 or slower, the hand brake holds the vehicle where the brake pedal
        // lets go.
        const float ebrake = (close && fwd <= 0.1f) || (lookDot <= 0.0f && vp->velMag > 20.0f) ? 1.0f : 0.0f;
        vp->SetAccel(accel);
        vp->SetBrake(brake);
        vp->SetSteer(steer);
        vp->SetEbrake(ebrake);
    }
    // This sits outside the target block, so a rolled-over vehicle recovers without a target too.
    if (va != nullptr && va->rolledOver)
        rolledOverTime += dt;
    else
        rolledOverTime = 0.0f;
    // A negative rollResetTime turns the recovery off; clearing the timer makes the next one wait
    // the full time again.
    if (rollResetTime >= 0.0f && rolledOverTime > rollResetTime)
    {
        rolledOverTime = 0.0f;
        m_rotationResetDue = true;
    }
}
