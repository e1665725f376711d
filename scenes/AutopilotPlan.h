#pragma once
// AutopilotPlan: the speed plan that rides beside a level file: "levelNN.drive.json" next to
// "levelNN.json", one target speed (m/s) and one boost flag per point of the level's path. A level
// without a plan file is driven at the autopilot's cruise speed; a plan that does not match its
// path (other length, speeds outside 0 .. 80 m/s) is refused with a log line and ignored the same
// way, because a wrong plan would be worse than none. Main thread only.

#include "game/data/LevelDefinition.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace scenes
{

struct AutopilotPlan
{
    std::vector<float> speeds;       // (m/s) per path point
    std::vector<std::uint8_t> boost; // 1: boost held from this point on
};

// "assets/levels/stunt/level07.json" -> "assets/levels/stunt/level07.drive.json".
std::filesystem::path PlanFileOf(const std::filesystem::path& levelFile);

// The plan of level, or nullopt (error set) when it has none or it is refused.
[[nodiscard]] std::optional<AutopilotPlan> LoadAutopilotPlan(const game::LevelDefinition& level,
                                                             std::string& error);

} // namespace scenes
