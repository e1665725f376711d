#pragma once
// AuthoredFile: reads one authored data file (car, level, scene list) from disk with a size bound, so
// a stray huge file cannot stall a scene load. Main thread only.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace host
{

inline constexpr std::size_t kMaxAuthoredFileBytes = 4u << 20; // far above any car or level file

// The whole file, or nullopt with error set to "<file>: <reason>".
[[nodiscard]] std::optional<std::string> ReadAuthoredFile(const std::filesystem::path& file,
                                                          std::string& error);

} // namespace host
