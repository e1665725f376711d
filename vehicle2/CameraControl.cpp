// CameraControl: pivot, orbit, speed pull-back, obstruction and the stunt-level airborne rule.
#include "vehicle2/CameraControl.h"

#include "vehicle2/BasicCameraInput.h"
#include "vehicle2/FamilyMath.h"
#include "vehicle2/GlobalControl.h"
#include "vehicle2/VehicleParent.h"

#include "game/LevelManager_734.h"

#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/physics/PhysicsScene.h"
#include "host/physics/Rigidbody.h"
#include "host/render/Camera.h"

using host::Quaternion;
using host::Vector3;

namespace
{
// Places the chase camera once per fixed step. Start creates the pivot object, and Initialize
// binds the target, its vehicle and its body. FixedUpdate then eases the pivot's heading and up
// direction, turns the orbit input into a view direction in pivot space and pulls the camera in
// front of obstacles. The blends take a fixed fraction per step, so their pace depends on the step
// rate.
Vector3 Slerp(Vector3 a, Vector3 b, float t)
{
    // Spherical blend of two directions (their lengths blended linearly).
    const float la = a.Magnitude(), lb = b.Magnitude();
    if (la < 1e-6f || lb < 1e-6f)
        return Vector3::Lerp(a, b, t);
    const Quaternion turn = Quaternion::FromToRotation(a, b);
    const Quaternion part = Quaternion::Slerp(Quaternion::Identity(), turn, t);
    return (part * a).Normalized() * family::Lerp(la, lb, t);
}
} // namespace

void CameraControl::Start()
{
    tr = &GetTransform();
    cam = GetGameObject().GetComponent<host::Camera>();
    m_physics = GetWorld().GetSystem<host::PhysicsScene>();
    Initialize();
}

// Can run again for each new target: the pivot is reused, and the look directions snap to the new
// target instead of easing over.
void CameraControl::Initialize()
{
    if (lookObj == nullptr)
        lookObj = &GetWorld().CreateObject("Camera Looker").GetTransform();
    host::GameObject* t = target.Get();
    if (t == nullptr)
        return;
    m_targetTr = &t->GetTransform();
    vp = t->GetComponent<VehicleParent>();
    // The vehicle's offsets apply to the authored placement, once: spawning another vehicle (or the
    // same one again) starts from that base instead of adding up.
    if (!m_haveBase)
    {
        m_baseDistance = distance;
        m_baseHeight = height;
        m_haveBase = true;
    }
    // A base of 6 m and a change of 1.5 give 7.5; a next vehicle without a change gets 6 again.
    distance = m_baseDistance + (vp != nullptr ? vp->cameraDistanceChange : 0.0f);
    height = m_baseHeight + (vp != nullptr ? vp->cameraHeightChange : 0.0f);
    forwardLook = m_targetTr->Forward();
    upLook = m_targetTr->Up();
    targetBody = t->GetComponent<host::Rigidbody>();
}

void CameraControl::FixedUpdate()
{
    host::GameObject* t = target.Get();
    if (t == nullptr || targetBody == nullptr || !t->ActiveInHierarchy() || vp == nullptr ||
        vp->norm == nullptr || lookObj == nullptr)
        return;
    if (&t->GetTransform() != m_targetTr)
        Initialize(); // the target was changed from outside without a call
    const bool stuntLevel = LevelManager_734::m_currentLevel == kStuntLevel;
    BasicCameraInput* input = stuntLevel ? GetGameObject().GetComponent<BasicCameraInput>() : nullptr;
    if (vp->groundedWheels >= 1)
    {
        // The heading comes from norm's up axis and the up direction, further down, from its
        // forward axis. While airborne targetForward keeps its last grounded value.
        targetForward = vp->norm->Up();
        if (stayFlat)
            targetForward.y = 0.0f;
        // Runs on the first grounded step only, so a fixed angle that a camera zone sets later is
        // not switched off while the vehicle stays on the ground.
        if (stuntLevel && !once)
        {
            if (input != nullptr)
                input->SpecificControl = false;
            stayFlat = false;
            once = true;
        }
    }
    else if (stuntLevel)
    {
        once = false;
        stayFlat = true;
        if (input != nullptr)
        {
            input->SpecificControl = true;
            input->m_CameraAngle = CamAngles::BackRight;
        }
    }
    targetUp = stayFlat ? GlobalControl::worldUpDir : vp->norm->Forward();

    const Vector3 o =
        xInput == 0.0f && yInput == 0.0f ? Vector3::Forward() : Vector3(xInput, 0.0f, yInput).Normalized();
    lookDir = Slerp(lookDir, o, 0.1f);
    smoothYRot = family::Lerp(smoothYRot, targetBody->AngularVelocity().y, 0.02f);

    const Vector3 targetPos = m_targetTr->Position();
    Vector3 aim = targetUp;
    host::RaycastHit hit;
    // The ground normal is used only within 60 degrees of targetUp (cosine above 0.5), so a wall
    // or steep edge does not tip the pivot.
    if (m_physics != nullptr && m_physics->Raycast(targetPos, -targetUp, hit, 1.0f) && !stayFlat &&
        Vector3::Dot(hit.normal, targetUp) > 0.5f)
        aim = hit.normal;
    upLook = Vector3::Lerp(upLook, aim, 0.05f);
    forwardLook = Vector3::Lerp(forwardLook, targetForward, 0.05f);
    lookObj->SetPositionAndRotation(targetPos, Quaternion::LookRotation(forwardLook, upLook));

    // The offset grows with the smoothed yaw rate: 0.2 long at 1 rad/s and nothing at 0, which
    // leaves the orbit direction alone.
    const Vector3 swing = Vector3(host::Mathf::Sin(smoothYRot), 0.0f, host::Mathf::Cos(smoothYRot)) *
                          family::Abs(smoothYRot) * 0.2f;
    const Vector3 d = (lookDir - swing).Normalized();
    const Vector3 view = lookObj->TransformDirection(d);
    const float speed = targetBody->Velocity().Magnitude();
    // The camera sits opposite its view direction. With distance 6, a speed of 20 m/s puts it 7 m
    // back, and from 40 m/s on it stays at 8 m.
    const Vector3 desired = lookObj->TransformPoint(-d * (distance + host::Mathf::Min(0.05f * speed, 2.0f)) +
                                                    Vector3(0.0f, height, 0.0f));

    Vector3 place = desired;
    const Vector3 line = desired - targetPos;
    // On a hit the camera moves from the hit point towards the target by the near clip distance
    // plus 0.1 m, to keep the near plane from cutting into the obstacle.
    if (m_physics != nullptr && line.SqrMagnitude() > 0.0f &&
        m_physics->Raycast(targetPos, line, hit, line.Magnitude(), castMask))
        place = hit.point +
                (targetPos - desired).Normalized() * ((cam != nullptr ? cam->nearClipPlane : 0.3f) + 0.1f);
    tr->SetPositionAndRotation(place, Quaternion::LookRotation(view, lookObj->Up()));
}

void CameraControl::OnDestroy()
{
    if (lookObj != nullptr)
        GetWorld().Destroy(&lookObj->GetGameObject());
    lookObj = nullptr;
}
