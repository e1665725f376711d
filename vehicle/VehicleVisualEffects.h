#pragma once
// VehicleVisualEffects: the steering wheel in the cabin turns with the front wheels (half of
// `degreesOfRotation` each way at full lock) and the brake lights swap to their lit material while
// the brake is pressed (above 0.1). On the car's root next to its VehicleController; the steering
// wheel and the lights' renderer are optional. Main thread only.

#include "host/core/Component.h"
#include "host/core/Handle.h"

#include <memory>

namespace host
{
class GameObject;
class Material;
class MeshRenderer;
} // namespace host

namespace Kestrel
{

class VehicleController;

class VehicleVisualEffects : public host::ComponentOf<VehicleVisualEffects>
{
public:
    host::Handle<host::GameObject> steeringWheel;
    float degreesOfRotation = 420.0f; // lock to lock
    host::Handle<host::MeshRenderer> brakesRenderer;
    int brakesMaterialIndex = 0;
    std::shared_ptr<host::Material> brakesOnMaterial;
    std::shared_ptr<host::Material> brakesOffMaterial;

    void OnEnable() override;
    void Update() override;

private:
    host::Handle<VehicleController> m_vehicle;
    bool m_prevBrakes = false;
};

} // namespace Kestrel
