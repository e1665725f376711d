#pragma once
// GearboxTransmission: a stepped gearbox of the second family. Gears run from reverse (negative
// ratios) through neutral (0) to the forward gears, in the list's order. A shift cuts the drive for
// shiftDelay steps; automatic mode shifts by the engine-side rpm against each gear's rpm range and
// handles reverse under brake-to-reverse; skid steer drives both sides in first gear. In neutral the
// engine-side rpm reads 0 (no division by the ratio 0). Main thread only; allocation-free in the
// fixed step. Units: rpm; shiftDelay and shiftTime in steps at time scale 1.

#include "vehicle2/DerivedComponent.h"
#include "vehicle2/Transmission.h"

#include <vector>

struct Gear
{
    float ratio = 0.0f; // negative reverse, 0 neutral
    float minRPM = 0.0f;
    float maxRPM = 0.0f;
};

class GearboxTransmission : public DerivedComponent<GearboxTransmission, Transmission>
{
public:
    std::vector<Gear> gears;
    int startGear = 0;
    int currentGear = 0;
    int firstGear = 0;
    float curGearRatio = 0.0f;
    bool skipNeutral = false;
    bool autoCalculateRpmRanges = true;
    float shiftDelay = 0.0f;
    float shiftTime = 0.0f;
    Gear upperGear, lowerGear;
    float upshiftDifference = 0.0f, downshiftDifference = 0.0f;
    float shiftThreshold = 0.0f;

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

    void GetFirstGear();
    void Shift(int dir);
    void ShiftToGear(int gear);
    void CalculateRpmRanges();

private:
    int ClampGear(int g) const;
    int Neighbour(int dir) const;
    void AutoShift(float engineRpm);
    bool m_warnedNoGears = false;
};
