#pragma once
// BuildInfo: what `stuntdrive --version` prints — the game's version and how this program was built
// (compiler, build type, the physics engine's version and precision, which windowed backends it has).

#include <string>

namespace app
{

const char* GameVersion(); // "1.0.0"
std::string VersionText(); // several lines, ending in a newline

} // namespace app
