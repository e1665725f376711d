# AdConfigDocument: the pass phrase of the ad configuration document for this build tree, and the build
# step that enciphers the plain source document into the streaming-assets folder.
#
# Included from the top-level CMakeLists.txt. The pass phrase never sits in source control, in the cache
# or in a log line. It lives in one file of the build tree, ${STUNT_AD_PASSPHRASE_FILE}:
#   - STUNTDRIVE_AD_PASSPHRASE set in the environment at configure time (a release): that phrase;
#   - otherwise a random 15-character phrase of letters and digits, made once per build tree and kept
#     across re-configures, so the build's documents stay readable by the build's own game.
# The same file doubles as a script run with -P (see the bottom), which runs the tool with the document
# on its standard input, since build steps cannot redirect portably.
# docs/ad-configuration.md explains how a release sets its phrase and its real addresses.

if(CMAKE_SCRIPT_MODE_FILE)
  # Build step: TOOL encrypt --pass-file PASS_FILE < SOURCE > OUTPUT. Writes to a side file first so a
  # failed run never leaves a half-written document that looks up to date.
  foreach(var TOOL SOURCE OUTPUT PASS_FILE)
    if(NOT DEFINED ${var})
      message(FATAL_ERROR "AdConfigDocument: ${var} not given")
    endif()
  endforeach()
  set(partial "${OUTPUT}.partial")
  execute_process(
    COMMAND "${TOOL}" encrypt --pass-file "${PASS_FILE}"
    INPUT_FILE "${SOURCE}"
    OUTPUT_FILE "${partial}"
    ERROR_VARIABLE tool_error
    RESULT_VARIABLE tool_result)
  if(NOT tool_result EQUAL 0)
    file(REMOVE "${partial}")
    message(FATAL_ERROR "AdConfigDocument: enciphering ${SOURCE} failed (${tool_result}): ${tool_error}")
  endif()
  file(RENAME "${partial}" "${OUTPUT}")
  return()
endif()

set(STUNT_AD_DOCUMENT "${CMAKE_SOURCE_DIR}/assets/ads/Data.xml" CACHE FILEPATH
  "Plain ad configuration document that the build enciphers into streaming-assets/Data.xml")
option(STUNT_AD_REQUIRE_PASSPHRASE
  "Refuse to configure unless this build tree's ad document pass phrase came from STUNTDRIVE_AD_PASSPHRASE" OFF)

# Where the phrase lives. A plain variable, not a cache entry, so it never shows in the cache printout;
# tests read the phrase from this file.
set(STUNT_AD_PASSPHRASE_FILE "${CMAKE_BINARY_DIR}/ad-config/passphrase")

function(_stunt_write_private_file path content)
  if(EXISTS "${path}")
    file(READ "${path}" current)
    if(current STREQUAL content)
      return() # unchanged: leave the time stamp alone so nothing re-enciphers
    endif()
  endif()
  file(WRITE "${path}" "${content}")
  file(CHMOD "${path}" PERMISSIONS OWNER_READ OWNER_WRITE)
endfunction()

function(_stunt_set_up_ad_passphrase)
  get_filename_component(dir "${STUNT_AD_PASSPHRASE_FILE}" DIRECTORY)
  file(MAKE_DIRECTORY "${dir}")
  # Even a build tree inside a working copy must not offer the phrase to version control.
  _stunt_write_private_file("${dir}/.gitignore" "*\n")
  set(origin_file "${dir}/passphrase.origin")

  set(phrase "$ENV{STUNTDRIVE_AD_PASSPHRASE}")
  if(NOT phrase STREQUAL "")
    if(phrase MATCHES "[\r\n]")
      message(FATAL_ERROR "STUNTDRIVE_AD_PASSPHRASE holds a line break; the pass phrase is one line")
    endif()
    _stunt_write_private_file("${STUNT_AD_PASSPHRASE_FILE}" "${phrase}\n")
    _stunt_write_private_file("${origin_file}" "environment\n")
    return()
  endif()

  set(origin "")
  if(EXISTS "${origin_file}")
    file(READ "${origin_file}" origin)
    string(STRIP "${origin}" origin)
  endif()
  if(STUNT_AD_REQUIRE_PASSPHRASE AND NOT origin STREQUAL "environment")
    message(FATAL_ERROR "STUNT_AD_REQUIRE_PASSPHRASE is on: set STUNTDRIVE_AD_PASSPHRASE when configuring")
  endif()
  if(NOT EXISTS "${STUNT_AD_PASSPHRASE_FILE}")
    # A development phrase: it only has to differ between trees and stay out of the sources, not to
    # withstand an attacker (CMake's generator is not a secure one). Releases bring their own.
    string(RANDOM LENGTH 15
      ALPHABET "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789" generated)
    _stunt_write_private_file("${STUNT_AD_PASSPHRASE_FILE}" "${generated}\n")
    _stunt_write_private_file("${origin_file}" "generated\n")
    message(STATUS "Ad document pass phrase: generated for this build tree in ${STUNT_AD_PASSPHRASE_FILE}")
  endif()
