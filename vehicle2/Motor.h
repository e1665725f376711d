#pragma once
// Motor: the engine base of the second family: health, the boost reserve (filled by stunts, burnt
// while the boost button is held and the vehicle is driven) with its sounds and particles, and the
// engine sound's pitch and volume. GasMotor turns the throttle into drive. The three steps run in
// this order: activation (Awake), fixed step, frame step; a derived engine calls the base first in
// the fixed step and last in the frame step. Main thread only; allocation-free in the fixed step.

#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/physics/AnimationCurve.h"

#include <memory>
#include <vector>

namespace host
{
class AudioClip;
class AudioSource;
class ParticleEffect;
struct Time;
} // namespace host

class VehicleParent;

class Motor : public host::ComponentOf<Motor>
{
public:
    // What the fixed step reads and writes leads the object, so an engine's step touches its first
    // lines and a derived engine's own step fields, which follow the sounds and looks behind these.
    VehicleParent* vp = nullptr;
    bool ignition = false;
    float power = 1.0f;
    host::AnimationCurve inputCurve = host::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    float actualInput = 0.0f;
    bool canBoost = true;
    bool boosting = false;
    bool boostReleased = false;
    bool boostPrev = false;
    float boost = 1.0f;
    float maxBoost = 1.0f;
    float boostBurnRate = 0.01f;
    float health = 1.0f;
    host::Handle<host::AudioSource> boostLoopSnd;
    host::AudioSource* boostSnd = nullptr;

protected:
    const host::Time* m_time = nullptr; // the world's clock, found at activation

public:
    host::AudioSource* snd = nullptr;
    float minPitch = 0.0f, maxPitch = 0.0f;
    float targetPitch = 0.0f;
    float pitchFactor = 1.0f;
    float airPitch = 1.0f;
    host::AnimationCurve boostPowerCurve = host::AnimationCurve::EaseInOut(0.0f, 0.1f, 50.0f, 0.2f);
    std::shared_ptr<host::AudioClip> boostStart, boostEnd;
    std::vector<host::Handle<host::ParticleEffect>> boostParticles;
    float strength = 1.0f;
    float damagePitchWiggle = 0.0f;

    void Awake() override;
    void FixedUpdate() override { MotorFixedStep(); }
    void Update() override { MotorFrameStep(); }

protected:
    void MotorFixedStep();
    void MotorFrameStep();
};
