#pragma once
// FileHelpers: small whole-file helpers for the data and streaming-assets folders.
//
// Whole files only: the game's files are small (configuration documents, cached images). Writes go
// to a temporary file that is synced and then renamed over the target, so a crash leaves either the
// old file or the new one, never half of each. Main thread only (failures go to the host log).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace host
{

// The whole file, or nullopt when it is missing or unreadable (only read errors are logged; a
// missing file is an ordinary answer, e.g. for the image cache).
[[nodiscard]] std::optional<std::string> ReadFile(const std::filesystem::path& file);

// Replaces file with bytes atomically (temporary file in the same folder, fsync, rename, folder
// fsync). Logs and returns false on failure, leaving any previous file untouched.
[[nodiscard]] bool WriteFileAtomic(const std::filesystem::path& file, std::string_view bytes);

// True when name can be used as one file name inside a folder: not empty, no '/' or '\\', no NUL,
// no "..", and not ".". Check every name that comes from outside data (downloaded documents).
[[nodiscard]] bool IsSafeFileName(std::string_view name);

} // namespace host