endfunction()

_stunt_set_up_ad_passphrase()

# stunt_encipher_ad_document(SOURCE <plain xml> OUTPUT <file> [TARGET <name>])
# Enciphers SOURCE with stuntdrive-adconfig and this tree's pass phrase into OUTPUT as part of the
# default build. Re-runs when the source, the phrase or the tool changes. TARGET names the custom
# target (default: ad_document_ plus the output path inside the build tree).
function(stunt_encipher_ad_document)
  cmake_parse_arguments(D "" "SOURCE;OUTPUT;TARGET" "" ${ARGN})
  if(NOT D_SOURCE OR NOT D_OUTPUT)
    message(FATAL_ERROR "stunt_encipher_ad_document needs SOURCE and OUTPUT")
  endif()
  if(NOT EXISTS "${D_SOURCE}")
    message(FATAL_ERROR "stunt_encipher_ad_document: no document at ${D_SOURCE}")
  endif()
  file(RELATIVE_PATH shown "${CMAKE_BINARY_DIR}" "${D_OUTPUT}")
  if(NOT D_TARGET)
    string(MAKE_C_IDENTIFIER "ad_document_${shown}" D_TARGET)
  endif()
  get_filename_component(output_dir "${D_OUTPUT}" DIRECTORY)
  add_custom_command(
    OUTPUT "${D_OUTPUT}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${output_dir}"
    COMMAND ${CMAKE_COMMAND}
      "-DTOOL=$<TARGET_FILE:stuntdrive-adconfig>"
      "-DSOURCE=${D_SOURCE}"
      "-DOUTPUT=${D_OUTPUT}"
      "-DPASS_FILE=${STUNT_AD_PASSPHRASE_FILE}"
      -P "${CMAKE_CURRENT_FUNCTION_LIST_FILE}"
    DEPENDS stuntdrive-adconfig "${D_SOURCE}" "${STUNT_AD_PASSPHRASE_FILE}" "${CMAKE_CURRENT_FUNCTION_LIST_FILE}"
    COMMENT "Enciphering the ad configuration document into ${shown}"
    VERBATIM)
  add_custom_target(${D_TARGET} ALL DEPENDS "${D_OUTPUT}")
endfunction()

# Files of the build tree that hold the phrase are kept from other users: the generated source (above),
# the object and static library it compiles into (mode 600) and every executable linked with them
# (mode 700; the shipped game necessarily carries the phrase): their compile and link steps run under
# cmake/private-output. The phrase's object bypasses the compiler cache, whose files outlive the build
# tree and are shared between trees. Runs once every target of
# the project exists, at the end of the top-level directory.
function(_stunt_links_phrase target out)
  set(${out} FALSE PARENT_SCOPE)
  get_property(seen GLOBAL PROPERTY _STUNT_PHRASE_SEEN)
  if(target IN_LIST seen)
    get_property(holders GLOBAL PROPERTY _STUNT_PHRASE_HOLDERS)
    if(target IN_LIST holders)
      set(${out} TRUE PARENT_SCOPE)
    endif()
    return()
  endif()
  set_property(GLOBAL APPEND PROPERTY _STUNT_PHRASE_SEEN ${target})
  if(target STREQUAL "ads_build_passphrase")
    set_property(GLOBAL APPEND PROPERTY _STUNT_PHRASE_HOLDERS ${target})
    set(${out} TRUE PARENT_SCOPE)
    return()
  endif()
  get_target_property(type ${target} TYPE)
  set(links "")
  foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
    if(type STREQUAL "INTERFACE_LIBRARY" AND property STREQUAL "LINK_LIBRARIES")
      continue()
    endif()
    get_target_property(listed ${target} ${property})
    if(listed)
      list(APPEND links ${listed})
    endif()
  endforeach()
  foreach(link IN LISTS links)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
    if(TARGET ${link})
      _stunt_links_phrase(${link} holds)
      if(holds)
        set_property(GLOBAL APPEND PROPERTY _STUNT_PHRASE_HOLDERS ${target})
        set(${out} TRUE PARENT_SCOPE)
        return()
      endif()
    endif()
  endforeach()
endfunction()

function(_stunt_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    _stunt_targets_below(${sub} below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(_stunt_protect_phrase_holders)
  if(NOT TARGET ads_build_passphrase)
    return()
  endif()
  set(private "${CMAKE_SOURCE_DIR}/cmake/private-output")
  set_target_properties(ads_build_passphrase PROPERTIES CXX_COMPILER_LAUNCHER "${private}" RULE_LAUNCH_LINK "${private}")
  _stunt_targets_below(${CMAKE_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL "EXECUTABLE")
      continue()
    endif()
    _stunt_links_phrase(${target} holds)
    if(holds)
      set_target_properties(${target} PROPERTIES RULE_LAUNCH_LINK "${private}")
    endif()
  endforeach()
endfunction()

cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _stunt_protect_phrase_holders)
