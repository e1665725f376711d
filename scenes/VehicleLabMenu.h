#pragma once
// VehicleLabMenu: the demo menu of the vehicle lab: spawn the next vehicle of the family (it replaces
// the one driven: spawning never piles vehicles up), flip back, reset, pause, switch drive presets,
// lights and night, chase vehicles (at most kMaxChasers; a new one replaces the oldest), a crowd of AI
// vehicles lapping rings of markers round the lab's ring, and stunt mode (score and boost meter through VehicleMenu). The
// buttons of the lab's canvas call these. Main thread only.

#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/math/Vector3.h"
#include "host/render/RenderSettings.h"

#include <deque>
#include <string>
#include <vector>

namespace host
{
class GameObject;
class Light;
class Text;
} // namespace host

class VehicleMenu;
class VehicleWaypoint;

namespace scenes
{

class VehicleLabMenu : public host::ComponentOf<VehicleLabMenu>
{
public:
    static constexpr int kMaxChasers = 4;
    static constexpr int kVehicleKinds = 4; // car, truck with trailer, buggy, hovercraft

    host::Handle<VehicleMenu> hud;
    host::Handle<host::Light> sun;
    host::Handle<host::Text> presetText, statusText;
    host::Handle<host::GameObject> player;
    std::vector<host::Handle<host::GameObject>> waypoints; // the AI ring, in order
    host::Vector3 start;
    // Bend energy that tears a wheel off the driven vehicle: a wall hit of about 70 km/h near a
    // wheel does (the vehicle files keep their own, sturdier values for the course and the chasers).
    static constexpr float kLabWheelDetachForce = 0.08f;
    int kind = 0;
    bool night = false, lightsOn = false, paused = false;

    void SpawnPlayer(int vehicleKind);
    void SpawnNext() { SpawnPlayer((kind + 1) % kVehicleKinds); }
    void FlipBack();
    void ResetVehicle();
    void TogglePause();
    void NextPreset();
    void ToggleLights();
    void ToggleNight();
    void SpawnChaser();
    void SpawnCrowd(int count);
    int ChaserCount() const;
    int CrowdCount() const { return static_cast<int>(m_crowd.size()); }

    void Update() override;
    void OnDestroy() override; // a lab left at night leaves the next scene its daylight

private:
    host::RenderSettings m_day; // the sky and ambient light before night fell
    std::deque<host::Handle<host::GameObject>> m_chasers;
    std::vector<host::Handle<host::GameObject>> m_crowd;
    std::vector<host::Handle<host::GameObject>> m_laneMarkers; // the crowd's own rings
    int m_shown[6] = {-1, -1, -1, -1, -2, -1}; // what the labels show now
};

// The file name (in assets/vehicles2) of a lab vehicle kind.
const char* LabVehicleFile(int kind);

} // namespace scenes
