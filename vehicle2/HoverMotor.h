#pragma once
// HoverMotor: the engine of a hover vehicle of the second family. After the base engine step it
// shapes the throttle and hands each hover unit its target speed and push (by forward speed through
// forceCurve, whose last key's time is the top speed; raised while boosting; scaled by health), and
// lets the units float while the ignition is on and the engine is not dead. Each frame it sets the
// engine sound's pitch from the throttle and steering. Main thread only; no allocation.

#include "vehicle2/DerivedComponent.h"
#include "vehicle2/Motor.h"

#include "host/core/Handle.h"

#include <vector>

class HoverWheel;

class HoverMotor : public DerivedComponent<HoverMotor, Motor>
{
public:
    host::AnimationCurve forceCurve = host::AnimationCurve::EaseInOut(0.0f, 1.0f, 50.0f, 0.0f);
    std::vector<host::Handle<HoverWheel>> wheels;

    void Awake() override;
    void FixedUpdate() override;
    void Update() override;

    // Top speed (m/s): the time of forceCurve's last key (0 without keys).
    float TopSpeed() const;

private:
    std::vector<HoverWheel*> m_units; // resolved at activation
};
