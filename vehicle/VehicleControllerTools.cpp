// VehicleController: the authoring tools (run over car files by the carfile tool, never while
// driving): fit the wheel colliders to the visual wheels, and turn a centre-of-mass marker into the
// parametric centre-of-mass settings.

#include "vehicle/VehicleController.h"

#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/core/Transform.h"
#include "host/core/math/Bounds.h"
#include "host/physics/WheelCollider.h"
#include "host/render/Mesh.h"
#include "host/render/MeshFilter.h"

#include <vector>

namespace Kestrel
{

namespace Mathf = host::Mathf;
using host::Vector3;

namespace
{

// Bounds (in the visual wheel's own frame, scaled) of every mesh under the visual wheel.
bool MergeWheelMeshBounds(const host::GameObject& wheelObject, host::Bounds& merged)
{
    std::vector<host::MeshFilter*> filters;
    wheelObject.GetComponentsInChildren(filters, true);
    bool any = false;
    for (const host::MeshFilter* filter : filters)
    {
        if (filter->mesh == nullptr)
            continue;
        const host::Bounds local = filter->mesh->Bounds();
        // Mesh bounds are unscaled: an extent of 0.17 at scale 2 becomes 0.34. A mirrored wheel
        // has a negative scale, so extents take its absolute value to stay positive, while the
        // centre keeps the sign.
        const Vector3 scale = filter->GetGameObject().GetTransform().LossyScale();
        const host::Bounds scaled{
            Vector3::Scale(local.center, scale),
            Vector3::Scale(local.extents,
                           Vector3(Mathf::Abs(scale.x), Mathf::Abs(scale.y), Mathf::Abs(scale.z)))};
        // The first box is copied, not merged, so that whatever the caller's bounds held cannot
        // enlarge the result.
        if (!any)
            merged = scaled;
        else
            merged.Encapsulate(scaled);
        any = true;
    }
    return any;
}

} // namespace

// Works through the wheels in order and stops at the first one lacking a visual wheel or a mesh;
// wheels handled before it keep their new pose and radius. Entries without a collider are skipped
// silently.
void VehicleController::AdjustWheelShapes()
{
    const std::string& carName = GetGameObject().Name();
    for (const Wheel& wheel : wheels)
    {
        host::WheelCollider* collider = wheel.physicsWheel.Get();
        if (collider == nullptr)
            continue;
        host::GameObject* visual = wheel.wheelTransform.Get();
        if (visual == nullptr)
        {
            host::LogError(carName + ": A Wheel transform is required");
            return;
        }
        const host::Transform& visualTransform = visual->GetTransform();
        // Raising the collider by half the travel puts the modelled wheel position at mid-travel:
        // with 0.2 of travel it sits 0.1 above the visual wheel.
        collider->GetGameObject().GetTransform().SetPositionAndRotation(
            visualTransform.Position() + visualTransform.Up() * (collider->SuspensionDistance() * 0.5f),
            visualTransform.Rotation());

        host::Bounds bounds;
        if (!MergeWheelMeshBounds(*visual, bounds))
        {
            host::LogWarning(
                carName +
                ": Couldn't calculate radius. There are no meshes in the Wheel transform or its children");
            return;
        }
        // The axle runs along x, so a round wheel has equal y and z extents. More than 0.01 apart
        // only warns; the vertical extent still becomes the radius.
        if (Mathf::Abs(bounds.extents.y - bounds.extents.z) > 0.01f)
            host::LogWarning(carName +
                             ": The Wheel mesh might not be a correct wheel. The calculated radius is "
                             "different along forward and vertical axis.");
        collider->SetRadius(bounds.extents.y);
    }
}

// Expresses the marker's position relative to the axles. With the rear at -1.2 and the front at
// 1.3, a marker at z 0.05 gives 0.5; at y 0.5 over a base height of 0.35 the offset is 0.15.
// Without a marker the settings stay as they are.
void VehicleController::FromTransformToParametricCoM()
{
    const host::GameObject* marker = centerOfMassTransform.Get();
    if (marker == nullptr)
        return;
    const VehicleFrame frame = ComputeVehicleFrame();
    const Vector3 p = GetTransform().InverseTransformPoint(marker->GetTransform().Position());
    centerOfMassPosition = Mathf::InverseLerp(frame.rearPosition, frame.frontPosition, p.z);
    centerOfMassHeightOffset = p.y - frame.baseHeight;
    centerOfMassMode = CenterOfMassMode::Parametric;
}

} // namespace Kestrel
