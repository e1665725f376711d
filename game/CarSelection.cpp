// CarSelection: spawning the chosen car at the level's start marker.
#include "game/CarSelection.h"

#include "game/ChaseCamera.h"
#include "game/ChaseTargetData.h"
#include "game/LevelManager_734.h"

#include "host/core/Log.h"
#include "host/core/World.h"

#include <string>

// Finds the marker and the template before it changes anything, so a call that returns nullptr
// leaves spawnPoint, spawnRot and the camera's target as they were. On success it stores the
// marker's pose, creates the car from it and then hands the car to the camera.
host::GameObject* CarSelection::SpawnVehicle(int vehicle)
{
    const Level* level = LevelManager_734::CurrentLevelRecord();
    host::GameObject* marker = level != nullptr ? level->Pos.Get() : nullptr;
    if (marker == nullptr)
    {
        host::LogError(Describe() + ": the current level has no start marker; no car is spawned");
        return nullptr;
    }
    // The negative test has to come before the cast, which would turn -1 into a huge index. With 8
    // cars, index 8 also falls back to 0; with none, the emptiness check below keeps m_Cars[0]
    // from being read.
    if (vehicle < 0 || vehicle >= static_cast<int>(m_Cars.size()) ||
        !m_Cars[static_cast<std::size_t>(vehicle)])
    {
        host::LogWarning(Describe() + ": stored CarSelected " + std::to_string(vehicle) +
                         " is not in the spawn list of " + std::to_string(m_Cars.size()) +
                         " cars; spawning car 0");
        vehicle = 0;
    }
    host::GameObject* original = m_Cars.empty() ? nullptr : m_Cars[static_cast<std::size_t>(vehicle)].Get();
    if (original == nullptr)
    {
        host::LogError(Describe() + ": car " + std::to_string(vehicle) +
                       " has no template; no car is spawned");
        return nullptr;
    }

    spawnPoint = marker->GetTransform().Position();
    spawnRot = marker->GetTransform().LocalEulerAngles();
    host::GameObject& car = GetWorld().Instantiate(*original, spawnPoint, host::Quaternion::Euler(spawnRot));

    // Without a camera the car is still spawned and returned.
    if (ChaseCamera* camera = m_CamObj.Get())
        camera->SetTarget(car.GetComponent<ChaseTargetData>());
    return &car;
}
