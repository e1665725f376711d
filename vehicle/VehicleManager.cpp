// VehicleManager: selecting, enabling and parking the cars of a development scene.
#include "vehicle/VehicleManager.h"

#include "vehicle/VehicleDamage.h"

#include "host/core/GameObject.h"
#include "host/ui/Input.h"
#include "host/ui/InputRig.h"
#include "vehicle/VehicleCameraController.h"
#include "vehicle/VehicleController.h"
#include "vehicle/VehicleStandardInput.h"
#include "vehicle/VehicleTelemetry.h"

namespace Kestrel
{

namespace
{
// The input and the telemetry are handed over alike: the car's own component, or the manager's
// common one aimed at the car.
template <class T>
void Hand(T* own, T* common, VehicleController& vehicle, bool enabled, bool overrideOwn)
{
    // The common component stays enabled even when a car is parked; only its target is emptied.
    // Parking one car therefore has to come before enabling the next, or it would clear the new
    // target.
    auto aimCommon = [&]
    {
        common->SetEnabled(true);
        common->target = enabled ? host::Handle<VehicleController>(&vehicle) : host::Handle<VehicleController>();
    };
    // With both present, overrideOwn picks one and switches the other off, so they never drive the
    // same car together. With only one present the flag has no influence, and with neither nothing
    // happens.
    if (own != nullptr && common != nullptr)
    {
        if (overrideOwn)
        {
            own->SetEnabled(false);
            aimCommon();
        }
        else
        {
            own->SetEnabled(enabled);
            common->SetEnabled(false);
        }
    }
    else if (own != nullptr)
    {
        own->SetEnabled(enabled);
    }
    else if (common != nullptr)
    {
        aimCommon();
    }
}
} // namespace

void VehicleManager::Start()
{
    // Both lookups come before the first DisableVehicle, which passes these handles on to Hand.
    m_commonInput = host::Handle<VehicleStandardInput>(GetGameObject().GetComponent<VehicleStandardInput>());
    m_commonTelemetry = host::Handle<VehicleTelemetry>(GetGameObject().GetComponent<VehicleTelemetry>());
    // Every car is parked first, because SelectVehicle parks only the current one and there is
    // none yet. A defaultVehicle beyond the list leaves them all parked.
    for (const host::Handle<VehicleController>& v : vehicles)
        if (VehicleController* vehicle = v.Get())
            DisableVehicle(*vehicle);
    SelectVehicle(defaultVehicle);
}

void VehicleManager::Update()
{
    const host::InputRig* input = host::Input();
    if (input == nullptr)
        return;
    if (input->GetKeyDown(previousVehicleKey))
        SelectPreviousVehicle();
    if (input->GetKeyDown(nextVehicleKey) || input->GetKeyDown(alternateNextVehicleKey))
        SelectNextVehicle();
}

void VehicleManager::SelectPreviousVehicle()
{
    if (vehicles.empty())
        return;
    // Wraps to the last car: with three cars, 0 leads to 2. With nothing selected, -1 also leads
    // to 2.
    const int index = m_currentVehicleIdx - 1;
    SelectVehicle(index < 0 ? static_cast<int>(vehicles.size()) - 1 : index);
}

void VehicleManager::SelectNextVehicle()
{
    // Wraps to the first car, and from -1 it starts at 0. An empty list gives -1, which selects
    // nothing.
    int index = m_currentVehicleIdx + 1;
    if (index >= static_cast<int>(vehicles.size()))
        index = vehicles.empty() ? -1 : 0;
    SelectVehicle(index);
}

// An index beyond the list is ignored and keeps the current car; a negative one parks it and
// leaves no car selected. The old car is parked before the new one is enabled.
void VehicleManager::SelectVehicle(int index)
{
    if (index >= static_cast<int>(vehicles.size()))
        return;
    if (VehicleController* current = m_currentVehicle.Get())
        DisableVehicle(*current);
    m_currentVehicle = nullptr;
    if (index >= 0)
    {
        m_currentVehicle = vehicles[static_cast<std::size_t>(index)];
        if (VehicleController* vehicle = m_currentVehicle.Get())
            EnableVehicle(*vehicle);
    }
    // Stored even if the handle no longer resolves, so the next key press steps on past that
    // entry.
    m_currentVehicleIdx = index;
}

// Leaves the throttle and brake inputs alone, so the values set while parking hold until something
// else writes them.
void VehicleManager::EnableVehicle(VehicleController& vehicle)
{
    SetupVehicleComponents(vehicle, true);
    if (VehicleCameraController* camera = cameraController.Get())
        camera->target = vehicle.GetGameObject().GetHandle();
}

void VehicleManager::DisableVehicle(VehicleController& vehicle)
{
    // The input is taken away before the parking values are written.
    SetupVehicleComponents(vehicle, false);
    vehicle.throttleInput = 0.0f;
    vehicle.brakeInput = 1.0f; // the parked car holds its brakes
}

void VehicleManager::SetupVehicleComponents(VehicleController& vehicle, bool enabled)
{
    host::GameObject& car = vehicle.GetGameObject();
    Hand(car.GetComponent<VehicleStandardInput>(), m_commonInput.Get(), vehicle, enabled, overrideVehicleComponents);
    Hand(car.GetComponent<VehicleTelemetry>(), m_commonTelemetry.Get(), vehicle, enabled, overrideVehicleComponents);
    // Only the selected car answers the repair key.
    if (VehicleDamage* damage = car.GetComponent<VehicleDamage>())
        damage->enableRepairKey = enabled;
}

} // namespace Kestrel
