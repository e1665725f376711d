// AssetPaths: the assets root lookup.
#include "game/AssetPaths.h"

#include <cstdlib>
#include <system_error>

#ifndef STUNT_DEFAULT_ASSETS_DIR
#define STUNT_DEFAULT_ASSETS_DIR ""
#endif

namespace game
{

namespace
{
std::filesystem::path& Override()
{
    static std::filesystem::path root;
    return root;
}

std::filesystem::path NextToExecutable()
{
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return {};
    // A build tree sits beside the source's assets folder; an installed program (prefix/bin) finds
    // them in prefix/share/stuntdrive/assets.
    const std::filesystem::path prefix = exe.parent_path().parent_path();
    for (const std::filesystem::path& candidate : {prefix / "assets", prefix / "share" / "stuntdrive" / "assets"})
        if (std::filesystem::is_directory(candidate / "cars", ec))
            return candidate;
    return {};
}
} // namespace

void SetAssetsRoot(const std::filesystem::path& root)
{
    Override() = root;
}

std::filesystem::path AssetsRoot()
{
    if (!Override().empty())
        return Override();
    if (const char* env = std::getenv("STUNT_ASSETS_DIR"); env != nullptr && *env != '\0')
        return env;
    if (std::filesystem::path near = NextToExecutable(); !near.empty())
        return near;
    return STUNT_DEFAULT_ASSETS_DIR;
}

} // namespace game
