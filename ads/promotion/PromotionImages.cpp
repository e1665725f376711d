/*
 * Turns a promoted image's address into a cache file and moves images between that file, the
 * network and memory. LoadPromotionImage ties the steps together: CacheFileOf names the file,
 * LoadCachedImage tries it, and DownloadImage runs only when that yields nothing. Bytes from disk
 * and from the network go through the same Decode, so both are held to one test of being an image.
 */
#include "ads/promotion/PromotionImages.h"

#include "ads/AdDocument.h"
#include "ads/AdOrigin.h"
#include "host/core/Log.h"
#include "host/platform/DataFolders.h"
#include "host/platform/Services.h"
#include "host/platform/WebAwait.h"
#include "host/platform/WebClient.h"
#include "host/render/Texture.h"

#include <span>
#include <system_error>

namespace ads
{

namespace
{
std::shared_ptr<host::Texture> Decode(std::string_view bytes, const std::filesystem::path& file)
{
    return host::Texture::FromPng(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
        file.filename().string());
}
} // namespace

// The link key keeps two images of one package apart: package "runner" with key "#icon" becomes
// "runner#icon.png".
std::optional<std::filesystem::path> CacheFileOf(std::string_view address, std::string_view linkKey)
{
    const host::DataFolders* folders = host::Platform().folders;
    const std::optional<std::string> package = PackageFromAddress(address, ".");
    if (folders == nullptr || !package)
        return std::nullopt;
    // PackageFromAddress only hands out plain single file names; the join stays inside the folder.
    return folders->DataDir() / (*package + std::string(linkKey) + ".png");
}

std::shared_ptr<host::Texture> LoadCachedImage(const std::filesystem::path& file)
{
    std::error_code error;
    // The error_code overload makes a file system error count as a missing file instead of
    // throwing.
    if (!std::filesystem::is_regular_file(file, error))
        return nullptr;
    const std::optional<std::string> bytes = host::ReadFile(file);
    if (!bytes)
        return nullptr;
    std::shared_ptr<host::Texture> texture = Decode(*bytes, file);
    if (!texture)
    {
        // Kept for ever otherwise: a damaged file would hide the promoted app in every later run.
        host::LogWarning("ads: cached image " + file.string() + " no longer decodes; deleted");
        std::filesystem::remove(file, error);
    }
    return texture;
}

// Address and file are taken by value so that the routine's frame owns them while it is suspended;
// result stays a reference to the caller's object.
host::Routine DownloadImage(std::string address, std::filesystem::path file, ImageDownload& result)
{
    result = {};
    host::WebClient* web = host::Platform().web;
    if (web == nullptr)
    {
        host::LogWarning("ads: no web client to download " + address);
        co_return;
    }
    // Only the request uses the rewritten address; the cache file was named before this call, so
    // the rewrite does not affect it.
    const std::shared_ptr<host::WebRequest> request = web->Get(WithAdOrigin(address));
    co_await host::Await(request);
    if (!request->Succeeded())
        co_return; // the web client has logged the address and the reason
    std::shared_ptr<host::Texture> texture = Decode(request->Text(), file);
    // Decoding comes before the write, so an error page served in place of a picture cannot
    // replace a cached file.
    if (!texture)
    {
        host::LogWarning("ads: " + address + " did not serve an image; nothing cached");
        co_return;
    }
    if (const host::DataFolders* folders = host::Platform().folders;
        folders != nullptr && !folders->EnsureDataDir())
        co_return;
    if (!host::WriteFileAtomic(file, request->Text()))
        co_return; // logged by the file helper; the old file, if any, is untouched
    // Reached only after the write succeeded, so a set texture always comes with stored being
    // true.
    result.texture = std::move(texture);
    result.stored = true;
}

host::Routine LoadPromotionImage(std::string address, std::string linkKey, ImageDownload& result)
{
    result = {};
    const std::optional<std::filesystem::path> file = CacheFileOf(address, linkKey);
    if (!file)
        co_return;
    if (std::shared_ptr<host::Texture> cached = LoadCachedImage(*file))
    {
        result.texture = std::move(cached);
        result.stored = true;
        co_return;
    }
    co_await DownloadImage(address, *file, result);
}

} // namespace ads
