// HoverBuilder: hover units, the hover engine and the hover steering from a vehicle file.
#include "vehicle2/HoverBuilder.h"

#include "vehicle2/EngineSoundLink.h"
#include "vehicle2/EngineSoundSynth.h"
#include "vehicle2/GlobalControl.h"
#include "vehicle2/HoverMotor.h"
#include "vehicle2/HoverSteer.h"
#include "vehicle2/HoverWheel.h"
#include "vehicle2/VehicleFile.h"
#include "vehicle2/VehicleParent.h"

#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/World.h"

using host::GameObject;

namespace
{
// Builds the hover drive under a vehicle's root from the vehicle file: engine, sound, steering and
// one child object per unit. Settings are copied from the file into the components, and each
// unit's handle goes to the vehicle parent and the engine, and to the steering when the unit is
// steered. HoverMotor and HoverSteer turn these handles into plain pointers in their Awake, so the
// lists have to be filled before those components wake.
GameObject& Child(host::World& world, GameObject& parent, const std::string& name)
{
    GameObject& o = world.CreateObject(name, &parent);
    o.SetLayer(GlobalControl::kVehicleLayer);
    return o;
}
} // namespace

void BuildHoverDrive(host::World& world, GameObject& root, const VehicleFile& v, VehicleParent& vp)
{
    vp.hover = true;
    GameObject& engineObject = Child(world, root, "engine");
    HoverMotor& engine = engineObject.AddComponent<HoverMotor>();
    engine.ignition = true;
    engine.forceCurve = v.hoverDrive.forceCurve;
    engine.power = v.hoverDrive.power;
    engine.minPitch = v.engine.minPitch;
    engine.maxPitch = v.engine.maxPitch;
    vp.engine = host::Handle<Motor>(&engine);

    GameObject& sound = Child(world, root, "sound");
    sound.AddComponent<EngineSoundSynth>();
    sound.AddComponent<EngineSoundLink>();

    HoverSteer& steer = root.AddComponent<HoverSteer>();
    steer.steerRate = v.hoverDrive.steerRate;
    steer.steerCurve = v.hoverDrive.steerCurve;

    GameObject& units = Child(world, root, "Hover");
    for (const VehicleHoverUnitData& d : v.hoverDrive.units)
    {
        GameObject& o = Child(world, units, d.name);
        // Like a wheel mount: the z axis points out to the unit's side, y up.
        o.GetTransform().SetLocalPositionAndRotation(d.position, host::Quaternion::Euler(0.0f, d.left ? -90.0f : 90.0f, 0.0f));
        HoverWheel& w = o.AddComponent<HoverWheel>();
        w.hoverDistance = d.hoverDistance;
        w.floatForce = d.floatForce;
        w.floatExponent = d.floatExponent;
        w.floatDampening = d.floatDampening;
        w.brakeForce = d.brakeForce;
        w.ebrakeForce = d.ebrakeForce;
        w.steerFactor = d.steerFactor;
        w.sideFriction = d.sideFriction;
        // The model is a child of its own so that tilting it leaves the unit's axes alone; the
        // ground probe and the forces are worked out in those axes.
        w.visualWheel = &Child(world, o, "Pod").GetTransform();
        const host::Handle<HoverWheel> handle(&w);
        vp.hoverWheels.push_back(handle);
        engine.wheels.push_back(handle);
        // A unit left out here keeps a steerRate of 0, so its steerFactor has no effect.
        if (d.steered)
            steer.steeredWheels.push_back(handle);
    }
}
