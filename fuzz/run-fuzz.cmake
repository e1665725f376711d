# Builds the fuzz targets with clang and runs one of them for a while, from ctest or by hand:
#   cmake -DSOURCE_DIR=fuzz -DBINARY_DIR=build/release/fuzz -DFUZZ_SECONDS=20 -P fuzz/run-fuzz.cmake
#   cmake ... -DFUZZER=car_file_fuzzer -DCORPUS=corpus-car -P fuzz/run-fuzz.cmake
# FUZZER defaults to the ad document fuzzer and CORPUS (the seed folder in fuzz/) to "corpus"; every
# run is held to FUZZ_MEMORY_MB of resident memory (default 1024) and 10 s per input.
# A machine without clang or its libFuzzer runtime prints "FUZZ SKIPPED: <why>" (ctest marks the test
# skipped); once the tool chain is there, a build failure or a crash fails.
foreach(var SOURCE_DIR BINARY_DIR FUZZ_SECONDS)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "run-fuzz: ${var} not given")
  endif()
endforeach()
if(NOT DEFINED FUZZER)
  set(FUZZER ads_document_fuzzer)
endif()
if(NOT DEFINED CORPUS)
  set(CORPUS corpus)
endif()
if(NOT DEFINED FUZZ_MEMORY_MB)
  set(FUZZ_MEMORY_MB 1024)
endif()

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
set(corpus "${BINARY_DIR}/${CORPUS}")
file(MAKE_DIRECTORY "${corpus}")
execute_process(
  COMMAND "${build_dir}/${FUZZER}" -max_total_time=${FUZZ_SECONDS} -timeout=10 -rss_limit_mb=${FUZZ_MEMORY_MB}
    -malloc_limit_mb=${FUZZ_MEMORY_MB} -print_final_stats=1 "-artifact_prefix=${BINARY_DIR}/${FUZZER}-"
    "${corpus}" "${SOURCE_DIR}/${CORPUS}"
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "run-fuzz: ${FUZZER} found a failure (exit ${result}); the input is in ${BINARY_DIR}")
endif()
message("run-fuzz: ${FUZZER} ran ${FUZZ_SECONDS} s without a failure")
