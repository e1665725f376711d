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
#include <limits>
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
class GroundSurfaceInstance;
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
    static constexpr float kUnset = std::numeric_limits<float>::quiet_NaN(); // equal to nothing

    // What every fixed step reads and writes leads the object, in about the order the step goes
    // through it, and fills its first eight cache lines: a step touches those and nothing behind
    // them. Authoring values the step reads only on a change (the size a step last handed on, a
    // hold's figures, warnings), sounds, looks and the loose wheel follow.
    host::Transform* tr = nullptr;
    host::Rigidbody* rb = nullptr;
    VehicleParent* vp = nullptr;
    Suspension* suspensionParent = nullptr;
    DriveForce* targetDrive = nullptr;
    host::Transform* rim = nullptr;
    host::Transform* sphereColTr = nullptr;
    host::Vector3 localVel;
    bool connected = true;
    bool grounded = false;
    bool popped = false;
    bool applyForceAtGroundContact = false;
    float tireRadius = 0.0f, rimRadius = 0.0f, tireWidth = 0.0f, rimWidth = 0.0f; // (m)
    float tirePressure = 1.0f;
    float actualRadius = 0.0f;
    float circumference = 0.0f;
    float airTime = 0.0f;
    float travelDist = 1.0f;
    host::Vector3 upDir;
    float actualEbrake = 0.0f, actualTargetRPM = 0.0f, actualTorque = 0.0f;
    float currentRPM = 0.0f;
    float rawRPM = 0.0f;
    host::Vector3 forceApplicationPoint;
    WheelContact contactPoint;
    host::Vector3 contactVelocity;
    float forwardSlip = 0.0f, sidewaysSlip = 0.0f;
    SlipDependenceMode slipDependence = SlipDependenceMode::sideways;
    float feedbackRpmBias = 0.0f;
    float rpmBiasCurveLimit = host::Mathf::Infinity;
    float axleFriction = 0.0f;
    float forwardFriction = 1.0f, sidewaysFriction = 1.0f;
    float forwardCurveStretch = 1.0f, sidewaysCurveStretch = 1.0f;
    float airLeakTime = -1.0f;
    bool generateHardCollider = true;
    bool updatedSize = false, updatedPopped = false;
    bool poppedPrev = false;
    float tireWidthPrev = 0, tireRadiusPrev = 0, rimWidthPrev = 0, rimRadiusPrev = 0;
    float tirePressurePrev = 1.0f;

private:
    float m_lean = 0.0f; // the rim's lean for the mount's angles below (kept here, beside the curves)

public:
    // The curves the step evaluates (a handle on keys shared with the wheels made alike).
    host::AnimationCurve rpmBiasCurve = host::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    host::AnimationCurve forwardFrictionCurve = host::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    host::AnimationCurve sidewaysFrictionCurve = host::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    host::AnimationCurve normalFrictionCurve = host::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);

private:
    const host::Time* m_time = nullptr; // the world's clock, found at activation
    host::PhysicsScene* m_physics = nullptr;
    host::Quaternion m_stepRotation = host::Quaternion::Identity(); // the world rotation, this step
    float m_localYaw = 0.0f;        // (degrees) the steer yaw last given to the wheel
    // What the rim's placement keeps between steps: the lean for the mount's angles and the pivot
    // direction (mount space) for a steer yaw. NaN angles: not worked out yet.
    float m_leanSide = kUnset, m_leanCaster = kUnset;
    float m_pivotYaw = kUnset;
    host::Vector3 m_pivotLocal;
    host::Vector3 m_rimInMount;     // (m) where a step put the rim, in the mount's space
    bool m_mountUnscaled = false;   // the mount's world scale is 1 (seen at start): rim placed in its space
    bool m_rimPending = false;      // a step worked out m_rimInMount; the frame update puts the rim there
    bool m_holding = false;         // the parking hold ran last step
    bool m_colliderUnderMount = false; // the rim sphere was made under the mount (at start)
    host::Handle<host::Collider> m_surfaceCol;     // the ground collider of the last surface lookup
    host::Handle<GroundSurfaceInstance> m_surface; // what that lookup found (empty: none)
    // Where the wheel last put the rim sphere in the mount's space: only the wheel moves it, so the
    // step compares with this instead of reading the sphere's object.
    host::Vector3 m_colliderLocal;

public:
    // Read or written by the step only on a change or in a rare case (a popped tire's grip).
    float forwardRimFriction = 0.5f, sidewaysRimFriction = 0.5f;
    bool canPop = false;
    bool setPopped = false;
    float setTireWidth = 0, setTireRadius = 0, setRimRadius = 0, setRimWidth = 0;
    float setTirePressure = 1.0f;

private:
    bool m_warnedRadius = false, m_warnedForwardStretch = false, m_warnedSideStretch = false;
    float m_holdRolling = 0.0f;     // (m/s) rolling speed the parking hold saw last step
    float m_holdAccel = 0.0f;       // (m/s^2) what it applied then (wheel x)
    float m_peakForwardGrip = 1.0f; // the forward curve's highest value, taken at start
    float m_rimSpin = 0.0f;         // (degrees) the rim's turn about its axle
    // The steer and camber turn last worked out, and the angles it was worked out for.
    float m_turnPitch = kUnset, m_turnYaw = kUnset;
    host::Quaternion m_turn = host::Quaternion::Identity();

public:
    // What the frame update reads: the rim's wobble and the look.
    float damage = 0.0f;
    float deformAmount = 0.0f;
    float rimGlow = 0.0f;
    float glowAmount = 0.0f;
    host::Color glowColor = host::Color::Black();
    // Private copies the wheel writes its glow ("glow") and flattening ("flattenNormal") into.
    std::shared_ptr<host::Material> rimMat, tireMat;

    host::Transform* tire = nullptr;
    host::SphereCollider* sphereCol = nullptr;
    float initialTirePressure = 1.0f;
    // Gives the rim (with rimGlow > 0) and the tire (with deformAmount > 0) private copies of the
    // materials of these renderers (either may be null): the models are dressed after activation.
    void UseLookMaterials(host::MeshRenderer* rimRenderer, host::MeshRenderer* tireRenderer);

    host::AudioSource* impactSnd = nullptr;
    std::vector<std::shared_ptr<host::AudioClip>> tireHitClips;
    std::shared_ptr<host::AudioClip> rimHitClip, tireAirClip, tirePopClip;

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
    void PlaceRim();
    void MakeDetachedWheel();
    void TrackSize();
    void TrackPoppedAndLeak();
    void ApplyBurnoutSpin();
    float SafeCircumference();

    float m_detachedMass = 0.0f; // what Detach took off the body (given back exactly)
};
