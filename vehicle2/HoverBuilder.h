#pragma once
// HoverBuilder: the hover drive of a floating vehicle of the second family, added by the vehicle
// builder to a root that already has its body and VehicleParent:
//   <name>/engine              HoverMotor (ignition on)
//   <name>/sound               EngineSoundSynth, EngineSoundLink
//   <name>/Hover/<unit>        HoverWheel (z axis out to its side), with a "Pod" child as its model
// and HoverSteer on the root. Main thread only.

namespace host
{
class GameObject;
class World;
} // namespace host

class VehicleParent;
struct VehicleFile;

void BuildHoverDrive(host::World& world, host::GameObject& root, const VehicleFile& vehicle, VehicleParent& vp);
