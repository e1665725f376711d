#pragma once
// VehicleController: turns the host's rigid body and wheel colliders into the player's drivable car.
// It switches the wheel colliders' own tire friction off and applies every tire force itself (the
// tire model of VehicleControllerTires.cpp), steers the wheels, adds aerodynamic drag and downforce,
// keeps the visual wheels in place and condenses collision contacts into impact and drag
// information for the damage and audio components. Input components write the four input fields;
// the controller never reads devices.
//
// Sits on the car's root object, next to its Rigidbody; wheels, meshes and colliders are below it.
// It owns its WheelData; it does not own the body, the wheel colliders or the visual objects.
// Main thread only: frame work in Update, the simulation in FixedUpdate (allocation-free once
// active), contact processing in the collision callbacks inside the fixed step.
// Units: metres, seconds, m/s, newtons, kilograms; angles in degrees unless a name says radians.

#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/math/Quaternion.h"
#include "host/core/math/Vector3.h"
#include "host/physics/CollisionListener.h"
#include "host/physics/PhysicsMaterial.h"
#include "host/physics/Rigidbody.h"
#include "host/physics/WheelFrictionCurve.h"
#include "vehicle/BiasLerpContext.h"
#include "vehicle/GroundMaterialManager.h"
#include "vehicle/TireModel.h"
#include "vehicle/VehicleFrame.h"
#include "vehicle/VehicleSettings.h"
#include "vehicle/Wheel.h"
#include "vehicle/WheelData.h"

#include <functional>
#include <string>
#include <vector>

namespace host
{
class PhysicsScene;
} // namespace host

namespace Kestrel
{

class VehicleController : public host::ComponentOf<VehicleController>,
                          public host::CollisionListener,
                          public VehicleSettings
{
public:
    // --- authored references and inputs (the tuning is in VehicleSettings)
    std::vector<Wheel> wheels;
    host::Handle<host::GameObject> centerOfMassTransform; // CenterOfMassMode::Transform

    float steerInput = 0.0f;     // -1 left .. +1 right (not clamped)
    float throttleInput = 0.0f;  // -1 .. +1, negative drives backwards
    float brakeInput = 0.0f;     // 0 .. 1
    float handbrakeInput = 0.0f; // 0 .. 1

    // Called once per impact notification; during the call `current` is this controller.
    std::vector<std::function<void()>> onImpact;
    std::string debugText;

    // The controller whose onImpact listeners are running, otherwise nullptr.
    static VehicleController* current;
    static constexpr float RpmToW = 0.10471976f; // rpm to rad/s (2 pi / 60)
    static constexpr float WToRpm = 9.549296f;   // rad/s to rpm (60 / 2 pi)

    // --- read-only state
    const std::vector<WheelData>& wheelData() const { return m_wheelData; }
    float speed() const { return m_speed; }           // signed forward speed (m/s)
    float speedAngle() const { return m_speedAngle; } // velocity against heading (degrees)
    float steerAngle() const { return m_steerAngle; } // (degrees)
    host::GameObject* cachedTransform() const { return m_transform.Get(); }
    host::Rigidbody* cachedRigidbody() const { return m_rigidbody.Get(); }
    host::Vector3 localImpactPosition() const { return m_sumImpactPosition; } // car-local (m)
    host::Vector3 localImpactVelocity() const { return m_sumImpactVelocity; } // car-local (m/s)
    host::Vector3 localDragPosition() const { return m_localDragPosition; }
    host::Vector3 localDragVelocity() const { return m_localDragVelocity; }
    bool isHardImpact() const { return m_sumImpactHardness >= 0; }
    bool isHardDrag() const { return m_localDragHardness >= 0; }
    float lastStrongImpactTime() const { return m_lastStrongImpactTime; } // game time (s)
    const VehicleFrame& vehicleFrame() const { return m_vehicleFrame; }

    bool invertVisualWheelSpinDirection = false;

    bool paused() const { return m_paused; }
    void SetPaused(bool paused);
    // While paused: advance exactly one physics step and then one frame.
    void SingleStep();

    // --- operations
    // Upright in place: keeps only the yaw, lifts the body 1.6 m, stops it.
    void ResetVehicle();
    // Teleports the car root to the pose and stops it (the checkpoint reset).
    void ResetVehicle2(host::Quaternion rotation, host::Vector3 position);
    void BoostStartVehicle();
    void BoostEndVehicle();
    // Casts that do not see the car's own colliders (camera collision). Ignores trigger volumes.
    host::Vector3 RaycastOthers(host::Vector3 from, host::Vector3 to, std::uint32_t layerMask);
    float SphereRaycastOthers(host::Vector3 origin, host::Vector3 direction, float radius, float maxDistance,
                              std::uint32_t layerMask);

    // --- authoring tools (never called while driving)
    void AdjustWheelShapes();
    void FromTransformToParametricCoM();

    // --- shared tire arithmetic (see TireModel.h)
    static float GetBalancedValue(float value, float bias, float positionRatio)
    {
        return TireModel::GetBalancedValue(value, bias, positionRatio);
    }
    static float GetRampBalancedValue(float value, float bias, float positionRatio)
    {
        return TireModel::GetRampBalancedValue(value, bias, positionRatio);
    }
    static float ComputeCombinedSlip(host::Vector2 localVelocity, host::Vector2 tireSlip)
    {
        return TireModel::ComputeCombinedSlip(localVelocity, tireSlip);
    }

    // Ground-material lookup with an identity cache: looks up only when material differs from the key.
    void UpdateGroundMaterialCached(const host::PhysicsMaterial* material,
                                    const host::PhysicsMaterial*& cachedMaterial,
                                    const GroundMaterial*& groundMaterial) const;

    // --- host callbacks
    void OnEnable() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const host::Collision& collision) override;
    void OnCollisionStay(const host::Collision& collision) override;

private:
    // Activation and frame (VehicleController.cpp)
    VehicleFrame ComputeVehicleFrame() const;
    void ConfigureCenterOfMass();
    void SetupWheelPhysics(host::WheelCollider& collider);
    // Height from the tire contact at the spring's rest position up to the centre of mass (m).
    float GetWheelForceDistance(const WheelData& wd) const;
    // Reads the root's and every wheel object's world pose once for this step or frame.
    void RefreshFrames();
    void DisableCollidersRaycast();
    void EnableCollidersRaycast();
    float GameTime() const;

