// ChaseCamera: a simple follow camera for the player's car.
#include "game/ChaseCamera.h"

#include "game/ChaseTargetData.h"

#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/core/math/Mathf.h"
#include "host/physics/Rigidbody.h"
#include "host/render/Camera.h"

#include <cmath>

void ChaseCamera::SetTarget(ChaseTargetData* newTarget)
{
    target = host::Handle<ChaseTargetData>(newTarget);
    m_placed = false;
}

void ChaseCamera::LateUpdate()
{
    if (host::Camera* camera = GetGameObject().GetComponent<host::Camera>())
        camera->fieldOfView = std::fmax(baseFieldOfView, minThirdPersonFov);
    ChaseTargetData* followed = target.Get();
    if (followed == nullptr || !movesCamera)
        return;
    // Follow the car where it is drawn (blended between physics steps), not where its last step left
    // it, or the camera would step at 50 Hz behind a smoothly drawn car.
    host::Pose car{followed->GetTransform().Position(), followed->GetTransform().Rotation()};
    if (const host::Rigidbody* body = followed->GetGameObject().GetComponent<host::Rigidbody>())
        car = body->InterpolatedPose();
    host::Vector3 flatForward = car.rotation * host::Vector3::Forward();
    flatForward.y = 0.0f;
    flatForward = flatForward.Normalized();
    if (flatForward == host::Vector3::Zero())
        flatForward = host::Vector3::Forward();
    const host::Vector3 wanted = car.position - flatForward * distance + host::Vector3::Up() * height;
    host::Transform& self = GetTransform();
    const float dt = GetWorld().GetTime().deltaTime;
    // Frame-rate independent easing: the same share of the way per second at any frame rate.
    const float share = m_placed ? 1.0f - std::exp(-followRate * dt) : 1.0f;
    self.SetPosition(host::Vector3::Lerp(self.Position(), wanted, share));
    self.LookAt(car.position + host::Vector3::Up() * lookHeight);
    m_placed = true;
}
