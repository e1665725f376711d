#pragma once
// CarAudio: gives a player car its sounds: a VehicleAudio on the root (next to the controller) and
// one looping source per continuous sound under an "Audio" group (engine, turbo, transmission, skid,
// off-road, hard and soft scrape, wind), every clip from the game's procedural sound set. The loops
// are fully 3D, start silent and are played by VehicleAudio. Main thread only.

namespace host
{
class GameObject;
}

namespace scenes
{

// Does nothing (logged) on a root without a VehicleController.
void AddCarAudio(host::GameObject& carRoot);

} // namespace scenes
