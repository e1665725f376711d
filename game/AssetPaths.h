#pragma once
// AssetPaths: where the game finds its authored files (cars, levels) at run time.
// The root is, in order: the folder set with SetAssetsRoot (the app's command line, tests), the
// environment variable STUNT_ASSETS_DIR, the "assets" folder next to the executable's folder, the
// installed prefix/share/stuntdrive/assets (program in prefix/bin), and last the source tree's assets
// folder the build was configured from (developer runs).
// Main thread only.

#include <filesystem>

namespace game
{

void SetAssetsRoot(const std::filesystem::path& root); // empty: back to the defaults
std::filesystem::path AssetsRoot();
inline std::filesystem::path CarsDir()
{
    return AssetsRoot() / "cars";
}
inline std::filesystem::path LevelsDir()
{
    return AssetsRoot() / "levels";
}

} // namespace game
