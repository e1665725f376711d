// VehicleBuilder: the object tree of a vehicle from its file.
#include "vehicle2/VehicleBuilder.h"

#include "vehicle2/BasicInput.h"
#include "vehicle2/ContinuousTransmission.h"
#include "vehicle2/DamageShell.h"
#include "vehicle2/DriveForce.h"
#include "vehicle2/EngineSoundLink.h"
#include "vehicle2/EngineSoundSynth.h"
#include "vehicle2/FlipControl.h"
#include "vehicle2/GasMotor.h"
#include "vehicle2/GearboxTransmission.h"
#include "vehicle2/GlobalControl.h"
#include "vehicle2/HoverBuilder.h"
#include "vehicle2/SteeringControl.h"
#include "vehicle2/TireMarkCreate.h"
#include "vehicle2/TireScreech.h"
#include "vehicle2/StuntDetect.h"
#include "vehicle2/Suspension.h"
#include "vehicle2/SuspensionLinkage.h"
#include "vehicle2/TowHitch.h"
#include "vehicle2/VehicleAssist.h"
#include "vehicle2/VehicleDebug.h"
#include "vehicle2/VehicleEffects.h"
#include "vehicle2/VehicleFile.h"
#include "vehicle2/VehicleLamps.h"
#include "vehicle2/VehicleParent.h"
#include "vehicle2/VehicleSounds.h"
#include "vehicle2/Wheel.h"

#include "host/audio/AudioSource.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/physics/BoxCollider.h"
#include "host/physics/Rigidbody.h"
#include "host/ui/KeyCode.h"

using host::GameObject;
using host::Vector3;

