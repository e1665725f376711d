#pragma once
// LabRig: the vehicle lab scene loaded into a family rig through the game's own scene catalogue, two
// steps run, and its demo menu found. Shared by the lab's menu tests and the loose-wheel and camera
// tests that drive in the lab.

#include "FamilyRig.h"

#include "host/core/Scene.h"
#include "scenes/GameScenes.h"
#include "scenes/VehicleLabMenu.h"
#include "scenes/VehicleLabScene.h"

#include <gtest/gtest.h>

namespace family_test
{

struct LabRig
{
    LabRig()
    {
        EXPECT_TRUE(::RegisterGameScenes(catalogue));
        rig.World().SetCatalogue(&catalogue);
        EXPECT_TRUE(rig.World().LoadSceneNow(scenes::kVehicleLabName));
        rig.Step(2);
        lab = rig.World().FindObjectOfType<scenes::VehicleLabMenu>();
    }
    FamilyRig rig;
    host::SceneCatalogue catalogue;
    scenes::VehicleLabMenu* lab = nullptr;
};

} // namespace family_test
