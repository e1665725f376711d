// GameScenes: the scene catalogue entries.
#include "scenes/GameScenes.h"

#include "scenes/AdScenes.h"
#include "scenes/LevelScene.h"
#include "scenes/MenuScenes.h"
#include "scenes/VehicleWorkshopScene.h"

#include "ads/promotion/FullScreen_IntersController.h"
#include "scenes/TestCourseScene.h"
#include "scenes/VehicleLabScene.h"

#include "host/core/Scene.h"
#include "host/core/World.h"

bool RegisterGameScenes(host::SceneCatalogue& catalogue)
{
    bool ok = catalogue.Add("Splash", scenes::kFirstSceneIndex, &scenes::BuildFirstScene);
    // Both menu names load the same menu: one for the home buttons, one for the end of a tier.
    ok = catalogue.Add("MyMainMenu_734", scenes::kMenuIndex, &scenes::BuildMainMenuScene) && ok;
    ok = catalogue.Add("MyMainMenu", scenes::kEndOfTierMenuIndex, &scenes::BuildMainMenuScene) && ok;
    ok = catalogue.Add("MyStuntMobile", scenes::kStuntSceneIndex,
                       [](host::World& world) { scenes::BuildLevelScene(world, "MyStuntMobile"); }) &&
         ok;
    ok = catalogue.Add("MySceneMobile", scenes::kClassicSceneIndex,
                       [](host::World& world) { scenes::BuildLevelScene(world, "MySceneMobile"); }) &&
         ok;
    ok = catalogue.Add(FullScreen_IntersController::kSceneName, scenes::kHouseInterstitialIndex,
                       &scenes::BuildHouseInterstitialScene) &&
         ok;
    // Development only: no game code loads it.
    ok = catalogue.Add("VehicleWorkshop", scenes::kVehicleWorkshopIndex, &scenes::BuildVehicleWorkshopScene) && ok;
    // Development scene: the second vehicle family's test course (--scene VehicleTestCourse).
    ok = catalogue.Add(scenes::kTestCourseName, scenes::kTestCourseIndex, &scenes::BuildTestCourseScene) && ok;
    // The second vehicle family's lab (--scene VehicleLab, or the main menu's "Vehicle Lab" button).
    ok = catalogue.Add(scenes::kVehicleLabName, scenes::kVehicleLabIndex, &scenes::BuildVehicleLabScene) && ok;
    return ok;
}
