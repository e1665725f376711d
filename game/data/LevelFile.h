#pragma once
// LevelFile: reads and checks a level file (docs/data-formats.md, "Level file").
// A file that breaks any rule is refused whole; the error names the file, the JSON path inside it and
// the reason. Among the rules: the start marker sits at the scene root (a "parent" is refused, since
// the car spawns with the marker's local rotation while the first reset pose uses its world
// rotation, and only at the root are the two the same), and the drivable path runs from the start
// marker into the finish. Pure functions; nothing is cached here.

#include "game/data/LevelDefinition.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace game
{

[[nodiscard]] std::optional<LevelDefinition> ParseLevelFile(std::string_view text, std::string_view file,
                                                            int expectedLevel, std::string& error);
[[nodiscard]] std::optional<LevelDefinition> LoadLevelFile(const std::filesystem::path& file,
                                                           int expectedLevel, std::string& error);

// True when point lies inside the oriented box (its faces included).
bool BoxContains(const LevelBox& box, host::Vector3 point);

} // namespace game
