#pragma once
// EngineSoundLink and EngineSoundLinkMobile: drive the engine-sound synthesiser on their own object
// from a vehicle of the second family each frame: road speed, shifting, the engine rpm the sound should
// show (rising with the engine's pitch while on the throttle, falling back towards idle without it),
// the gas pedal and reversing. They replace the engine's own audio source, which they remove. The
// desktop link can keep the pedal down through shifts (releaseGasPedalAtShifting False) and holds it
// while reversing under brake-to-reverse; the mobile link sets the pedal from throttle and shifting
// alone. A pitch range of 0 reads as the bottom of the range (one warning). Main thread only.

#include "vehicle2/DerivedComponent.h"

#include "host/core/Component.h"

namespace host
{
class GameObject;
struct Time;
}

class DriveForce;
class EngineSoundSynth;
class GasMotor;
class Motor;
class VehicleParent;

class EngineSoundLinkMobile : public host::ComponentOf<EngineSoundLinkMobile>
{
public:
    EngineSoundSynth* sound = nullptr;
    VehicleParent* vp = nullptr;
    GasMotor* gm = nullptr;
    DriveForce* targetDrive = nullptr;
    Motor* engine = nullptr;
    host::GameObject* engineObject = nullptr;
    float pitch = 0.0f, pitchFactor = 1.0f, targetPitch = 0.0f;
    host::GameObject* car = nullptr;
    float rpmSensity = 20.0f;

    void Awake() override;
    void Update() override;

protected:
    virtual void SetPedal();
    const host::Time* m_time = nullptr; // the world's clock, found at activation
    bool m_warnedPitchRange = false;
};

class EngineSoundLink : public DerivedComponent<EngineSoundLink, EngineSoundLinkMobile>
{
public:
    enum class ReleaseGasPedalAtShifting
    {
        True = 0,
        False = 1,
    };
    ReleaseGasPedalAtShifting releaseGasPedalAtShifting = ReleaseGasPedalAtShifting::True;

    void ShiftType()
    {
        releaseGasPedalAtShifting = releaseGasPedalAtShifting == ReleaseGasPedalAtShifting::True
                                        ? ReleaseGasPedalAtShifting::False
                                        : ReleaseGasPedalAtShifting::True;
    }

protected:
    void SetPedal() override;
};
