#pragma once
// VehicleEffects: the particles and boost sounds of a vehicle of the second family built from its
// file, fitted before its tree becomes active so every component finds them at activation:
//   <name>/engine/boost          the boost loop (a looping AudioSource; Motor clones it for the
//                                start and end one-shots) and "flames", the boost particles, at the
//                                back of the body
//   <name>/Wheels/<w>/<w> Wheel/dust, rim sparks   the surface debris and the bare rim's sparks
//                                TireMarkCreate drives (rate emission, rates set each frame)
//   "<name> crash sparks"        the crash sparks VehicleParent or VehicleDamage aims and plays
// Particles use the renderer's "Particles smoke" and "Particles additive" materials. Main thread only.

#include <memory>

namespace host
{
class AudioClip;
class GameObject;
class World;
} // namespace host

struct VehicleFile;

// The boost's clips, made by the scene (content/BoostSounds.h): a seamless loop while boosting,
// a one-shot as it starts and one as it ends.
struct BoostSoundSet
{
    std::shared_ptr<host::AudioClip> loop, start, end;
};

// Boost flames (and the boost sounds when sounds is given) on a vehicle with an engine.
void FitBoostEffects(host::World& world, host::GameObject& root, const VehicleFile& file,
                     const BoostSoundSet* sounds);
// Dust and rim sparks beside every wheel that lays tire marks.
void FitWheelEffects(host::World& world, host::GameObject& root);
// The crash sparks.
void FitCrashSparks(host::World& world, host::GameObject& root);
