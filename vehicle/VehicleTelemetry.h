#pragma once
// VehicleTelemetry: a text overlay with what the player car's controller and tires are doing: speed,
// per-wheel spin, suspension, forces and slips (or ground grip and drag), the perceived mass, the
// simulated gear and engine rpm of the car's audio, and the controller's debug text. The toggle key
// shows and hides it; with a shift key held it switches the data shown instead. A development aid:
// it sits in the development scene, never in the game's levels.
//
// The overlay is drawn by two UI objects the scene gives it: `box` (a plate with its "Telemetry"
// title, 545 x 180 reference pixels at (8, 8) from the top-left) and `label` (the text, 400 x 270 at
// (16, 28), size 10, white). Both are optional; the text is kept in telemetryText() either way.
// Does not own the target. Main thread only.
// The text style's font is the UI's own; there is no per-overlay font.

#include "host/core/Component.h"
#include "host/core/Handle.h"

#include <string>

namespace host
{
class GameObject;
class Text;
} // namespace host

namespace Kestrel
{

class VehicleController;
struct WheelData;

class VehicleTelemetry : public host::ComponentOf<VehicleTelemetry>
{
public:
    enum class DataMode
    {
        TireSlipAndForce = 0,
        GroundMaterial = 1,
    };

    host::Handle<VehicleController> target; // when none at activation: the controller on this object
    DataMode dataMode = DataMode::TireSlipAndForce;
    int toggleKey = 121; // Y
    bool show = true;
    // Debug lines of the forces: centre of mass, and per grounded wheel its suspension force, contact,
    // tire force and slip (lengths squashed by CommonTools::Lin2Log). Drawn at the controller's
    // ground-hit point, or with gizmosAtPhysicsPos off at a fresh ray cast down from the wheel.
    bool gizmos = false;
    bool gizmosAtPhysicsPos = false;
    host::Handle<host::GameObject> box;
    host::Handle<host::Text> label;

    const std::string& telemetryText() const { return m_telemetryText; }

    std::string DoTelemetry() const;
    std::string GetWheelTelemetry(const WheelData& wd, float& suspensionForceSum) const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

private:
    void ShowOverlay(bool visible);
    void DrawGizmos() const;

    std::string m_telemetryText;
};

} // namespace Kestrel
