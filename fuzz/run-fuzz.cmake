# Builds the ad document fuzzer with clang and runs it for a while, from ctest or by hand:
#   cmake -DSOURCE_DIR=fuzz -DBINARY_DIR=build/release/fuzz -DFUZZ_SECONDS=20 -P fuzz/run-fuzz.cmake
# A machine without clang or its libFuzzer runtime prints "FUZZ SKIPPED: <why>" (ctest marks the test
# skipped); once the tool chain is there, a build failure or a crash fails.
foreach(var SOURCE_DIR BINARY_DIR FUZZ_SECONDS)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "run-fuzz: ${var} not given")
  endif()
endforeach()

find_program(FUZZ_CLANG NAMES clang++ clang++-14 clang++-15 clang++-16)
if(NOT FUZZ_CLANG)
  message("FUZZ SKIPPED: no clang++ on this machine (Debian: clang and libclang-rt-dev)")
  return()
endif()

# The runtime comes in its own package; try a one-line fuzzer before blaming our code.
set(probe_dir "${BINARY_DIR}/probe")
file(MAKE_DIRECTORY "${probe_dir}")
file(WRITE "${probe_dir}/probe.cpp"
  "#include <cstddef>\n#include <cstdint>\nextern \"C\" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }\n")
execute_process(
  COMMAND "${FUZZ_CLANG}" -fsanitize=fuzzer,address,undefined "${probe_dir}/probe.cpp" -o "${probe_dir}/probe"
  RESULT_VARIABLE probe_result OUTPUT_QUIET ERROR_VARIABLE probe_error)
if(NOT probe_result EQUAL 0)
  string(REGEX REPLACE "\n.*" "" probe_error "${probe_error}")
  message("FUZZ SKIPPED: ${FUZZ_CLANG} cannot link libFuzzer (libclang-rt-dev missing?): ${probe_error}")
  return()
endif()

set(build_dir "${BINARY_DIR}/build")
find_program(FUZZ_NINJA ninja)
if(FUZZ_NINJA)
  set(generator -G Ninja)
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -S "${SOURCE_DIR}" -B "${build_dir}" ${generator} "-DCMAKE_CXX_COMPILER=${FUZZ_CLANG}"
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "run-fuzz: configuring the fuzz project failed")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build "${build_dir}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "run-fuzz: building the fuzz target failed")
endif()

# New inputs go to a corpus in the build tree; the seeds in the source tree stay as they are.
set(corpus "${BINARY_DIR}/corpus")
file(MAKE_DIRECTORY "${corpus}")
execute_process(
  COMMAND "${build_dir}/ads_document_fuzzer" -max_total_time=${FUZZ_SECONDS} -timeout=10 -rss_limit_mb=2048
    -print_final_stats=1 "-artifact_prefix=${BINARY_DIR}/" "${corpus}" "${SOURCE_DIR}/corpus"
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "run-fuzz: the fuzzer found a failure (exit ${result}); the input is in ${BINARY_DIR}")
endif()
message("run-fuzz: ${FUZZ_SECONDS} s without a failure")
