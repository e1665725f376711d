#pragma once
// GhostRun: the poses of one run of a level, one per fixed physics step from the end of the
// countdown, for the translucent ghost car of later attempts; and its file in the data folder
// ("ghosts/<scene>-<level>-car<car>.ghost", beside the best times). The file is little-endian:
//   "SDGHOST\0", version (u32), scene length (u32) and bytes, level (i32), car (i32),
//   step (f32, s), pose count (u32), then per pose position xyz and rotation xyzw (f32).
// Load refuses, with one log line, a file that is short or long, of another magic or version, of
// another scene, level or car, with more than kMaxPoses poses or a value that is not finite: a
// corrupt or foreign ghost is simply not shown. Plain data; main thread only for the files.

#include "host/core/math/Quaternion.h"
#include "host/core/math/Vector3.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game
{

struct GhostPose
{
    host::Vector3 position;
    host::Quaternion rotation;
};

struct GhostRun
{
    static constexpr std::uint32_t kVersion = 1;
    static constexpr std::size_t kMaxPoses = 50u * 60u * 30u; // half an hour at 50 Hz

    std::string scene;
    int level = 0;
    int car = 0;
    float stepSeconds = 0.02f;
    std::vector<GhostPose> poses;

    // The ghost file of scene, level and car in the platform's data folder (nullopt without one).
    static std::optional<std::filesystem::path> FileFor(std::string_view scene, int level, int car);

    [[nodiscard]] bool Save(const std::filesystem::path& file) const;
    static std::optional<GhostRun> Load(const std::filesystem::path& file, std::string_view scene, int level,
                                        int car);
};

} // namespace game
