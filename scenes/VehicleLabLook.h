#pragma once
// VehicleLabLook: how the lab and the test course draw the second family's wheels: a tire and a
// rim model on every wheel (each with its own material copy, so a bare rim can glow and a soft tire
// flatten), and the visible suspension (hubs, arms, struts, solid axle beams) the builder fitted;
// and the boost clips the scenes hand to the builder. Main thread only.

#include "vehicle2/VehicleEffects.h"

namespace host
{
class GameObject;
class World;
} // namespace host

struct VehicleFile;

namespace scenes
{

// Tire and rim models and the linkage of a built vehicle (or a template) of that file; with
// ownMaterials the wheels get their glow and flattening copies (crowds share one material).
void DressWheelsAndLinkage(host::GameObject& root, const VehicleFile& file, bool ownMaterials = true);
// The boost clips of the shared sound set for the world's audio device (silent on a null device).
BoostSoundSet LabBoostSounds(const host::World& world);

} // namespace scenes
