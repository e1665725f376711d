# The sanitizer build compiles its sources in batches (STUNT_BATCHED_BUILD, on in the asan preset): a
# batch parses the shared headers once for sixteen files, which roughly halves that build's CPU time.
# The release build, whose objects the benchmarks measure, stays one file at a time.
#
# A batch is one translation unit, so two of its files may not define the same file-local name
# (an anonymous-namespace helper, a `using` alias). The files below clash with a neighbour and are
# compiled on their own. When the asan build reports a redefinition or an ambiguous name that the
# release build does not, add the second file of the pair here (or give the helper a shared home).

function(stunt_compile_alone target)
  set(files ${ARGN})
  list(TRANSFORM files PREPEND ${CMAKE_SOURCE_DIR}/)
  set_source_files_properties(${files} TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

if(STUNT_BATCHED_BUILD)
  # The manual-page tool links the app library without the scenes: one batch object would pull in
  # the app's references to scenes that its files, taken one by one, leave out.
  set_target_properties(stunt_app PROPERTIES UNITY_BUILD OFF)
  # The pass-phrase test finds the phrase's own object by its source file's name.
  set_target_properties(ads_build_passphrase PROPERTIES UNITY_BUILD OFF)
  stunt_compile_alone(host_physics host/physics/PhysicsWorldColliders.cpp)
  stunt_compile_alone(stunt_content content/music/MusicRenderer.cpp content/SoundClips.cpp)
  stunt_compile_alone(game_vehicle2
    vehicle2/MobileInput.cpp vehicle2/VehicleDebug.cpp)
  stunt_compile_alone(game_ads_adapters ads/adapters/AdsApplovinEventHandler.cpp)
  stunt_compile_alone(stunt_scenes scenes/VehicleLabScene.cpp scenes/LevelHudReadout.cpp scenes/LevelKeys.cpp)
  if(STUNT_BUILD_TESTS)
    stunt_compile_alone(host_core_tests tests/host/core/LifecycleTest.cpp)
    stunt_compile_alone(host_math_tests tests/host/core/math/VectorTests.cpp)
    stunt_compile_alone(host_text_tests tests/host/core/text/ParseTests.cpp)
    stunt_compile_alone(host_platform_tests tests/host/platform/WebClientFaultTest.cpp)
    stunt_compile_alone(session_scenario_tests tests/scenarios/ResultFlowTest.cpp)
    stunt_compile_alone(ads_cipher_tests tests/ads/ServeToolTest.cpp tests/ads/StringCipherTest.cpp)
    stunt_compile_alone(ads_reader_tests tests/ads/reader/StageChainToolTest.cpp)
    stunt_compile_alone(menu_tests tests/menu/MenuNavigationTest.cpp tests/menu/SettingsLinksTest.cpp)
  endif()
endif()
