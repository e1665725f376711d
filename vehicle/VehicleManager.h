#pragma once
// VehicleManager: a development switcher between several player cars in one scene. Page Up and Page
// Down (or Tab) select the previous or next car; the selected car gets the input and telemetry
// (its own, or the manager's common ones pointed at it) and the camera rig's target, and the
// others park with their brakes held. Development scene only. Does not own the cars.
// Main thread only.

#include "host/core/Component.h"
#include "host/core/Handle.h"

#include <vector>

namespace Kestrel
{

class VehicleCameraController;
class VehicleController;
class VehicleStandardInput;
class VehicleTelemetry;

class VehicleManager : public host::ComponentOf<VehicleManager>
{
public:
    std::vector<host::Handle<VehicleController>> vehicles;
    int defaultVehicle = 0;
    int previousVehicleKey = 280;     // Page Up
    int nextVehicleKey = 281;         // Page Down
    int alternateNextVehicleKey = 9;  // Tab
    host::Handle<VehicleCameraController> cameraController;
    bool overrideVehicleComponents = true;

    int currentVehicleIdx() const { return m_currentVehicleIdx; }
    VehicleController* currentVehicle() const { return m_currentVehicle.Get(); }

    void SelectVehicle(int index);
    void SelectPreviousVehicle();
    void SelectNextVehicle();
    void EnableVehicle(VehicleController& vehicle);
    void DisableVehicle(VehicleController& vehicle);
    void SetupVehicleComponents(VehicleController& vehicle, bool enabled);

    void Start() override;
    void Update() override;

private:
    int m_currentVehicleIdx = -1;
    host::Handle<VehicleController> m_currentVehicle;
    host::Handle<VehicleStandardInput> m_commonInput;
    host::Handle<VehicleTelemetry> m_commonTelemetry;
};

} // namespace Kestrel
