#pragma once
// CameraControl: the chase camera of the second family, on the camera object. Each fixed step it
// follows its target from behind and above around a pivot ("Camera Looker") that leans with the ground
// under the vehicle, orbits by its two-axis input, swings with the yaw rate, pulls back with speed
// (0.05 m per m/s, at most 2 m) and keeps clear of obstacles in castMask between the vehicle and the
// camera. On the stunt level (the session's current level 15) a jump switches to the fixed rear-right
// angle with a level horizon and a landing hands control back once. Main thread only; one short ray
// and one line cast per step. Units: metres, radians for the yaw rate.

#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/math/Vector3.h"
#include "host/physics/CollisionLayers.h"

namespace host
{
class Camera;
class PhysicsScene;
class Rigidbody;
class Transform;
} // namespace host

class VehicleParent;

class CameraControl : public host::ComponentOf<CameraControl>
{
public:
    static constexpr int kStuntLevel = 15;

    host::Transform* tr = nullptr;
    host::Camera* cam = nullptr;
    VehicleParent* vp = nullptr;
    host::Handle<host::GameObject> target;
    host::Rigidbody* targetBody = nullptr;
    float height = 0.0f;   // (m)
    float distance = 0.0f; // (m)
    float xInput = 0.0f, yInput = 0.0f;
    host::Vector3 lookDir = host::Vector3::Forward();
    float smoothYRot = 0.0f;
    host::Transform* lookObj = nullptr;
    host::Vector3 forwardLook = host::Vector3::Forward(), upLook = host::Vector3::Up();
    host::Vector3 targetForward = host::Vector3::Forward(), targetUp = host::Vector3::Up();
    bool stayFlat = false;
    host::LayerMask castMask = host::kDefaultRaycastLayers;
    bool once = false;

    void SetInput(float x, float y)
    {
        xInput = x;
        yInput = y;
    }
    void Initialize();

    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    float m_baseDistance = 0.0f, m_baseHeight = 0.0f; // the authored placement, before any vehicle's offsets
    bool m_haveBase = false;
    host::PhysicsScene* m_physics = nullptr;
    host::Transform* m_targetTr = nullptr;
};
