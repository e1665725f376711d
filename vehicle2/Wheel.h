#pragma once
// Wheel: one ray-cast wheel of the second family, the child of its Suspension. It keeps its own
// rotation speed, blends drive torque, brake and hand brake into it, derives longitudinal and lateral
// slip and pushes the vehicle body (and a moving ground body, oppositely) with friction-curve tire
// forces as accelerations. It also models tire pressure, slow leaks ("Pop Tire" ground deflates it)
// and popping (grip and radius drop to the rim's), and gives the rim a sphere "Rim Collider" on the
// ignore-wheel-cast layer.
//
// The cast goes into the family's shared cast buffer (CastScratch.h, kMaxHits hits), so a running
// step allocates nothing. Own
// frame: x along rolling, y up, z along the axle. Does not own the suspension or the body. Main
// thread only. Units: metres, rpm for rotation speeds, slips without unit.
// Split: Wheel.cpp (activation, step order, leaks), WheelGround.cpp (contact), WheelDrive.cpp (rpm,
// drive, slip, friction), WheelLook.cpp (rim glow and tire flattening), WheelDetach.cpp (tearing off).

#include "vehicle2/CastScratch.h"
#include "vehicle2/WheelContact.h"

#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/math/Color.h"
#include "host/core/math/Quaternion.h"
#include "host/core/math/Vector3.h"
#include "host/physics/AnimationCurve.h"
#include "host/physics/RaycastHit.h"

#include <array>
#include <memory>
#include <vector>

namespace host
{
class AudioClip;
class AudioSource;
class GameObject;
class Material;
class MeshRenderer;
class PhysicsScene;
class Rigidbody;
class SphereCollider;
class Transform;
struct Time;
} // namespace host

class DriveForce;
class Suspension;
class VehicleParent;

class Wheel : public host::ComponentOf<Wheel>
{
public:
    enum class SlipDependenceMode
    {
        dependent = 0,
        forward = 1,
        sideways = 2,
        independent = 3,
    };
    static constexpr int kMaxHits = family::kCastHits;

    host::Transform* tr = nullptr;
    host::Rigidbody* rb = nullptr;
    VehicleParent* vp = nullptr;
    Suspension* suspensionParent = nullptr;
    host::Transform* rim = nullptr;
    host::Transform* tire = nullptr;
    host::Vector3 localVel;

    bool generateHardCollider = true;
    host::SphereCollider* sphereCol = nullptr;
    host::Transform* sphereColTr = nullptr;

    float feedbackRpmBias = 0.0f;
    host::AnimationCurve rpmBiasCurve = host::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float rpmBiasCurveLimit = host::Mathf::Infinity;
    float axleFriction = 0.0f;
    float forwardFriction = 1.0f, sidewaysFriction = 1.0f;
    float forwardRimFriction = 0.5f, sidewaysRimFriction = 0.5f;
    float forwardCurveStretch = 1.0f, sidewaysCurveStretch = 1.0f;
    host::AnimationCurve forwardFrictionCurve = host::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    host::AnimationCurve sidewaysFrictionCurve = host::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float forwardSlip = 0.0f, sidewaysSlip = 0.0f;
    SlipDependenceMode slipDependence = SlipDependenceMode::sideways;
    host::AnimationCurve normalFrictionCurve = host::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);

    float tireRadius = 0.0f, rimRadius = 0.0f, tireWidth = 0.0f, rimWidth = 0.0f; // (m)
    float setTireWidth = 0, setTireRadius = 0, setRimRadius = 0, setRimWidth = 0;
    float tireWidthPrev = 0, tireRadiusPrev = 0, rimWidthPrev = 0, rimRadiusPrev = 0;
    float actualRadius = 0.0f;
    float tirePressure = 1.0f;
    float setTirePressure = 1.0f, tirePressurePrev = 1.0f, initialTirePressure = 1.0f;
    bool popped = false, setPopped = false, poppedPrev = false;
    bool canPop = false;
    float deformAmount = 0.0f;
    float airLeakTime = -1.0f;
    float rimGlow = 0.0f;
    float glowAmount = 0.0f;
    host::Color glowColor = host::Color::Black();
    // Private copies the wheel writes its glow ("glow") and flattening ("flattenNormal") into.
    std::shared_ptr<host::Material> rimMat, tireMat;
    // Gives the rim (with rimGlow > 0) and the tire (with deformAmount > 0) private copies of the
    // materials of these renderers (either may be null): the models are dressed after activation.
    void UseLookMaterials(host::MeshRenderer* rimRenderer, host::MeshRenderer* tireRenderer);
    bool updatedSize = false, updatedPopped = false;

    float currentRPM = 0.0f;
    DriveForce* targetDrive = nullptr;
    float rawRPM = 0.0f;
    WheelContact contactPoint;
    bool grounded = false;
    float airTime = 0.0f;
    float travelDist = 1.0f;
    host::Vector3 upDir;
    float circumference = 0.0f;
    host::Vector3 contactVelocity;
    float actualEbrake = 0.0f, actualTargetRPM = 0.0f, actualTorque = 0.0f;
    host::Vector3 forceApplicationPoint;
    bool applyForceAtGroundContact = false;

    host::AudioSource* impactSnd = nullptr;
    std::vector<std::shared_ptr<host::AudioClip>> tireHitClips;
    std::shared_ptr<host::AudioClip> rimHitClip, tireAirClip, tirePopClip;

    float damage = 0.0f;
    bool connected = true;
    // Tearing off (WheelDetach.cpp): a torn-off wheel neither grips nor turns and leaves its mass.
    float detachForce = host::Mathf::Infinity;
    float mass = 0.05f; // (kg) taken off the vehicle's body while detached, and the loose wheel's
    bool canDetach = false;
    // The loose wheel: a copy of the rim model with its own body and a rolling collider, made at the
    // first Detach and kept (inactive while attached) for the next one.
    host::Handle<host::GameObject> detachedWheel;
    host::Rigidbody* detachedBody = nullptr;
    void Detach();
    void Reattach();
    void FixTire();

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDestroy() override; // the loose wheel goes with it

    void GetWheelContact();
    void GetRawRPM();
    void ApplyDrive();
    void PositionWheel();
    void GetSlip();
    void ApplyFriction();
    void RotateWheel();
    void Deflate();
    float EvaluateTorque(float t);

private:
    void UpdateLook();
    void MakeDetachedWheel();
    void TrackSize();
    void TrackPoppedAndLeak();
    void ApplyBurnoutSpin();
    float SafeCircumference();

    host::PhysicsScene* m_physics = nullptr;
    const host::Time* m_time = nullptr; // the world's clock, found at activation
    bool m_mountUnscaled = false;        // the mount's world scale is 1 (seen at start): rim placed in its space
    float m_detachedMass = 0.0f; // what Detach took off the body (given back exactly)
    host::Quaternion m_stepRotation = host::Quaternion::Identity(); // the world rotation, this step
    bool m_warnedRadius = false, m_warnedForwardStretch = false, m_warnedSideStretch = false;
    float m_rimSpin = 0.0f;         // (degrees) the rim's turn about its axle
    float m_localYaw = 0.0f;        // (degrees) the steer yaw last given to the wheel
    float m_peakForwardGrip = 1.0f; // the forward curve's highest value, taken at start
    bool m_holding = false;         // the parking hold ran last step
    float m_holdRolling = 0.0f;     // (m/s) rolling speed it saw then
    float m_holdAccel = 0.0f;       // (m/s^2) what it applied then (wheel x)
};
