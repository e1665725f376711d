// VehicleController: activation, the frame work, pause and single step, the reset and boost
// operations and the casts that ignore the car itself.

#include "vehicle/VehicleController.h"

#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/physics/Collider.h"
#include "host/physics/PhysicsScene.h"
#include "host/physics/Rigidbody.h"
#include "host/physics/WheelCollider.h"
#include "host/render/Renderer.h"

namespace Kestrel
{

namespace Mathf = host::Mathf;
using host::Vector3;

VehicleController* VehicleController::current = nullptr;

namespace
{

// Strict test that walks up the parent chain: an object is not its own descendant. OnEnable asks
// it in both directions for wheel and caliper.
bool IsDescendantOf(const host::GameObject& object, const host::GameObject& ancestor)
{
    for (const host::GameObject* o = object.Parent(); o != nullptr; o = o->Parent())
        if (o == &ancestor)
            return true;
    return false;
}

} // namespace

float VehicleController::GameTime() const
{
    return GetWorld().GetTime().time;
}

// m_active stays false until the last line, so each early return leaves Update doing nothing. The
// steps depend on one another: references, then the vehicle frame, the centre of mass, the
// per-wheel data and finally the wheel colliders' settings.
void VehicleController::OnEnable()
{
    m_active = false;
    host::GameObject& root = GetGameObject();
    m_transform = root.GetHandle();
    m_rigidbody = host::Handle<host::Rigidbody>(root.GetComponent<host::Rigidbody>());
    m_physics = GetWorld().GetSystem<host::PhysicsScene>();
    const host::Renderer* renderer = GetWorld().GetSystem<host::Renderer>();
    m_wheelsDrawn = renderer != nullptr && renderer->DrawsPictures();
    // Looked up once per activation; a manager that appears later is not picked up until the
    // component is enabled again.
    m_groundMaterialManager =
        host::Handle<GroundMaterialManager>(GetWorld().FindObjectOfType<GroundMaterialManager>());

    host::Rigidbody* body = m_rigidbody.Get();
    if (body == nullptr || m_physics == nullptr)
    {
        host::LogError(Describe() + ": the vehicle needs a Rigidbody on its root and a physics scene. "
                                    "Component disabled.");
        SetEnabled(false);
        return;
    }

    // The car's own solid colliders, hidden from the ray queries that must not see the car.
    m_colliders.clear();
    std::vector<host::Collider*> all;
    root.GetComponentsInChildren(all, true);
    // Triggers are left out because the casts here already ignore them, and wheel colliders are
    // left out by type. The list is built only at activation, so colliders added to the car
    // afterwards are not hidden.
    for (host::Collider* collider : all)
        if (!collider->IsTrigger() && dynamic_cast<host::WheelCollider*>(collider) == nullptr)
            m_colliders.push_back(collider);
    // Runs parallel to m_colliders, index for index. Sizing it here lets the layer switch around
    // each cast work without allocating.
    m_colLayers.assign(m_colliders.size(), 0);

    body->SetMaxAngularVelocity(14.0f);
    body->SetMaxDepenetrationVelocity(8.0f);

    if (wheels.empty())
    {
        host::LogWarning(Describe() +
                         ": the wheels list is empty. Configure the wheels and their physics wheels first. "
                         "Component disabled.");
        SetEnabled(false);
        return;
    }

    // Must come before ConfigureCenterOfMass, whose parametric mode reads the frame. The centre of
    // mass in turn must be set before the wheel loop, since GetWheelForceDistance measures from
    // it.
    m_vehicleFrame = ComputeVehicleFrame();
    ConfigureCenterOfMass();
    m_usesHandbrake = false;
    m_wheelData.assign(wheels.size(), WheelData{});
    m_privateMaterial = std::make_shared<host::PhysicsMaterial>();

    for (std::size_t i = 0; i < wheels.size(); ++i)
    {
        const Wheel& wheel = wheels[i];
        host::WheelCollider* collider = wheel.physicsWheel.Get();
        if (collider == nullptr)
        {
            host::LogError("A physics wheel is missing in the list of wheels for this vehicle: " +
                           root.Name());
            // Drops the entries already made, so no half-filled wheel data can be read through
            // wheelData() after the component is switched off.
            m_wheelData.clear();
            SetEnabled(false);
            return;
        }
        host::GameObject* wheelObject = wheel.wheelTransform.Get();
        host::GameObject* caliperObject = wheel.caliperTransform.Get();
        if (wheelObject != nullptr && caliperObject != nullptr &&
            IsDescendantOf(*caliperObject, *wheelObject))
        {
            host::LogWarning(
                Describe() + ": caliper (" + caliperObject->Name() + ") should not be child of wheel (" +
                wheelObject->Name() +
                ").\nVisual issues will surely appear. Either make wheel child of caliper, or put "
                "both at the same level (siblings).");
        }

        WheelData& wd = m_wheelData[i];
        wd.isWheelChildOfCaliper = wheelObject != nullptr && caliperObject != nullptr &&
                                   IsDescendantOf(*wheelObject, *caliperObject);
        wd.collider = collider;
        wd.transform = &collider->GetGameObject();
        wd.wheel = wheel;
        // A raw pointer used only as a comparison key; m_privateMaterial keeps the material alive
        // for as long as the key may be compared.
        wd.lastSurfaceMaterial = m_privateMaterial.get();
        if (wheel.handbrake)
            m_usesHandbrake = true;

        UpdateWheelSpring(*collider);
        // The two poses are read directly because GetWheelForceDistance needs them now.
        // RefreshFrames would not do here: it visits every WheelData, and the later ones get their
        // transform only when this loop reaches them.
        m_rootFrame = PoseFrame::Of(root.GetTransform());
        wd.frame = PoseFrame::Of(wd.transform->GetTransform());
        wd.forceDistance = GetWheelForceDistance(wd);

        const Vector3 center = wd.transform->GetTransform().TransformPoint(collider->Center());
        const Vector3 local = root.GetTransform().InverseTransformPoint(center);
        // 1 marks a front wheel and 0 a rear one. With wheels at z 1.4 and -1.2 the middle point
        // is 0.1, so the first gets 1 and the second 0. A wheel exactly on the middle point counts
        // as front, as in ComputeVehicleFrame.
        wd.positionRatio = local.z < m_vehicleFrame.middlePoint ? 0.0f : 1.0f;
    }

    // A second loop, run once every wheel is known to have a collider, so a missing wheel ends
    // activation before any collider loses its own friction.
    for (WheelData& wd : m_wheelData)
    {
        SetupWheelPhysics(*wd.collider);
        UpdateWheelSpring(*wd.collider);
        wd.collider->ConfigureVehicleSubsteps(1000.0f, 1, 1);
    }

    m_lastImpactedMaterial = m_privateMaterial.get();
    m_impactedGroundMaterial = nullptr;
    m_active = true;
}

// Works in two passes over the wheels that have a collider, in the root's local space. The first
// averages z to find the middle point, the second splits the wheels there and averages each group.
// Wheels at z 1.4, 1.4, -1.2 and -1.2 give a middle of 0.1, a front of 1.4 and a rear of -1.2.
VehicleFrame VehicleController::ComputeVehicleFrame() const
{
    const host::Transform& root = GetTransform();
    VehicleFrame frame;
    int count = 0;
    float sumZ = 0.0f;
    for (const Wheel& wheel : wheels)
        if (const host::WheelCollider* collider = wheel.physicsWheel.Get())
        {
            const Vector3 world = collider->GetGameObject().GetTransform().TransformPoint(collider->Center());
            sumZ += root.InverseTransformPoint(world).z;
            ++count;
        }
    frame.middlePoint = count > 0 ? sumZ / static_cast<float>(count) : 0.0f;

    int front = 0;
    int rear = 0;
    float frontZ = 0.0f, frontX = 0.0f, rearZ = 0.0f, rearX = 0.0f, sumY = 0.0f;
    for (const Wheel& wheel : wheels)
        if (const host::WheelCollider* collider = wheel.physicsWheel.Get())
        {
            const Vector3 world = collider->GetGameObject().GetTransform().TransformPoint(collider->Center());
            const Vector3 p = root.InverseTransformPoint(world);
            if (p.z >= frame.middlePoint)
            {
                frontZ += p.z;
                // The absolute value keeps left and right from cancelling out. Wheels at x -0.8
                // and 0.8 give a width of 0.8, the distance from the centre line and not the full
                // track.
                frontX += Mathf::Abs(p.x);
                ++front;
            }
            else
            {
                rearZ += p.z;
                rearX += Mathf::Abs(p.x);
                ++rear;
            }
            sumY += p.y;
        }
    frame.frontPosition = front > 0 ? frontZ / static_cast<float>(front) : 0.0f;
    frame.frontWidth = front > 0 ? frontX / static_cast<float>(front) : 0.0f;
    // With all wheels at the same z none falls behind the middle point, so the rear takes over the
    // front's values instead of dividing by zero.
    frame.rearPosition = rear > 0 ? rearZ / static_cast<float>(rear) : frame.frontPosition;
    frame.rearWidth = rear > 0 ? rearX / static_cast<float>(rear) : frame.frontWidth;
    frame.baseHeight = count > 0 ? sumY / static_cast<float>(count) : 0.0f;
    return frame;
}

void VehicleController::ConfigureCenterOfMass()
{
    host::Rigidbody* body = m_rigidbody.Get();
    if (body == nullptr)
        return;
    Vector3 target;
    if (centerOfMassMode == CenterOfMassMode::Parametric)
    {
        // A centerOfMassPosition of 0 puts the mass over the rear wheels and 1 over the front.
        // With the rear at -1.2 and the front at 1.4, 0.5 gives z 0.1. The height is measured from
        // the average wheel height, and x stays on the centre line.
        target = Vector3(
            0.0f, m_vehicleFrame.baseHeight + centerOfMassHeightOffset,
            Mathf::Lerp(m_vehicleFrame.rearPosition, m_vehicleFrame.frontPosition, centerOfMassPosition));
    }
    else
    {
        host::GameObject* marker = centerOfMassTransform.Get();
        // Without a marker the body keeps the centre of mass it has.
        if (marker == nullptr)
            return;
        target = GetTransform().InverseTransformPoint(marker->GetTransform().Position());
    }
    if (body->CenterOfMass() != target)
        body->SetCenterOfMass(target);
}

void VehicleController::SetupWheelPhysics(host::WheelCollider& collider)
{
    collider.SetForwardFriction(m_colliderFriction);
    collider.SetSidewaysFriction(m_colliderFriction);
    collider.SetMotorTorque(0.00001f);
}

float VehicleController::GetWheelForceDistance(const WheelData& wd) const
{
    const host::WheelCollider& collider = *wd.collider;
    const host::Rigidbody* body = m_rigidbody.Get();
    const float comHeight = body != nullptr ? body->CenterOfMass().y : 0.0f;
    const float wheelHeight = m_rootFrame.InverseTransformPoint(wd.frame.position).y;
    return collider.Radius() + (comHeight - wheelHeight) +
           collider.SuspensionDistance() * (1.0f - collider.GetSuspensionSpring().targetPosition);
}

void VehicleController::RefreshFrames()
{
    m_rootFrame = PoseFrame::Of(GetTransform());
    for (WheelData& wd : m_wheelData)
        wd.frame = PoseFrame::Of(wd.transform->GetTransform());
}

// Calls must not be nested: a second one would save layer 2 over the layers stored by the first.
void VehicleController::DisableCollidersRaycast()
{
    for (std::size_t i = 0; i < m_colliders.size(); ++i)
    {
        host::GameObject& object = m_colliders[i]->GetGameObject();
        m_colLayers[i] = object.Layer();
        object.SetLayer(2);
    }
}

void VehicleController::EnableCollidersRaycast()
{
    for (std::size_t i = 0; i < m_colliders.size(); ++i)
        m_colliders[i]->GetGameObject().SetLayer(m_colLayers[i]);
}

void VehicleController::Update()
{
    if (!m_active)
        return;
    if (m_paused)
    {
        // The pending physics step goes first: while m_singleFixedStep is set no frame runs. Once
        // it is cleared, one frame uses up m_singleUpdateStep and the pause holds again.
        if (m_singleFixedStep || !m_singleUpdateStep)
            return;
        m_singleUpdateStep = false;
    }

    // A stepped frame stands for one physics step, so it uses that step's length and not the real
    // time between frames.
    const float frameTime = m_paused ? GetWorld().GetTime().fixedDeltaTime : GetWorld().GetTime().deltaTime;
    // Disabled still steers the wheels but skips UpdateTransform. Rates other than Disabled and
    // PerFrame get frame work here only in Accurate mode.
    if (wheelUpdateRate == UpdateRate::Disabled)
    {
        RefreshFrames();
        ComputeSteerAngle();
        for (WheelData& wd : m_wheelData)
            UpdateSteering(wd);
    }
    else if (wheelUpdateRate == UpdateRate::PerFrame || wheelPositionMode == PositionMode::Accurate)
    {
        const host::Rigidbody* body = m_rigidbody.Get();
        // Tests VisualPositionMode() and not the setting itself, so a run without drawn pictures,
        // where the mode is Fast, never switches the layers here.
        const bool hide = VisualPositionMode() == PositionMode::Accurate && body != nullptr &&
                          body->Interpolation() != host::RigidbodyInterpolation::None;
        if (hide)
            DisableCollidersRaycast();
        RefreshFrames();
        ComputeSteerAngle();
        for (WheelData& wd : m_wheelData)
        {
            UpdateSteering(wd);
            UpdateTransform(wd, frameTime);
        }
        if (hide)
            EnableCollidersRaycast();
    }

    // Runs each active frame with zero position and velocity, so the drag state moves on without a
    // contact. The current hardness is passed back in because a frame brings no new one.
    if (processContacts)
        UpdateDragState(Vector3::Zero(), Vector3::Zero(), m_localDragHardness, frameTime);
}

void VehicleController::SetPaused(bool paused)
{
    // Only a real change drops a pending step; calling SetPaused(true) again while paused leaves a
    // requested single step in place.
    if (paused != m_paused)
    {
        m_singleFixedStep = false;
        m_singleUpdateStep = false;
    }
    m_paused = paused;
}

void VehicleController::SingleStep()
{
    // Requests do not queue: a call made while either half of a step is still pending is ignored,
    // so two quick calls advance the car once.
    if (m_paused && !m_singleFixedStep && !m_singleUpdateStep)
    {
        m_singleFixedStep = true;
        m_singleUpdateStep = true;
    }
}

void VehicleController::ResetVehicle()
{
    host::Rigidbody* body = m_rigidbody.Get();
    if (body == nullptr)
        return;
    const float yaw = GetTransform().LocalEulerAngles().y;
    body->SetRotation(host::Quaternion::Euler(0.0f, yaw, 0.0f));
    // The lift is relative to where the body is now: from a height of 0.5 it goes to 2.1, whatever
    // the ground below.
    body->SetPosition(body->Position() + Vector3::Up() * 1.6f);
    body->SetVelocity(Vector3::Zero());
    body->SetAngularVelocity(Vector3::Zero());
}

// Takes the pose as given, with pitch and roll and without a lift, unlike ResetVehicle. The root
// is moved even when there is no body to stop.
void VehicleController::ResetVehicle2(host::Quaternion rotation, host::Vector3 position)
{
    GetTransform().SetPosition(position);
    GetTransform().SetRotation(rotation);
    if (host::Rigidbody* body = m_rigidbody.Get())
    {
        body->SetVelocity(Vector3::Zero());
        body->SetAngularVelocity(Vector3::Zero());
    }
}

// Overwrites the tuning fields directly and keeps no copy. Calling it repeatedly has the same
// result as calling it once.
void VehicleController::BoostStartVehicle()
{
    maxSpeedForward = 300.0f;
    maxDriveForce = 10000.0f;
    forceCurveShape = 0.99f;
}

// A car tuned to a maxSpeedForward of 60 therefore has 100 after its first boost.
void VehicleController::BoostEndVehicle()
{
    // Fixed values, not the ones held before the boost.
    maxSpeedForward = 100.0f;
    maxDriveForce = 3000.0f;
    forceCurveShape = 0.8f;
}

// Returns the end point when nothing is hit or there is no physics scene, so a caller cannot tell
// a miss from a hit exactly at the end. For a 5 m line with a wall at 3 m it returns the point at
// 3 m. layerMask has to leave out layer 2, where the car's colliders are put during the cast.
host::Vector3 VehicleController::RaycastOthers(host::Vector3 from, host::Vector3 to, std::uint32_t layerMask)
{
    if (m_physics == nullptr)
        return to;
    const Vector3 delta = to - from;
    DisableCollidersRaycast();
    host::RaycastHit hit;
    const bool found = m_physics->Raycast(from, delta, hit, delta.Magnitude(), layerMask,
                                          host::QueryTriggerInteraction::Ignore);
    EnableCollidersRaycast();
    return found ? hit.point : to;
}

// Gives a distance, not a point, and maxDistance stands for a free path: with a limit of 6 and a
// hit at 4.2 it returns 4.2, otherwise 6. The same rule for layerMask applies as in RaycastOthers.
float VehicleController::SphereRaycastOthers(host::Vector3 origin, host::Vector3 direction, float radius,
                                             float maxDistance, std::uint32_t layerMask)
{
    if (m_physics == nullptr)
        return maxDistance;
    DisableCollidersRaycast();
    host::RaycastHit hit;
    const bool found = m_physics->SphereCast(origin, radius, direction, hit, maxDistance, layerMask,
                                             host::QueryTriggerInteraction::Ignore);
    EnableCollidersRaycast();
    return found ? hit.distance : maxDistance;
}

// The caller owns both the key and the result and must keep them as a pair. The key is stored
// whatever the lookup returns, so a null result is cached too. Without a manager neither is
// touched, and the old result stays.
void VehicleController::UpdateGroundMaterialCached(const host::PhysicsMaterial* material,
                                                   const host::PhysicsMaterial*& cachedMaterial,
                                                   const GroundMaterial*& groundMaterial) const
{
    const GroundMaterialManager* manager = m_groundMaterialManager.Get();
    if (manager != nullptr && material != cachedMaterial)
    {
        cachedMaterial = material;
        groundMaterial = manager->GetGroundMaterial(material);
    }
}

} // namespace Kestrel