namespace
{
constexpr float kMaxSpin = 20.0f; // (rad/s) flips and barrel rolls need more than the host's default

// Sets the layer on each child itself, because Build sets it on the root alone.
GameObject& Child(host::World& world, GameObject& parent, const std::string& name)
{
    GameObject& o = world.CreateObject(name, &parent);
    o.SetLayer(GlobalControl::kVehicleLayer);
    return o;
}

// Adds one wheel as a mount with the suspension and a wheel object below it, then registers it
// with the vehicle, the steering and the transmission. The last two may be null, as on a vehicle
// without an engine, and are then skipped. Wheels enter vp.wheels in the order of the file.
void AddWheel(host::World& world, GameObject& wheels, const VehicleWheelData& d, VehicleParent& vp,
              SteeringControl* steering, Transmission* transmission)
{
    GameObject& mount = Child(world, wheels, d.name);
    // The mount's z axis runs along the axle, outwards; its y axis is up.
    mount.GetTransform().SetLocalPositionAndRotation(
        d.position, host::Quaternion::Euler(0.0f, d.left ? -90.0f : 90.0f, 0.0f));
    // Mount and wheel each have a DriveForce. This one is the link given to the transmission; the
    // wheel's own is not registered there.
    DriveForce& mountDrive = mount.AddComponent<DriveForce>();
    Suspension& s = mount.AddComponent<Suspension>();
    s.suspensionDistance = d.suspensionDistance;
    s.springForce = d.springForce;
    s.springDampening = d.springDampening;
    s.springExponent = d.springExponent;
    s.brakeForce = d.brakeForce;
    s.ebrakeForce = d.ebrakeForce;
    s.steerRangeMin = d.steerRangeMin;
    s.steerRangeMax = d.steerRangeMax;
    s.casterAngle = d.casterAngle;
    s.sideAngle = d.sideAngle;
    s.toeAngle = d.toeAngle;
    // The two flags also decide below whether the wheel joins the steering and transmission lists,
    // so flag and list agree when the vehicle is built.
    s.driveEnabled = d.driven;
    s.steerEnabled = d.steered;

    GameObject& wheelObject = Child(world, mount, d.name + " Wheel");
    wheelObject.AddComponent<DriveForce>();
    Wheel& w = wheelObject.AddComponent<Wheel>();
    w.tireRadius = d.tireRadius;
    w.rimRadius = d.rimRadius;
    w.tireWidth = d.tireWidth;
    w.rimWidth = d.rimWidth;
    w.forwardFriction = d.forwardFriction;
    w.sidewaysFriction = d.sidewaysFriction;
    w.forwardCurveStretch = d.forwardCurveStretch;
    w.sidewaysCurveStretch = d.sidewaysCurveStretch;
    w.forwardFrictionCurve = d.forwardFrictionCurve;
    w.sidewaysFrictionCurve = d.sidewaysFrictionCurve;
    w.axleFriction = d.axleFriction;
    w.feedbackRpmBias = d.feedbackRpmBias;
    w.canPop = d.canPop;
    w.rimGlow = d.rimGlow;
    w.deformAmount = d.deformAmount;
    const VehicleSounds& sounds = VehicleSounds::Shared();
    host::AudioSource& impact = wheelObject.AddComponent<host::AudioSource>();
    // The source must stay silent at activation; its clips are for tire and rim hits and
    // punctures.
    impact.playOnAwake = false;
    impact.spatialBlend = 1.0f;
    w.impactSnd = &impact;
    w.tireHitClips = sounds.tireHits;
    w.rimHitClip = sounds.rimHit;
    w.tireAirClip = sounds.tireAir;
    w.tirePopClip = sounds.tirePop;
    GameObject& rim = Child(world, wheelObject, "Rim");
    Child(world, rim, "Tire");
    // The suspension and the vehicle refer to the same wheel through handles, so neither list nor
    // link owns it.
    s.wheel = host::Handle<Wheel>(&w);
    vp.wheels.push_back(host::Handle<Wheel>(&w));
    if (steering != nullptr && d.steered)
        steering->steeredWheels.push_back(host::Handle<Suspension>(&s));
    // Each entry counts in the transmission's torque split while it is active. With the power at
    // 3, two driven wheels get (1/2)^3 = 0.125 of the torque each and four get 1/64, so adding a
    // driven wheel changes the share of the others.
    if (transmission != nullptr && d.driven)
        transmission->outputDrives.push_back(host::Handle<DriveForce>(&mountDrive));
}

// Every vehicle carries its driving aids; they start on only when its file asks for them (the demo
// menu switches them on for a spawned vehicle).
void AddAssist(GameObject& root, const VehicleAssistData& d)
{
    // Only the settings in the file's data are copied. The rest keep the defaults of the class,
    // for example a roll check distance of 1 m, steerRollOver off and no extra angular drag after
    // a jump.
    VehicleAssist& a = root.AddComponent<VehicleAssist>();
    a.driftSpinAssist = d.driftSpinAssist;
    a.driftSpinSpeed = d.driftSpinSpeed;
    a.driftPush = d.driftPush;
    a.straightenAssist = d.straightenAssist;
    a.downforce = d.downforce;
    a.autoRollOver = d.autoRollOver;
    a.rollSpeedThreshold = d.rollSpeedThreshold;
    a.rollOverForce = d.rollOverForce;
    a.fallSpeedLimit = d.fallSpeedLimit;
    a.SetEnabled(d.enabled);
}

// Marks beside every wheel (they start once the tire slips past a third of its grip) and the skid sound.
void AddTireMarks(host::World& world, GameObject& root)
{
    // Needs a root that Build has already filled, since the VehicleParent is used without a null
    // test and its wheel list is walked.
    VehicleParent& vp = *root.GetComponent<VehicleParent>();
    // A vehicle without wheels gets neither marks nor a skid sound object.
    if (vp.wheels.empty())
        return;
    for (const host::Handle<Wheel>& h : vp.wheels)
        if (Wheel* w = h.Get())
            w->GetGameObject().AddComponent<TireMarkCreate>().slipThreshold = 0.35f;
    GameObject& skid = Child(world, root, "skid");
    skid.AddComponent<host::AudioSource>().loop = true;
    skid.AddComponent<TireScreech>();
}

// Fills an existing root in dependency order: body and VehicleParent, colliders, engine with
// transmission and steering, hover drive, controls and aids, and last the wheels, which plug into
// the steering and transmission made earlier. Null controls mean a trailer: it gets no keyboard
// input but still gets its suspension parts. The function neither activates the root nor sets its
// pose; that is up to the caller.
GameObject& Build(host::World& world, GameObject& root, const VehicleFile& v, const VehicleControls* controls)
{
    root.SetLayer(GlobalControl::kVehicleLayer);
    host::Rigidbody& body = root.AddComponent<host::Rigidbody>();
    body.SetMass(v.mass);
    body.SetDrag(v.drag);
    // VehicleAssist takes this value as its resting angular drag when it wakes, and puts it back
    // on every grounded step.
    body.SetAngularDrag(v.angularDrag);
    body.SetMaxAngularVelocity(kMaxSpin);
    body.SetInterpolation(host::RigidbodyInterpolation::Interpolate);
    VehicleParent& vp = root.AddComponent<VehicleParent>();
    vp.centerOfMassOffset = v.centerOfMass;
    vp.suspensionCenterOfMass = v.suspensionCenterOfMass;
    vp.accelAxisIsBrake = v.accelAxisIsBrake;
    vp.brakeIsReverse = v.brakeIsReverse;
    vp.holdEbrakePark = v.holdEbrakePark;
    vp.burnoutThreshold = v.burnoutThreshold;
    vp.cameraDistanceChange = v.cameraDistanceChange;
    vp.cameraHeightChange = v.cameraHeightChange;
    host::AudioSource& crash = root.AddComponent<host::AudioSource>();
    crash.playOnAwake = false;
    crash.spatialBlend = 1.0f;
    vp.crashSnd = host::Handle<host::AudioSource>(&crash);
    vp.crashClips = VehicleSounds::Shared().crashes;

    GameObject& bodyParts = Child(world, root, "Body");
    for (const VehicleBodyPart& part : v.parts)
    {
        GameObject& o = Child(world, bodyParts, part.name);
        // Each part has its own object placed at the part's center, so the collider only needs a
        // size.
        o.GetTransform().SetLocalPosition(part.center);
        o.AddComponent<host::BoxCollider>().SetSize(part.size);
    }

    // Both stay null without an engine, and AddWheel then leaves out the matching registration.
    Transmission* transmission = nullptr;
    SteeringControl* steering = nullptr;
    if (v.hasEngine)
    {
        GameObject& engineObject = Child(world, root, "engine");
        engineObject.AddComponent<DriveForce>();
        GasMotor& engine = engineObject.AddComponent<GasMotor>();
        engine.ignition = true;
        engine.torqueCurve = v.engine.torqueCurve;
        engine.power = v.engine.power;
        engine.inertia = v.engine.inertia;
        engine.maxBoost = v.engine.maxBoost;
        engine.boost = v.engine.boost;
        engine.boostBurnRate = v.engine.boostBurnRate;
        engine.minPitch = v.engine.minPitch;
        engine.maxPitch = v.engine.maxPitch;
        vp.engine = host::Handle<Motor>(&engine);

        GameObject& box = Child(world, root, "transmission");
        DriveForce& boxDrive = box.AddComponent<DriveForce>();
        // Completes the drive chain: the engine feeds the transmission's DriveForce, and the
        // transmission feeds the wheel mounts that AddWheel adds later.
        engine.outputDrives.push_back(host::Handle<DriveForce>(&boxDrive));
        if (v.transmission.continuous)
        {
            ContinuousTransmission& t = box.AddComponent<ContinuousTransmission>();
            t.minRatio = v.transmission.minRatio;
            t.maxRatio = v.transmission.maxRatio;
            t.canReverse = true;
            transmission = &t;
        }
        else
        {
            GearboxTransmission& t = box.AddComponent<GearboxTransmission>();
            t.gears = v.transmission.gears;
            t.startGear = v.transmission.startGear;
            t.skipNeutral = v.transmission.skipNeutral;
            t.shiftDelay = v.transmission.shiftDelay;
            t.shiftThreshold = v.transmission.shiftThreshold;
            // Only a gearbox is linked back to the engine; in the continuous branch the engine's
            // transmission handle is left as it was.
            engine.transmission = host::Handle<GearboxTransmission>(&t);
            transmission = &t;
        }
        // These fields belong to the shared base class, so one assignment after the branches
        // serves both kinds of transmission.
        transmission->automatic = v.transmission.automatic;
        transmission->driveDividePower = v.transmission.driveDividePower;

        GameObject& sound = Child(world, root, "sound");
        sound.AddComponent<EngineSoundSynth>();
        sound.AddComponent<EngineSoundLink>();

        // Steering is made together with the engine, so a file without one gets wheels that no
        // SteeringControl turns, even if they are marked as steered.
        steering = &root.AddComponent<SteeringControl>();
        steering->steerRate = v.steerRate;
        steering->steerCurve = v.steerCurve;
    }
    if (v.hover)
        BuildHoverDrive(world, root, v, vp);
    // Asks the handle on VehicleParent instead of hasEngine, and only after the hover step, so an
    // engine registered there counts as well. Without one there is no flip control, stunt
    // detection, debug component or keyboard input.
    if (Motor* engine = vp.engine.Get())
    {
        FlipControl& flip = root.AddComponent<FlipControl>();
        flip.flipPower = v.flipPower;
        flip.rotationCorrection = v.rotationCorrection;
        flip.stopFlip = v.stopFlip;
        StuntDetect& stunts = root.AddComponent<StuntDetect>();
        stunts.engine = host::Handle<Motor>(engine);
        root.AddComponent<VehicleDebug>();
        if (controls != nullptr && controls->keyboardAndPad)
        {
            // One axis for both pedals (up throttle, down brake and reverse), the pad's B and the
            // keyboard's B boost, the right stick's or arrow keys' pitch and roll in the air.
            BasicInput& input = root.AddComponent<BasicInput>();
            input.accelAxis = "Vertical";
            input.brakeAxis = "Vertical";
            input.steerAxis = "Horizontal";
            input.ebrakeAxis = "Jump";
            input.pitchAxis = "Vertical";
            input.rollAxis = "Horizontal";
            input.boostKey = host::KeyCode::B;
            input.upshiftKey = host::KeyCode::E;
            input.downshiftKey = host::KeyCode::Q;
        }
    }
    // Stands before the hover return so that hovering vehicles carry the aids too.
    AddAssist(root, v.assist);
    // A hover vehicle stops here and gets no Wheels object, even if its file lists wheels.
    if (v.hover)
        return root;
    GameObject& wheels = Child(world, root, "Wheels");
    for (const VehicleWheelData& w : v.wheels)
        AddWheel(world, wheels, w, vp, steering, transmission);
    // Comes after the loop so that the wheels and their suspensions already exist. Trailers have
    // no controls to ask and always get the parts.
    if (controls == nullptr || controls->linkage)
        FitSuspensionParts(world, root, v);
    return root;
}
} // namespace

