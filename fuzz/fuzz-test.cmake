# Registers the fuzz run as the ctest test ads_reader_fuzz (label "fuzz", release builds only):
# run-fuzz.cmake builds the fuzz project with clang and runs it for FUZZ_SECONDS. Without clang or
# its libFuzzer runtime the test reports itself skipped instead of failing the suite.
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
    SKIP_REGULAR_EXPRESSION "FUZZ SKIPPED")
endif()
