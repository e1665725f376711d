// VehicleLabLook: wheel, rim and linkage models, and the boost clips.
#include "scenes/VehicleLabLook.h"

#include "scenes/MeshObjects.h"
#include "scenes/PrimitiveMeshes.h"
#include "scenes/SceneMaterials.h"

#include "content/BoostSounds.h"

#include "vehicle2/SuspensionLinkage.h"
#include "vehicle2/VehicleFile.h"
#include "vehicle2/Wheel.h"

#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/render/MeshRenderer.h"

#include <cmath>

namespace scenes
{
namespace
{
using host::Vector3;

// A cylinder model along the wheel's axle (z) of radius and width (m).
host::GameObject& Disc(host::GameObject& parent, Vector3 center, float radius, float width,
                       const std::shared_ptr<host::Material>& m)
{
    // The unit cylinder has diameter 1 and lies along its own x, so x takes the width and y and z
    // take twice the radius: radius 0.3 and width 0.2 scale by 0.2, 0.6, 0.6. The quarter turn
    // about y then brings its axis onto the wheel's z.
    host::GameObject& o =
        AddMeshChild(parent, UnitCylinderX(), center, {width, 2.0f * radius, 2.0f * radius}, m);
    o.GetTransform().SetLocalRotation(host::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    return o;
}

void DressLinkage(host::GameObject& mount, const VehicleWheelData& w)
{
    const auto metal = SharedMaterial("Linkage", {0.25f, 0.26f, 0.28f, 1.0f});
    const auto spring = SharedMaterial("Spring", {0.85f, 0.7f, 0.1f, 1.0f});
    // The centre lies half the disc's own width beyond the rim's edge, so the two meet without
    // overlap: a rim 0.2 wide puts it at -0.14, spanning -0.18 to -0.10.
    if (host::GameObject* hub = mount.FindChild("Hub"))
        Disc(*hub, {0.0f, 0.0f, -0.5f * w.rimWidth - 0.04f}, 0.09f, 0.08f, metal);
    // Arm and strut are scaled so 1 m of their z reaches the hub: unit-long models from z 0 to 1.
    if (host::GameObject* arm = mount.FindChild("Arm"))
        AddBoxMesh(*arm, {0.0f, 0.0f, 0.5f}, {0.06f, 0.05f, 1.0f}, metal);
    if (host::GameObject* strut = mount.FindChild("Strut"))
        AddBoxMesh(*strut, {0.0f, 0.0f, 0.5f}, {0.1f, 0.1f, 1.0f}, spring);
}
} // namespace

// Follows the names from "Wheels" down to "Tire" for each wheel in the file. The lookups pass a
// null along, so one test at the end covers the whole chain, and a wheel with a link missing is
// skipped together with its linkage.
void DressWheelsAndLinkage(host::GameObject& root, const VehicleFile& file, bool ownMaterials)
{
    host::GameObject* wheels = root.FindChild("Wheels");
    if (wheels == nullptr)
        return;
    const auto tire = SharedMaterial("Tire", {0.08f, 0.08f, 0.08f, 1.0f});
    const auto rim = SharedMaterial("Rim", {0.7f, 0.7f, 0.72f, 1.0f});
    for (const VehicleWheelData& w : file.wheels)
    {
        host::GameObject* mount = wheels->FindChild(w.name);
        host::GameObject* wheelObject = mount != nullptr ? mount->FindChild(w.name + " Wheel") : nullptr;
        host::GameObject* rimObject = wheelObject != nullptr ? wheelObject->FindChild("Rim") : nullptr;
        host::GameObject* tireObject = rimObject != nullptr ? rimObject->FindChild("Tire") : nullptr;
        if (tireObject == nullptr)
            continue;
        host::GameObject& tireModel = Disc(*tireObject, Vector3::Zero(), w.tireRadius, w.tireWidth, tire);
        // The rim's faces stand a centimetre out of the tire's sides, so it shows; bare, it is all there is.
        host::GameObject& rimModel =
            Disc(*rimObject, Vector3::Zero(), w.rimRadius * 0.95f, w.tireWidth + 0.02f, rim);
        // Only with ownMaterials does the Wheel component receive the two renderers; otherwise the
        // models just keep the shared tire and rim materials.
        if (Wheel* wheel = ownMaterials ? wheelObject->GetComponent<Wheel>() : nullptr)
            wheel->UseLookMaterials(rimModel.GetComponent<host::MeshRenderer>(),
                                    tireModel.GetComponent<host::MeshRenderer>());
        DressLinkage(*mount, w);
        // Taken only from the wheel not marked left, so a left and right pair does not get its
        // axle dressed twice.
        if (host::GameObject* axle = w.linkage == WheelLinkage::solidAxle && !w.left
                                         ? wheels->FindChild("Axle " + w.name)
                                         : nullptr)
        {
            const auto metal = SharedMaterial("Linkage", {0.25f, 0.26f, 0.28f, 1.0f});
            AddBoxMesh(*axle, {0.0f, 0.0f, 0.5f * kSolidAxleArmLength}, {0.08f, 0.08f, kSolidAxleArmLength},
                       metal);
            // Spans the gap between the tires' inner sides, taking the other wheel as mirrored in
            // x: wheels at 0.8 with tires 0.2 wide leave 1.4.
            if (host::GameObject* beam = axle->FindChild("Beam"))
                AddBoxMesh(*beam, Vector3::Zero(),
                           {2.0f * std::fabs(w.position.x) - w.tireWidth, 0.12f, 0.12f}, metal);
        }
    }
}

// Regroups the clips that content::Boost gives for this world into the form the vehicle controls
// take.
BoostSoundSet LabBoostSounds(const host::World& world)
{
    const content::BoostSounds& clips = content::Boost(world);
    return BoostSoundSet{clips.loop, clips.start, clips.end};
}

} // namespace scenes
