# The player car (namespace Kestrel): controller, tire model, input, boost, car-file setup.
stunt_game_part(game_vehicle
  ${CMAKE_SOURCE_DIR}/vehicle/CommonTools.cpp
  ${CMAKE_SOURCE_DIR}/vehicle/ControllerSettingsParser.cpp
  ${CMAKE_SOURCE_DIR}/vehicle/DriveInputMapping.cpp
  ${CMAKE_SOURCE_DIR}/vehicle/GroundMaterialManager.cpp
  ${CMAKE_SOURCE_DIR}/vehicle/LevelSessionLink.cpp
  ${CMAKE_SOURCE_DIR}/vehicle/TireModel.cpp
  ${CMAKE_SOURCE_DIR}/vehicle/VehicleBoost.cpp
  ${CMAKE_SOURCE_DIR}/vehicle/VehicleController.cpp
  ${CMAKE_SOURCE_DIR}/vehicle/VehicleControllerContacts.cpp
  ${CMAKE_SOURCE_DIR}/vehicle/VehicleControllerSteering.cpp
  ${CMAKE_SOURCE_DIR}/vehicle/VehicleControllerStep.cpp
  ${CMAKE_SOURCE_DIR}/vehicle/VehicleControllerTires.cpp
  ${CMAKE_SOURCE_DIR}/vehicle/VehicleControllerTools.cpp
  ${CMAKE_SOURCE_DIR}/vehicle/VehicleControllerVisuals.cpp
  ${CMAKE_SOURCE_DIR}/vehicle/VehicleControllerWheels.cpp
  ${CMAKE_SOURCE_DIR}/vehicle/VehicleRandomInput.cpp
  ${CMAKE_SOURCE_DIR}/vehicle/VehicleSettings.cpp
  ${CMAKE_SOURCE_DIR}/vehicle/VehicleSetup.cpp
  ${CMAKE_SOURCE_DIR}/vehicle/VehicleStandardInput.cpp
  # audio, cameras and tools
  ${CMAKE_SOURCE_DIR}/vehicle/EngineGearbox.cpp
  ${CMAKE_SOURCE_DIR}/vehicle/VehicleAudio.cpp
  ${CMAKE_SOURCE_DIR}/vehicle/VehicleAudioBody.cpp
  ${CMAKE_SOURCE_DIR}/vehicle/VehicleAudioEngine.cpp
  ${CMAKE_SOURCE_DIR}/vehicle/VehicleTelemetry.cpp
)
