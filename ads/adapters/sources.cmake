# The network adapters and the simulated network clients they talk to on this machine.
stunt_game_part(game_ads_adapters
  ${CMAKE_CURRENT_LIST_DIR}/Ads_IrnSHandler.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AdsApplovinEventHandler.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FBEventHandler.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FB_BannerEventHandler.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RectanglePanels.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SimulatedAdNetworks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SimulatedAdScreen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SimulatedFbClient.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SimulatedNetwork.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SimulatedNetworkSettings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UnityAdsEventHandler.cpp
)
# The "unityad" game identifier is a build setting; the placeholder is never a real one.
set(STUNT_UNITYAD_GAME_ID "0000000" CACHE STRING "Game identifier the \"unityad\" adapter starts its network with")
target_compile_definitions(game_ads_adapters PRIVATE "STUNT_UNITYAD_GAME_ID=\"${STUNT_UNITYAD_GAME_ID}\"")
