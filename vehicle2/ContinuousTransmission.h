#pragma once
// ContinuousTransmission: a stepless transmission of the second family. Automatic mode follows the
// engine's feedback rpm with its ratio; manual mode moves the ratio with the shift-hold axes; it
// reverses when allowed and asked to while slow. A ratio of 0 hands out no rpm (with one warning)
// instead of dividing by it. Main thread only; allocation-free in the fixed step.

#include "vehicle2/DerivedComponent.h"
#include "vehicle2/Transmission.h"

class ContinuousTransmission : public DerivedComponent<ContinuousTransmission, Transmission>
{
public:
    float targetRatio = 0.0f; // 0..1
    float minRatio = 0.0f, maxRatio = 0.0f;
    float currentRatio = 0.0f;
    bool canReverse = false;
    bool reversing = false;
    float manualShiftRate = 0.5f; // (1/s)

    void FixedUpdate() override;

private:
    bool m_warnedZeroRatio = false, m_warnedZeroMax = false;
};