    // Physics step (VehicleControllerStep.cpp)
    void ApplyAerodynamics(bool anyGrounded);

    // Steering (VehicleControllerSteering.cpp)
    void ComputeSteerAngle();
    void UpdateSteering(WheelData& wd);
    float FixSteerAngle(const WheelData& wd, float angle) const;

    // Per-wheel steps (VehicleControllerWheels.cpp and VehicleControllerTires.cpp)
    void UpdateWheelSpring(host::WheelCollider& collider) const;
    void UpdateSuspension(WheelData& wd, float dt);
    void UpdateLocalFrame(WheelData& wd, float dt);
    void UpdateGroundMaterial(WheelData& wd);
    void ComputeTireForces(WheelData& wd);
    float ComputeDriveForce(float demand, float maxForce);
    void ApplyTireForces(WheelData& wd);
    host::Vector3 GetSidewaysForceAppPoint(const WheelData& wd, host::Vector3 contact) const;
    void UpdateWheelSleep(WheelData& wd);
    void ComputeExtendedTireData(WheelData& wd, float referenceDownforce) const;

    // Visual wheels (VehicleControllerVisuals.cpp)
    void UpdateTransform(WheelData& wd, float dt);

    // Contacts (VehicleControllerContacts.cpp)
    void ProcessContacts(const host::Collision& collision, bool forceImpact);
    void UpdateDragState(host::Vector3 localPosition, host::Vector3 localVelocity, int hardness, float dt);
    void HandleImpacts();

    host::Handle<host::GameObject> m_transform;
    PoseFrame m_rootFrame; // the root's world pose this step or frame
    host::Handle<host::Rigidbody> m_rigidbody;
    host::PhysicsScene* m_physics = nullptr;
    bool m_wheelsDrawn = true; // false headless: visual wheels are then placed from the suspension only
    PositionMode VisualPositionMode() const { return m_wheelsDrawn ? wheelPositionMode : PositionMode::Fast; }
    host::Handle<GroundMaterialManager> m_groundMaterialManager;

    host::Handle<host::Rigidbody> m_referenceBody;
    host::Handle<host::Rigidbody> m_referenceCandidate;
    int m_referenceCandidateCount = 0;

    std::vector<WheelData> m_wheelData;
    float m_speed = 0.0f;
    float m_speedAngle = 0.0f;
    float m_steerAngle = 0.0f;
    bool m_usesHandbrake = false;
    BiasLerpContext m_forceBiasCtx;
    VehicleFrame m_vehicleFrame;
    bool m_paused = false;
    bool m_singleFixedStep = false;
    bool m_singleUpdateStep = false;
    bool m_active = false; // activation finished without switching the component off

    std::vector<host::Collider*> m_colliders;
    std::vector<int> m_colLayers;
    host::WheelFrictionCurve m_colliderFriction = host::WheelFrictionCurve::None();

    int m_sumImpactCount = 0;
    host::Vector3 m_sumImpactPosition;
    host::Vector3 m_sumImpactVelocity;
    int m_sumImpactHardness = 0;
    float m_lastImpactTime = 0.0f;
    host::Vector3 m_localDragPosition;
    host::Vector3 m_localDragVelocity;
    int m_localDragHardness = 0;
    float m_lastStrongImpactTime = 0.0f;

    // A material no collider has: the cache keys start on it so the first lookup always happens.
    host::PhysicsMaterialRef m_privateMaterial;
    const host::PhysicsMaterial* m_lastImpactedMaterial = nullptr;
    const GroundMaterial* m_impactedGroundMaterial = nullptr;
};

} // namespace Kestrel
