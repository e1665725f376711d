#pragma once
// VehicleMenu: the driving HUD of the second family's scenes and its spawn button: speed in MPH, the
// gear or continuous ratio, the rpm and boost meters, the stunt text (which lingers 2 s after the
// last stunt) and the score in stunt mode; boosting widens the camera's field of view. SpawnVehicle
// creates a vehicle from the templates and points the chase camera at it. Main thread only.

#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/math/Vector3.h"

#include <vector>

namespace host
{
class GameObject;
class Slider;
class Text;
class Toggle;
} // namespace host

class CameraControl;
class ContinuousTransmission;
class GearboxTransmission;
class Motor;
class StuntDetect;
class Transmission;
class VehicleParent;

class VehicleMenu : public host::ComponentOf<VehicleMenu>
{
public:
    host::Handle<CameraControl> cam;
    host::Handle<host::GameObject> spawnPoint;
    host::Vector3 spawnRot = host::Vector3::Forward();    // the direction a new vehicle faces
    std::vector<host::Handle<host::GameObject>> vehicles; // templates
    float chaseCarSpawnTime = 0.0f;
    host::Handle<host::GameObject> newVehicle;
    bool autoShift = true, assist = true, stuntMode = true;
    host::Handle<host::Toggle> stuntToggle, camToggle;
    host::Handle<host::Text> speedText, gearText, stuntText, scoreText;
    host::Handle<host::Slider> rpmMeter, boostMeter;
    VehicleParent* vp = nullptr;
    Motor* engine = nullptr;
    Transmission* trans = nullptr;
    GearboxTransmission* gearbox = nullptr;
    ContinuousTransmission* varTrans = nullptr;
    StuntDetect* stunter = nullptr;
    float stuntEndTime = -1.0f; // (s)

    // Adopts a vehicle that is already in the scene (the test course's spawned one) as the HUD's own.
    void Follow(host::GameObject& vehicle);
    void SpawnVehicle(int vehicle);
    void FlipCar();

    void Update() override;

private:
    bool m_warnedPitchRange = false;
};
