# Game flow and progression (game/): progress keys, level session, triggers, panels, stunt earnings,
# data files.
stunt_game_part(game_flow
  ${CMAKE_SOURCE_DIR}/game/AdsBridge.cpp
  ${CMAKE_SOURCE_DIR}/game/AnalyticsStartup.cpp
  ${CMAKE_SOURCE_DIR}/game/AssetPaths.cpp
  ${CMAKE_SOURCE_DIR}/game/BestTimes.cpp
  ${CMAKE_SOURCE_DIR}/game/CamChanger.cpp
  ${CMAKE_SOURCE_DIR}/game/CanvasControl_734.cpp
  ${CMAKE_SOURCE_DIR}/game/CarSelection.cpp
  ${CMAKE_SOURCE_DIR}/game/ChaseCamera.cpp
  ${CMAKE_SOURCE_DIR}/game/CheckPointDetect.cpp
  ${CMAKE_SOURCE_DIR}/game/CheckSelf.cpp
  ${CMAKE_SOURCE_DIR}/game/Detection.cpp
  ${CMAKE_SOURCE_DIR}/game/GameAnalytics.cpp
  ${CMAKE_SOURCE_DIR}/game/GhostRun.cpp
  ${CMAKE_SOURCE_DIR}/game/GlobalScripts.cpp
  ${CMAKE_SOURCE_DIR}/game/LevelManager_734.cpp
  ${CMAKE_SOURCE_DIR}/game/MovingPlatform.cpp
  ${CMAKE_SOURCE_DIR}/game/MusicLoops.cpp
  ${CMAKE_SOURCE_DIR}/game/PauseOnFocusLoss.cpp
  ${CMAKE_SOURCE_DIR}/game/ProgressStore.cpp
  ${CMAKE_SOURCE_DIR}/game/SceneMusic.cpp
  ${CMAKE_SOURCE_DIR}/game/SessionReportKeys.cpp
  ${CMAKE_SOURCE_DIR}/game/StuntTally.cpp
  ${CMAKE_SOURCE_DIR}/game/StuntTracker.cpp
  ${CMAKE_SOURCE_DIR}/game/StuntsCalculator.cpp
  ${CMAKE_SOURCE_DIR}/game/SurfaceMaterials.cpp
  ${CMAKE_SOURCE_DIR}/game/UnlockRules.cpp
  ${CMAKE_SOURCE_DIR}/game/data/CarFile.cpp
  ${CMAKE_SOURCE_DIR}/game/data/LevelFile.cpp
  ${CMAKE_SOURCE_DIR}/game/data/SceneLevels.cpp
  ${CMAKE_SOURCE_DIR}/game/data/SurfaceKinds.cpp
  ${CMAKE_SOURCE_DIR}/game/Autopilot.cpp
  ${CMAKE_SOURCE_DIR}/game/FollowHeading.cpp
  # cosmetics and small helpers
  ${CMAKE_SOURCE_DIR}/game/cosmetics/CarAvailable.cpp
  ${CMAKE_SOURCE_DIR}/game/cosmetics/ColorChanger.cpp
  ${CMAKE_SOURCE_DIR}/game/cosmetics/GrowAndShrink.cpp
  ${CMAKE_SOURCE_DIR}/game/cosmetics/InputControl.cpp
  ${CMAKE_SOURCE_DIR}/game/cosmetics/MouseOrbitImproved.cpp
  ${CMAKE_SOURCE_DIR}/game/cosmetics/ShiningItem.cpp
  ${CMAKE_SOURCE_DIR}/game/cosmetics/SmoothMouseLook.cpp
  ${CMAKE_SOURCE_DIR}/game/cosmetics/Spinners.cpp
  ${CMAKE_SOURCE_DIR}/game/cosmetics/SuspensionTraction.cpp
  ${CMAKE_SOURCE_DIR}/game/cosmetics/SuspensionWheelBolide.cpp
  ${CMAKE_SOURCE_DIR}/game/cosmetics/VehicleNitro.cpp
)
# Developer runs find the authored files in the source tree when nothing else names a folder.
target_compile_definitions(game_flow PRIVATE STUNT_DEFAULT_ASSETS_DIR="${CMAKE_SOURCE_DIR}/assets")
