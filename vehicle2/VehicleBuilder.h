#pragma once
// VehicleBuilder: makes the object tree of a vehicle of the second family from its VehicleFile:
//   <name>                     root on the vehicle layer: Rigidbody, VehicleParent, FlipControl,
//                              StuntDetect, VehicleDebug, BasicInput, SteeringControl (TowHitch on a trailer)
//   <name>/Body/<part>         box colliders
//   <name>/engine              DriveForce, GasMotor          (vehicles with an engine)
//   <name>/transmission        DriveForce, gearbox or continuous transmission
//   <name>/sound               EngineSoundSynth, EngineSoundLink
//   <name>/Wheels/<w>          Suspension, DriveForce (the mount)
//   <name>/Wheels/<w>/<w> Wheel         Wheel, DriveForce
//   <name>/Wheels/<w>/<w> Wheel/Rim/Tire  the wheel's model (drawn by the scene)
// plus VehicleAssist on the root (on when the file asks), the hover drive of a hover vehicle
// (HoverBuilder.h), the impact damage of a file with a damage section (DamageShell.h) and the
// particles and boost sounds (VehicleEffects.h).
// The tree is built inactive and switched on once complete, so every component finds its partners at
// activation. A towed vehicle is built as a template the towing VehicleParent instantiates and hitches.
// Main thread only.

#include "host/core/math/Quaternion.h"
#include "host/core/math/Vector3.h"

namespace host
{
class GameObject;
class World;
} // namespace host

struct BoostSoundSet;
struct VehicleFile;

struct VehicleControls
{
    bool keyboardAndPad = true; // BasicInput on the rig's driving axes
    bool damage = true;         // the file's impact damage (dentable shells); crowds go without
    bool tireMarks = true;      // TireMarkCreate beside each wheel and the skid sound
    bool lamps = true;          // lamps, the light controller and the drive presets (VehicleLamps.h)
    bool linkage = true;        // the visible suspension parts (SuspensionLinkage.h)
    bool effects = true;        // boost flames, crash sparks, wheel dust and rim sparks (VehicleEffects.h)
    const BoostSoundSet* boostSounds = nullptr; // the scene's boost clips; none: a silent boost
};

// The vehicle, active, at pose; with trailer set, that vehicle is towed behind it.
host::GameObject& BuildVehicle(host::World& world, const VehicleFile& vehicle, const VehicleFile* trailer,
                               host::Vector3 position, host::Quaternion rotation,
                               const VehicleControls& controls = {});
// The vehicle as an inactive template for spawning; with hitchOfTower, a trailer whose hitch joint
// meets its tower at that point (tower space).
host::GameObject& BuildVehicleTemplate(host::World& world, const VehicleFile& vehicle,
                                       const host::Vector3* hitchOfTower = nullptr);
