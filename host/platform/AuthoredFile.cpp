// AuthoredFile: bounded whole-file reads for the data loaders.
#include "host/platform/AuthoredFile.h"

#include <fstream>
#include <system_error>

namespace host
{

std::optional<std::string> ReadAuthoredFile(const std::filesystem::path& file, std::string& error)
{
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec)
    {
        error = file.string() + ": cannot be read (" + ec.message() + ")";
        return std::nullopt;
    }
    // A file of exactly 4194304 bytes (4u << 20) still passes. Checking before the string below is
    // allocated means an oversized file costs no memory.
    if (size > kMaxAuthoredFileBytes)
    {
        error = file.string() + ": larger than " + std::to_string(kMaxAuthoredFileBytes) + " bytes";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    // A file that shrank after it was measured gives a short read, which sets the stream's fail
    // bit and ends here. An empty file succeeds and comes back as an empty string, not nullopt.
    if (!in || !in.read(bytes.data(), static_cast<std::streamsize>(bytes.size())))
    {
        error = file.string() + ": cannot be read";
        return std::nullopt;
    }
    return bytes;
}

} // namespace host
