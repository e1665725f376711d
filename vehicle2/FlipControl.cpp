// FlipControl: air control, rotation damping, landing correction and nose dive.
#include "vehicle2/FlipControl.h"

#include "vehicle2/FamilyMath.h"
#include "vehicle2/GlobalControl.h"
#include "vehicle2/VehicleParent.h"

#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/physics/PhysicsScene.h"
#include "host/physics/Rigidbody.h"

using family::Abs;
using family::Clamp01;
using host::Vector3;

void FlipControl::Awake()
{
    tr = &GetTransform();
    rb = GetGameObject().GetComponent<host::Rigidbody>();
    vp = GetGameObject().GetComponent<VehicleParent>();
    // Used for the landing check alone; if null, RotationCorrectionTorque() levels to the world's
    // up.
    m_physics = GetWorld().GetSystem<host::PhysicsScene>();
}

void FlipControl::UpdateVelocityFrame()
{
    const Vector3 up = GlobalControl::worldUpDir;
    const Vector3 v = rb->Velocity();
    Vector3 travel = (v - up * Vector3::Dot(v, up)).Normalized();
    // Standing still or moving straight up or down: the vehicle's own heading stands in for the travel.
    if (travel == Vector3::Zero())
        travel = (vp->forwardDir - up * Vector3::Dot(vp->forwardDir, up)).Normalized();
    // A vehicle pointing straight up or down has no level heading either, so its right axis
    // supplies one.
    if (travel == Vector3::Zero())
        travel = Vector3::Cross(up, vp->rightDir).Normalized();
    // The arguments put up on the forward axis and travel on the up axis: velDir * Up() is the
    // direction of travel, and velDir * Right() is level and square to it.
    velDir = host::Quaternion::LookRotation(up, travel);
}

Vector3 FlipControl::FlipTorque() const
{
    const float input[3] = {vp->pitchInput, vp->yawInput, vp->rollInput};
    Vector3 t;
    for (int i = 0; i < 3; ++i)
    {
        const float u = input[i];
        const float w = vp->localAngularVel[i];
        const float p = flipPower[i];
        // Outside free spin, damping fades as input grows: u 0.5 settles at 1 rad/s, where 0.5 * p
        // equals 1 * 0.5 * p, and full input has none. With u 1, p 4 and w -2 the stop-first case
        // gives 8 instead of 4.
        if (freeSpinFlip)
            t[i] = u * p;
        else if (u != 0.0f && Abs(w) > 1.0f && family::Sgn3(u * family::Sign(p)) != family::Sgn3(w))
            t[i] = -w * Abs(p); // spinning against the request: stop first
        else
            t[i] = u * p - w * (1.0f - Abs(u)) * Abs(p);
    }
    return t;
}

Vector3 FlipControl::StopFlipTorque() const
{
    // The exponent runs from 10 for no spin down to 2 from 8 rad/s on. At upDot 0.9 the pitch and
    // roll factors are then about 3.5 and 8.1, so a fast spin is braked harder; on its side or
    // upside down they are 0.
    auto e = [](float a) { return host::Mathf::Clamp(10.0f - Abs(a), 2.0f, 10.0f); };
    const Vector3 w = vp->localAngularVel;
    const float u = Clamp01(vp->upDot);
    const float fx = vp->pitchInput * flipPower.x == 0.0f ? host::Mathf::Pow(u, e(w.x)) * 10.0f : 0.0f;
    const float travelDot = Clamp01(Vector3::Dot(vp->forwardDir, velDir * Vector3::Up()));
    // Yaw is braked by how well the nose lines up with the travel, and only above about 2.2 m/s.
    const float fy = vp->yawInput * flipPower.y == 0.0f && vp->sqrVelMag > 5.0f
                         ? host::Mathf::Pow(travelDot, e(w.y)) * 10.0f
                         : 0.0f;
    const float fz = vp->rollInput * flipPower.z == 0.0f ? host::Mathf::Pow(u, e(w.z)) * 10.0f : 0.0f;
    return Vector3(-w.x * fx, -w.y * fy, -w.z * fz);
}

Vector3 FlipControl::RotationCorrectionTorque() const
{
    float fd = vp->forwardDot, rd = vp->rightDot, ud = vp->upDot;
    const Vector3 up = GlobalControl::worldUpDir;
    if (groundCheckDistance > 0.0f && m_physics != nullptr)
    {
        host::RaycastHit hit;
        // The ray leans towards the velocity, so at speed it looks ahead along the flight path.
        // Too steep a surface is ignored and world up stays the reference.
        if (m_physics->Raycast(tr->Position(), (-up + rb->Velocity()).Normalized(), hit, groundCheckDistance,
                               GlobalControl::groundMaskStatic) &&
            Vector3::Dot(hit.normal, up) >= groundSteepnessLimit)
        {
            // Prepare for the slope it will land on.
            fd = Vector3::Dot(vp->forwardDir, hit.normal);
            rd = Vector3::Dot(vp->rightDir, hit.normal);
            ud = Vector3::Dot(vp->upDir, hit.normal);
        }
    }
    const Vector3 w = vp->localAngularVel;
    // Levelling fades as the vehicle rolls onto its side; the damping goes with ud squared, so at
    // 0.5 it is a quarter of its upright strength.
    const float tx = vp->pitchInput * flipPower.x == 0.0f
                         ? fd * (1.0f - Abs(rd)) * rotationCorrection.x - 10.0f * ud * ud * w.x
                         : 0.0f;
    const float ty =
        vp->yawInput * flipPower.y == 0.0f && vp->sqrVelMag > 10.0f
            ? Abs(ud) * Vector3::Dot(vp->forwardDir, velDir * Vector3::Right()) * rotationCorrection.y -
                  10.0f * ud * ud * w.y
            : 0.0f;
    const float tz = vp->rollInput * flipPower.z == 0.0f
                         ? -10.0f * ud * ud * w.z - rd * (1.0f - Abs(fd)) * rotationCorrection.z
                         : 0.0f;
    return Vector3(tx, ty, tz);
}

void FlipControl::FixedUpdate()
{
    if (vp == nullptr || rb == nullptr || vp->groundedWheels != 0 || (vp->crashing && disableDuringCrash))
        return;
    // Must come first: the torques below read velDir.
    UpdateVelocityFrame();
    if (flipPower != Vector3::Zero())
        rb->AddRelativeTorque(FlipTorque(), host::ForceMode::Acceleration);
    if (stopFlip)
        rb->AddRelativeTorque(StopFlipTorque(), host::ForceMode::Acceleration);
    if (rotationCorrection != Vector3::Zero())
        rb->AddRelativeTorque(RotationCorrectionTorque(), host::ForceMode::Acceleration);
    // Turns the nose down about the level axis across the travel, as a world torque because velDir
    // is in world space. At 30 m/s, upright, with diveFactor 2 it is 0.6; upside down it is 0.
    if (diveFactor > 0.0f)
        rb->AddTorque(-(velDir * Vector3::Right()) * Clamp01(vp->velMag * 0.01f) * Clamp01(vp->upDot) *
                          diveFactor,
                      host::ForceMode::Acceleration);
}
