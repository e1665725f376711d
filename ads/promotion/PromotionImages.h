#pragma once
// PromotionImages: the files of the cross-promotion image cache and the one way an image gets in or
// out of it. Shared by the cache fill of the reader, the icon widgets and the house interstitial.
//
// A promoted image is cached in the persistent data folder as package + link key + ".png" (icons
// "#icon", house images "%fulladd"), the package being the address's last path segment without its
// extension. Only bytes that decode as an image are kept, written through a temporary file and a
// rename, so a failed or truncated download never leaves a file behind; a cached file that no longer
// decodes is deleted and counts as missing. Files are never refreshed: once cached, an image is what
// the player sees for that package. Downloads go through the host web client (timeouts, size limit,
// certificate checks) to the address as rewritten by the development origin (AdOrigin.h).
// Main thread only.

#include "host/core/Routine.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace host
{
class Texture;
}

namespace ads
{

// The cache file of the image at address, or none when the address has no package name that is
// safe as a file name, or there is no data folder.
[[nodiscard]] std::optional<std::filesystem::path> CacheFileOf(std::string_view address,
                                                               std::string_view linkKey);

// The decoded cached image, or nullptr when the file is missing or unreadable. A file that is there
// but does not decode is deleted (logged), so the next fill downloads it again.
[[nodiscard]] std::shared_ptr<host::Texture> LoadCachedImage(const std::filesystem::path& file);

// What one download ended with.
struct ImageDownload
{
    std::shared_ptr<host::Texture> texture; // the decoded image; nullptr when the download failed
    bool stored = false;                    // the bytes are now the cache file
};

// A routine to co_await: downloads address (one GET through the host web client) and, when the
// bytes decode as an image, stores them as file and fills result. A failed request, bytes that are
// no image and a failed write all leave result.texture null, with a log line saying why. result
// must outlive the routine (keep it in the awaiting routine's frame).
host::Routine DownloadImage(std::string address, std::filesystem::path file, ImageDownload& result);

// A routine to co_await: the image of address from its cache file when that is there and decodes,
// else from one download that is then cached. An address without a cache file name fails at once.
host::Routine LoadPromotionImage(std::string address, std::string linkKey, ImageDownload& result);

} // namespace ads
