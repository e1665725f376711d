# Menus and settings (menu/): the main menu with its garage, and its scene builder.
stunt_game_part(game_menu
  ${CMAKE_SOURCE_DIR}/menu/ChangeTextures.cpp
  ${CMAKE_SOURCE_DIR}/menu/ControlsPage.cpp
  ${CMAKE_SOURCE_DIR}/menu/DisplayChoice.cpp
  ${CMAKE_SOURCE_DIR}/menu/FreeModeDrive.cpp
  ${CMAKE_SOURCE_DIR}/menu/GarageCaption.cpp
  ${CMAKE_SOURCE_DIR}/menu/GarageCars.cpp
  ${CMAKE_SOURCE_DIR}/menu/GM_FPS_Decider.cpp
  ${CMAKE_SOURCE_DIR}/menu/GraphicsChoice.cpp
  ${CMAKE_SOURCE_DIR}/menu/LevelListRecords.cpp
  ${CMAKE_SOURCE_DIR}/menu/LevelLockGate.cpp
  ${CMAKE_SOURCE_DIR}/menu/LoadingProgressBar.cpp
  ${CMAKE_SOURCE_DIR}/menu/MainMenuExit.cpp
  ${CMAKE_SOURCE_DIR}/menu/MainMenuGarage.cpp
  ${CMAKE_SOURCE_DIR}/menu/MainMenuGaragePanel.cpp
  ${CMAKE_SOURCE_DIR}/menu/MainMenuLevelPanels.cpp
  ${CMAKE_SOURCE_DIR}/menu/MainMenuLevels.cpp
  ${CMAKE_SOURCE_DIR}/menu/MainMenuPanels.cpp
  ${CMAKE_SOURCE_DIR}/menu/MainMenuSceneBuilder.cpp
  ${CMAKE_SOURCE_DIR}/menu/MainMenuScript_734.cpp
  ${CMAKE_SOURCE_DIR}/menu/MenuArt.cpp
  ${CMAKE_SOURCE_DIR}/menu/MenuCosmetics.cpp
  ${CMAKE_SOURCE_DIR}/menu/MenuLinks.cpp
  ${CMAKE_SOURCE_DIR}/menu/MenuMeshes.cpp
  ${CMAKE_SOURCE_DIR}/menu/MenuWidgets.cpp
  ${CMAKE_SOURCE_DIR}/menu/StoreNotice.cpp
  ${CMAKE_SOURCE_DIR}/menu/UiScaleChoice.cpp
)

# The outside addresses are build settings a publisher sets without touching code (docs/menu.md).
set(STUNT_MORE_APPS_URL "market://search?q=pub:Stunt Drive Studio" CACHE STRING
  "Store link of the main menu's more-apps button (the publisher's listing)")
set(STUNT_PRIVACY_POLICY_URL "https://stuntdrive.example/privacy-policy" CACHE STRING
  "Privacy-policy page the main menu opens")
target_compile_definitions(game_menu PRIVATE
  "STUNT_MORE_APPS_URL=\"${STUNT_MORE_APPS_URL}\""
  "STUNT_PRIVACY_POLICY_URL=\"${STUNT_PRIVACY_POLICY_URL}\"")
