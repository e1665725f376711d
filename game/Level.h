#pragma once
// Level: one authored record per level of a level scene: its start marker and its content.
// A plain record with no behaviour, held in LevelManager_734::m_level by level index.
//   Pos           the start marker, a root object of the scene: its world position is where the car
//                 is created and its local rotation the car's starting orientation; the player car's
//                 input component takes its world pose as the first reset pose.
//   MissionObject the level's own content, authored inactive, switched on when the level starts.
// Handles read empty once their objects are gone. Main thread only.

#include "host/core/GameObject.h"
#include "host/core/Handle.h"

struct Level
{
    host::Handle<host::GameObject> Pos;
    host::Handle<host::GameObject> MissionObject;
};
