# The ad dispatcher: placements, walks over the order lists, the performance gate, the reward button.
stunt_game_part(game_ads_dispatch
  ${CMAKE_CURRENT_LIST_DIR}/AdConfig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Adscaller.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AdscallerAdmob.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AdsCallerTemplate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainAdsManagerController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainAdsManagerGate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RewardedVideoCaller.cpp
)
