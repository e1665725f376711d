#pragma once
// LevelDefinition: one level as its level file describes it (docs/data-formats.md, "Level file"),
// checked and ready for the level scene builder. A plain value. Positions (m) and Euler rotations
// (degrees) are in the level scene's root space unless a field says otherwise.

#include "host/core/math/Vector3.h"

#include <string>
#include <vector>

namespace game
{

// An oriented box volume or slab: fail zones, the finish, camera zones, surfaces.
struct LevelBox
{
    std::string name;
    host::Vector3 position; // centre (m)
    host::Vector3 rotation; // Euler (degrees)
    host::Vector3 size;     // full extents (m)
};

enum class PropKind
{
    Block,    // a solid box
    Ramp,     // a slab rising from its foot: size = (width, rise, run)
    Loop,     // a vertical ring of slabs: size = (width, radius, thickness), segments around
    Bridge,   // a deck with two side rails: size = (width, deck thickness, length)
    Platform, // a block moved back and forth by travel over period (kinematic)
};

struct LevelProp
{
    std::string name;
    PropKind kind = PropKind::Block;
    host::Vector3
        position; // block, bridge, platform: centre; ramp: middle of the foot edge; loop: bottom (m)
    host::Vector3 rotation; // Euler (degrees); a ramp rises along its local +z
    host::Vector3 size;     // see PropKind (m)
    std::string surface;    // surface material name; empty: the scene's ground surface
    int segments = 24;      // loop only
    host::Vector3 travel;   // platform only: offset of the far end of its motion (m)
    float period = 4.0f;    // platform only: time for one there-and-back (s)
};

// A checkpoint volume; its reset point becomes the first child of the checkpoint object.
struct LevelCheckpoint
{
    LevelBox volume;
    host::Vector3 resetPoint; // local to the checkpoint (m)
};

struct LevelDefinition
{
    int level = 0;
    std::string name;
    float parTime = 60.0f;       // (s) a good run's time; shown to the player, used by the autopilot checks
    host::Vector3 startPosition; // start marker, at the scene root (m)
    host::Vector3 startRotation; // start marker (degrees)
    std::vector<LevelProp> props;
    std::vector<LevelBox> surfaces;
    std::vector<LevelCheckpoint> checkpoints;
    std::vector<host::Vector3> coins; // coin centres (m)
    std::vector<LevelBox> failZones;
    LevelBox finish;
    std::vector<LevelBox> cameraZones;
    std::vector<host::Vector3> path; // drivable line from the start to the finish (m)
    std::string sourceFile;
};

} // namespace game
