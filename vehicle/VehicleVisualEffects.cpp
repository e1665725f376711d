// VehicleVisualEffects: steering wheel and brake lights.
#include "vehicle/VehicleVisualEffects.h"

#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/render/MeshRenderer.h"
#include "vehicle/VehicleController.h"

namespace Kestrel
{

// Turns the cabin steering wheel from the controller's steer angle and swaps one material slot on
// the brake-light renderer. OnEnable looks the controller up on the same object, and Update does
// nothing while that handle is empty. The wheel is set every frame, the lights only when the
// braking state changes.
void VehicleVisualEffects::OnEnable()
{
    m_vehicle = host::Handle<VehicleController>(GetGameObject().GetComponent<VehicleController>());
}

void VehicleVisualEffects::Update()
{
    const VehicleController* vehicle = m_vehicle.Get();
    if (vehicle == nullptr)
        return;
    if (host::GameObject* wheel = steeringWheel.Get())
    {
        const float maxSteer = vehicle->maxSteerAngle;
        // With 420 degrees and half of maxSteerAngle the wheel turns -105 degrees; a limit of 0
        // centres it instead of dividing by zero.
        const float turn = maxSteer > 0.0f ? -0.5f * degreesOfRotation * vehicle->steerAngle() / maxSteer : 0.0f;
        host::Vector3 angles = wheel->GetTransform().LocalEulerAngles();
        angles.z = turn;
        wheel->GetTransform().SetLocalEulerAngles(angles);
    }
    const bool braking = vehicle->brakeInput > 0.1f;
    if (braking == m_prevBrakes)
        return;
    host::MeshRenderer* lights = brakesRenderer.Get();
    if (lights != nullptr && brakesMaterialIndex >= 0 &&
        brakesMaterialIndex < static_cast<int>(lights->materials.size()))
        lights->materials[static_cast<std::size_t>(brakesMaterialIndex)] =
            braking ? brakesOnMaterial : brakesOffMaterial;
    m_prevBrakes = braking;
}

} // namespace Kestrel
