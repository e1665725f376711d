#pragma once
// Transmission: the base of the second family's transmissions. It takes the engine's drive on its own
// DriveForce (targetDrive), builds the output drive on newDrive and hands it to its active output
// links with (1/n)^driveDividePower of the torque each, reporting their mean rpm back times the ratio.
// A transmission whose outputs are all inactive hands out nothing and reports 0 feedback (with one
// warning). Main thread only; allocation-free in the fixed step. Units: rpm.

#include "host/core/Component.h"
#include "host/core/Handle.h"

#include <vector>

namespace host
{
struct Time;
}

class DriveForce;
class VehicleParent;

class Transmission : public host::ComponentOf<Transmission>
{
public:
    float strength = 1.0f;
    float health = 1.0f;
    VehicleParent* vp = nullptr;
    DriveForce* targetDrive = nullptr;
    DriveForce* newDrive = nullptr;
    bool automatic = false;
    bool skidSteerDrive = false;
    bool legacyTorqueMultiplier = false;
    float driveDividePower = 3.0f;
    float maxRPM = -1.0f; // -1: recomputed from the drive curve
    std::vector<host::Handle<DriveForce>> outputDrives;

    void Awake() override;
    void Start() override;
    void SetOutputDrives(float ratio);
    void ResetMaxRPM() { maxRPM = -1.0f; }

protected:
    const host::Time* m_time = nullptr; // the world's clock, found at activation
    std::vector<DriveForce*> m_outputs;
    bool m_warnedNoOutputs = false;
};
