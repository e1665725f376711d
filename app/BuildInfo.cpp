/*
 * Assembles the version report from build-time macros, compiler macros and two queries to the
 * physics engine. The STUNT_ macros get fallbacks, so the code also compiles when the build does
 * not define them.
 */
#include "app/BuildInfo.h"

#include "host/physics/PhysicsDiagnostics.h"

#ifndef STUNT_VERSION
#define STUNT_VERSION "0.0.0"
#endif
#ifndef STUNT_BUILD_TYPE
#define STUNT_BUILD_TYPE "unknown"
#endif
#ifndef STUNT_WINDOWED_BACKENDS
#define STUNT_WINDOWED_BACKENDS "none"
#endif

namespace app
{

const char* GameVersion() { return STUNT_VERSION; }

std::string VersionText()
{
    const int scalarBytes = host::PhysicsEngineScalarBytes();
    std::string text = std::string("stuntdrive ") + STUNT_VERSION + "\n";
    // Takes the two-digit year out of __cplusplus: 202002 / 100 is 2020, and 2020 % 100 gives 20.
    text += std::string("build: ") + STUNT_BUILD_TYPE + ", C++" + std::to_string(__cplusplus / 100 % 100) + ", ";
#if defined(__clang__)
    // Clang is tested first because it defines __GNUC__ as well.
    text += "clang " __clang_version__;
#elif defined(__GNUC__)
    text += "g++ " __VERSION__;
#endif
#if defined(__SANITIZE_ADDRESS__)
    text += ", address and undefined-behaviour sanitizers";
#endif
    text += "\n";
    text += std::string("physics: Bullet ") + host::PhysicsEngineVersion() + ", " +
            (scalarBytes == 4 ? "single" : scalarBytes == 8 ? "double" : "unknown") + " precision\n";
    text += std::string("windowed backends: ") + STUNT_WINDOWED_BACKENDS + "\n";
    return text;
}

} // namespace app
