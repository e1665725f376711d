// SuspensionLinkage: hubs, arms, struts and solid axles of a built vehicle.
#include "vehicle2/SuspensionLinkage.h"

#include "vehicle2/GlobalControl.h"
#include "vehicle2/Suspension.h"
#include "vehicle2/SuspensionPart.h"
#include "vehicle2/VehicleFile.h"
#include "vehicle2/Wheel.h"

#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/World.h"

using host::GameObject;
using host::Vector3;

namespace
{
GameObject& Part(host::World& world, GameObject& parent, const char* name, Vector3 local)
{
    GameObject& o = world.CreateObject(name, &parent);
    o.SetLayer(GlobalControl::kVehicleLayer);
    o.GetTransform().SetLocalPosition(local);
    return o;
}

// A link from its own place to a point on the hub: scaled so 1 m of its z spans the start distance.
void Link(host::World& world, GameObject& mount, Suspension& s, GameObject& hub, const char* name,
          Vector3 local, Vector3 onHub)
{
    GameObject& o = Part(world, mount, name, local);
    const float length = Vector3::Distance(local, hub.GetTransform().LocalPosition() + onHub);
    o.GetTransform().SetLocalScale({1.0f, 1.0f, host::Mathf::Max(length, 0.01f)});
    SuspensionPart& p = o.AddComponent<SuspensionPart>();
    p.suspension = host::Handle<Suspension>(&s);
    // Tied to the hub's knuckle rather than the hub, so a bending hit can knock its end off it.
    p.connectObj = hub.FindChild("Knuckle")->GetHandle();
    p.connectPoint = onHub;
    p.rotate = true;
    p.stretch = true;
}

Suspension* MountOf(GameObject& wheels, const VehicleWheelData& d)
{
    GameObject* mount = wheels.FindChild(d.name);
    return mount != nullptr ? mount->GetComponent<Suspension>() : nullptr;
}
} // namespace

void FitSuspensionParts(host::World& world, GameObject& root, const VehicleFile& file)
{
    GameObject* wheels = root.FindChild("Wheels");
    if (wheels == nullptr)
        return;
    for (const VehicleWheelData& d : file.wheels)
    {
        Suspension* s = MountOf(*wheels, d);
        if (s == nullptr || d.linkage == WheelLinkage::none)
            continue;
        GameObject& mount = s->GetGameObject();
        // The hub starts where the wheel hangs at half travel; from the first frame on it sits on the rim.
        GameObject& hub = Part(world, mount, "Hub", {0.0f, -0.5f * d.suspensionDistance, 0.0f});
        SuspensionPart& h = hub.AddComponent<SuspensionPart>();
        h.suspension = host::Handle<Suspension>(s);
        h.isHub = true;
        Part(world, hub, "Knuckle", Vector3::Zero());
        if (d.linkage != WheelLinkage::arms)
            continue;
        // Mount space: z runs out along the axle, so the body side is -z.
        const float inboard = d.rimWidth * 0.5f + 0.35f;
        Link(world, mount, *s, hub, "Arm", {0.0f, -0.6f * d.suspensionDistance, -inboard},
             {0.0f, -0.3f * d.rimRadius, 0.0f});
        Link(world, mount, *s, hub, "Strut", {0.0f, 0.1f, -0.5f * inboard}, {0.0f, 0.4f * d.rimRadius, 0.0f});
    }
    // Solid axles: each right-side "solidAxle" wheel pairs with the left one at the same z.
    for (const VehicleWheelData& right : file.wheels)
    {
        if (right.linkage != WheelLinkage::solidAxle || right.left)
            continue;
        for (const VehicleWheelData& left : file.wheels)
        {
            if (left.linkage != WheelLinkage::solidAxle || !left.left ||
                host::Mathf::Abs(left.position.z - right.position.z) > 0.01f)
                continue;
            Suspension* a = MountOf(*wheels, right);
            Suspension* b = MountOf(*wheels, left);
            if (a == nullptr || b == nullptr)
                break;
            // The wheels lean with the beam.
            a->solidAxleCamber = b->solidAxleCamber = true;
            a->oppositeWheel = host::Handle<Suspension>(b);
            b->oppositeWheel = host::Handle<Suspension>(a);
            const Vector3 mid = (right.position + left.position) * 0.5f;
            GameObject& axle =
                Part(world, *wheels, ("Axle " + right.name).c_str(),
                     {mid.x, mid.y - 0.5f * right.suspensionDistance, mid.z + kSolidAxleArmLength});
            SuspensionPart& p = axle.AddComponent<SuspensionPart>();
            p.solidAxle = true;
            p.wheel1 = a->wheel;
            p.wheel2 = b->wheel;
            Part(world, axle, "Beam", {0.0f, 0.0f, kSolidAxleArmLength});
            break;
        }
    }
}