// Makes a template through the same Build as a live vehicle. Damage, tire marks, effects and lamps
// are fitted in BuildVehicle only, so a template has none of them, and neither has a trailer built
// through here.
host::GameObject& BuildVehicleTemplate(host::World& world, const VehicleFile& vehicle,
                                       const host::Vector3* hitchOfTower)
{
    GameObject& root = world.CreateTemplate(vehicle.name);
    // A spawned vehicle is driven from the rig; a trailer follows its tower's inputs.
    const VehicleControls controls;
    // A tower's hitch point marks the vehicle as a trailer, and null controls then keep BasicInput
    // off it. The default controls used otherwise switch on both options Build reads: keyboard
    // input and linkage.
    Build(world, root, vehicle, hitchOfTower == nullptr ? &controls : nullptr);
    if (hitchOfTower != nullptr)
    {
        TowHitch& hitch = root.AddComponent<TowHitch>();
        // The joint has one point on each vehicle: the tongue in the trailer's own space and the
        // hitch in the tower's. The hitch point is read here through the pointer, which is not
        // kept by this function.
        hitch.SetAnchor(vehicle.tongue);
        hitch.SetConnectedAnchor(*hitchOfTower);
    }
    return root;
}

// Builds a live vehicle: create, switch off, place, fill, fit the optional extras, attach a
// trailer and switch on. The extras come after Build because they work on the finished tree, and
// each has its own flag in controls.
host::GameObject& BuildVehicle(host::World& world, const VehicleFile& vehicle, const VehicleFile* trailer,
                               host::Vector3 position, host::Quaternion rotation,
                               const VehicleControls& controls)
{
    GameObject& root = world.CreateObject(vehicle.name);
    // Must come before any component is added; otherwise components could wake while their
    // partners are still missing.
    root.SetActive(false);
    // The pose is set while the root is inactive, so the vehicle wakes in its place rather than
    // being moved there afterwards.
    root.GetTransform().SetPositionAndRotation(position, rotation);
    Build(world, root, vehicle, &controls);
    if (controls.damage)
        FitDamage(world, root, vehicle);
    if (controls.tireMarks)
        AddTireMarks(world, root);
    if (controls.effects)
    {
        FitBoostEffects(world, root, vehicle, controls.boostSounds);
        // Wheel effects are fitted only together with tire marks, and after them. With marks
        // switched off, the boost effects and crash sparks remain.
        if (controls.tireMarks)
            FitWheelEffects(world, root);
        FitCrashSparks(world, root);
    }
    if (controls.lamps)
    {
        FitLamps(world, root, vehicle);
        FitDrivePresets(root);
    }
    // The trailer is built as a template and handed over before activation, so the VehicleParent
    // already has it when it wakes. The hitch point comes from the towing vehicle's file, not the
    // trailer's.
    if (trailer != nullptr)
        root.GetComponent<VehicleParent>()->towVehicle =
            BuildVehicleTemplate(world, *trailer, &vehicle.hitch).GetHandle();
    // Has to stay the last step: anything added to the tree after this line would be missing when
    // the other components look for their partners.
    root.SetActive(true);
    return root;
}
