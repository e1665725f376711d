#pragma once
// VehicleParent: the hub of a vehicle of the second family, on the vehicle's root beside its
// Rigidbody. Input components, assists and AI set the driver's inputs through the clamping setters;
// once per fixed step it derives what every other component of the vehicle reads (grounded wheels,
// contact-relative local velocity, directions, burnout, reversing, the ground-normal frame `norm`),
// flags crashes from collisions while no wheel is grounded, sets the centre of mass and creates and
// hitches an optional towed vehicle, whose inputs it then feeds.
//
// Owns the "'s Normal Orientation" object it creates (and the detached sparks). Does not own the
// wheels, the engine or the towed vehicle. Main thread only: shift presses in Update, the derived
// quantities in FixedUpdate (allocation-free), crash rules in the collision callbacks inside the
// fixed step. Units: metres, seconds, m/s, rad/s; vehicle space is the root's local space.
// Split by concern: VehicleParent.cpp (activation, centre of mass, tow), VehicleParentInput.cpp
// (setters), VehicleParentStep.cpp (fixed step), VehicleParentCrash.cpp (collisions).

#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/math/Vector3.h"
#include "host/physics/CollisionListener.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace host
{
class AudioClip;
class AudioSource;
class Collider;
class ParticleEffect;
class GameObject;
class Rigidbody;
class Transform;
struct Time;
} // namespace host

class HoverWheel;
class Motor;
class Wheel;

class VehicleParent : public host::ComponentOf<VehicleParent>, public host::CollisionListener
{
public:
    host::Rigidbody* rb = nullptr;   // found at activation
    host::Transform* tr = nullptr;   // found at activation
    host::Transform* norm = nullptr; // created at activation; destroyed with the vehicle

    float accelInput = 0.0f;  // -1..1
    float brakeInput = 0.0f;  // -1..1
    float steerInput = 0.0f;  // -1..1, negative left
    float ebrakeInput = 0.0f; // 0..1
    bool boostButton = false;
    bool upshiftPressed = false;
    bool downshiftPressed = false;
    float upshiftHold = 0.0f;
    float downshiftHold = 0.0f;
    float pitchInput = 0.0f;
    float yawInput = 0.0f;
    float rollInput = 0.0f;

    bool accelAxisIsBrake = false;
    bool brakeIsReverse = false;
    bool holdEbrakePark = false;
    float burnoutThreshold = 0.9f;
    float burnout = 0.0f;
    float burnoutSpin = 5.0f;
    float burnoutSmoothness = 0.5f;

    host::Handle<Motor> engine;
    bool stopUpshift = false;
    bool stopDownShift = false;

    host::Vector3 localVelocity;   // (m/s) vehicle space, relative to the ground under the wheels
    host::Vector3 localAngularVel; // (rad/s) vehicle space
    host::Vector3 forwardDir, rightDir, upDir;
    float forwardDot = 0.0f, rightDot = 0.0f, upDot = 0.0f;
    float velMag = 0.0f, sqrVelMag = 0.0f; // (m/s), (m^2/s^2)
    bool reversing = false;
    bool hover = false;
    bool crashing = false;
    int groundedWheels = 0;
    int heldWheels = 0; // grounded wheels whose hand brake locked them in the last step (parking hold)
    host::Vector3 wheelNormalAverage = host::Vector3::Up();
    host::Vector3 wheelContactsVelocity;
    host::Handle<VehicleParent> inputInherit;

private:
    // Read every fixed step with the fields above (which lead the object for that), so kept beside them.
    const host::Time* m_time = nullptr; // the world's clock, found at activation
    std::vector<Wheel*> m_wheels;       // resolved from wheels at start; the tree owns them

public:
    std::vector<host::Handle<Wheel>> wheels;
    std::vector<host::Handle<HoverWheel>> hoverWheels; // the hover units of a hover vehicle

    bool suspensionCenterOfMass = false;
    host::Vector3 centerOfMassOffset; // (m) body space

    host::Handle<host::GameObject> towVehicle; // template
    host::Handle<host::GameObject> newTow;

    bool canCrash = true;
    host::Handle<host::AudioSource> crashSnd;
    std::vector<std::shared_ptr<host::AudioClip>> crashClips;
    bool playCrashSounds = true;
    host::Handle<host::ParticleEffect> sparks; // crash sparks (world space once detached)
    bool playCrashSparks = true;

    float cameraDistanceChange = 0.0f; // (m)
    float cameraHeightChange = 0.0f;   // (m)

    // --- setters (clamping)
    void SetAccel(float f);
    void SetBrake(float f);
    void SetSteer(float f);
    void SetEbrake(float f);
    void SetBoost(bool b) { boostButton = b; }
    void SetPitch(float f);
    void SetYaw(float f);
    void SetRoll(float f);
    void PressUpshift();
    void PressDownshift();
    void SetUpshift(float f) { upshiftHold = f; }
    void SetDownshift(float f) { downshiftHold = f; }

    void SetCenterOfMass();
    void GetGroundedWheels();
    void InheritInput();
    void InheritInputOneShot();

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void OnCollisionEnter(const host::Collision& collision) override;
    void OnCollisionStay(const host::Collision& collision) override;

private:
    void CreateTow();
    void UpdateNormFrame();
    void UpdateBurnout();
    void UpdateReversing();
    bool ContactSkipped(const host::ContactPoint& contact) const;
    bool IsPartOfTow(const host::Collider* other) const;
    void PlayCrash(const host::ContactPoint& contact, host::Vector3 relativeVelocity);

    std::int64_t m_upshiftFrame = -1, m_downshiftFrame = -1; // frame of the last press
    std::vector<HoverWheel*> m_hoverWheels; // resolved from hoverWheels the same way
};
