#pragma once
// CarFile: reads and checks a car file (docs/data-formats.md, "Car file").
// A file that breaks any rule is refused whole; the error names the file, the JSON path inside it and
// the reason. Pure functions; nothing is cached here. Main thread only (they log nothing themselves).

#include "game/data/CarDefinition.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace game
{

// Parses text as the car file of car expectedIndex; file is only used in the error text.
[[nodiscard]] std::optional<CarDefinition> ParseCarFile(std::string_view text, std::string_view file,
                                                        int expectedIndex, std::string& error);
// Reads and parses a file from disk.
[[nodiscard]] std::optional<CarDefinition> LoadCarFile(const std::filesystem::path& file, int expectedIndex,
                                                       std::string& error);

} // namespace game
