#pragma once
// SmoothMouseLook: a first-person look: turns its object by the look axes of InputControl::instance
// times `sensitivity` degrees per frame, eased by `smoothing` (0 none, towards 1 heavier), with the
// pitch held between minimumY and maximumY degrees (looking up is negative). Each time it becomes
// active it starts from its object's current direction with the easing at rest. Does nothing while
// no InputControl is active. Main thread only.

#include "host/core/Component.h"

class SmoothMouseLook : public host::ComponentOf<SmoothMouseLook>
{
public:
    float sensitivity = 4.0f;
    float smoothing = 0.35f;
    float minimumY = -85.0f; // (degrees)
    float maximumY = 85.0f;

    float Yaw() const { return m_yaw; }     // (degrees)
    float Pitch() const { return m_pitch; } // (degrees)

    void OnEnable() override;
    void Update() override;

private:
    float m_yaw = 0.0f;
    float m_pitch = 0.0f;
    float m_smoothX = 0.0f;
    float m_smoothY = 0.0f;
};
