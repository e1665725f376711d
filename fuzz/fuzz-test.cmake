# Registers the fuzz runs as ctest tests (label "fuzz", release builds only): ads_reader_fuzz for the
# ad document, and car_file_fuzz, level_file_fuzz and script_fuzz for the game's own readers.
# run-fuzz.cmake builds the fuzz project with clang and runs one target for its seconds; the runs take
# turns (one build folder). Without clang or its libFuzzer runtime each test reports itself skipped
# instead of failing the suite.
if(CMAKE_BUILD_TYPE STREQUAL "Release" AND NOT STUNT_SANITIZE)
  set(STUNT_FUZZ_SECONDS 20 CACHE STRING "Seconds the ad document fuzzer runs in the test suite")
  add_test(NAME ads_reader_fuzz
    COMMAND ${CMAKE_COMMAND}
      -DSOURCE_DIR=${CMAKE_SOURCE_DIR}/fuzz
      -DBINARY_DIR=${CMAKE_BINARY_DIR}/fuzz
      -DFUZZ_SECONDS=${STUNT_FUZZ_SECONDS}
      -P ${CMAKE_SOURCE_DIR}/fuzz/run-fuzz.cmake)
  set_tests_properties(ads_reader_fuzz PROPERTIES
    LABELS fuzz
    TIMEOUT 600
    RESOURCE_LOCK stunt_fuzz_build
    SKIP_REGULAR_EXPRESSION "FUZZ SKIPPED")
  set(STUNT_FUZZ_READER_SECONDS 5 CACHE STRING "Seconds each game file reader fuzzer runs in the test suite")
  foreach(pair "car_file;corpus-car" "level_file;corpus-level" "script;corpus-script")
    list(GET pair 0 name)
    list(GET pair 1 corpus)
    add_test(NAME ${name}_fuzz
      COMMAND ${CMAKE_COMMAND}
        -DSOURCE_DIR=${CMAKE_SOURCE_DIR}/fuzz
        -DBINARY_DIR=${CMAKE_BINARY_DIR}/fuzz
        -DFUZZ_SECONDS=${STUNT_FUZZ_READER_SECONDS}
        -DFUZZER=${name}_fuzzer
        -DCORPUS=${corpus}
        -P ${CMAKE_SOURCE_DIR}/fuzz/run-fuzz.cmake)
    set_tests_properties(${name}_fuzz PROPERTIES
      LABELS fuzz
      TIMEOUT 600
      RESOURCE_LOCK stunt_fuzz_build
      SKIP_REGULAR_EXPRESSION "FUZZ SKIPPED")
  endforeach()
endif()
