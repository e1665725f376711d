#pragma once
// CarSelection: the car spawner, on the same object as the level session controller.
//
// SpawnVehicle(vehicle) creates a copy of car template m_Cars[vehicle] at the start marker of the
// current level of the registered controller: at the marker's world position, turned by the
// marker's local rotation (the marker sits at the scene root, so the two rotations agree), and points
// the chase camera at the new car's ChaseTargetData. A car index outside the spawn list (a store
// written by another version of the game) spawns car 0 instead, with a log line; "CarSelected" is not
// rewritten. Does not own the templates or the camera. Main thread only.

#include "host/core/Component.h"
#include "host/core/GameObject.h"
#include "host/core/Handle.h"
#include "host/core/math/Vector3.h"

#include <vector>

class ChaseCamera;

class CarSelection : public host::ComponentOf<CarSelection>
{
public:
    std::vector<host::Handle<host::GameObject>> m_Cars; // car templates by car index (authored)
    host::Handle<ChaseCamera> m_CamObj;                 // the chase camera (authored)
    host::Vector3 spawnPoint;                           // world position of the last spawn (m)
    host::Vector3 spawnRot;                             // local rotation angles of the marker used (degrees)

    // The new car's root, or nullptr (logged) when there is no start marker or no car to copy.
    host::GameObject* SpawnVehicle(int vehicle);
};
