// AutopilotPlan: reading and checking a level's speed plan.
#include "scenes/AutopilotPlan.h"

#include "host/platform/AuthoredFile.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace scenes
{

namespace
{
// Finds the plan beside a level file, parses it and hands it over only when every entry has passed
// its check. A plan is tied to its level by position: entry i of speeds and of boost belongs to
// path point i. On a failure here, error names the file and mostly the JSON place, and no partly
// filled plan gets out.
constexpr float kMaxPlanSpeed = 80.0f; // (m/s) far above any car; a typo'd 800 is refused
}

std::filesystem::path PlanFileOf(const std::filesystem::path& levelFile)
{
    std::filesystem::path plan = levelFile;
    // Only the last extension is replaced: loop.json becomes loop.drive.json.
    plan.replace_extension(".drive.json");
    return plan;
}

std::optional<AutopilotPlan> LoadAutopilotPlan(const game::LevelDefinition& level, std::string& error)
{
    const std::filesystem::path file = PlanFileOf(level.sourceFile);
    if (!std::filesystem::exists(file))
    {
        error = file.string() + ": no plan";
        return std::nullopt;
    }
    std::optional<std::string> text = host::ReadAuthoredFile(file, error);
    if (!text)
        return std::nullopt;
    // With exceptions switched off, malformed text yields a discarded value, which the check below
    // turns into an ordinary error.
    const nlohmann::json root = nlohmann::json::parse(*text, nullptr, false);
    auto fail = [&](const std::string& where, const std::string& why) {
        error = file.string() + ": " + where + ": " + why;
        return std::nullopt;
    };
    if (root.is_discarded() || !root.is_object())
        return fail("/", "not a JSON object");
    if (root.value("format", "") != "stuntdrive.drive" || root.value("version", 0) != 1)
        return fail("/format", "expected \"stuntdrive.drive\" version 1");
    const auto speeds = root.find("speeds");
    const auto boost = root.find("boost");
    const std::size_t points = level.path.size();
    // A path edited without its plan usually changes the point count and is refused here.
    if (speeds == root.end() || !speeds->is_array() || speeds->size() != points)
        return fail("/speeds", "expected one speed per path point (" + std::to_string(points) + ")");
    if (boost == root.end() || !boost->is_array() || boost->size() != points)
        return fail("/boost", "expected one flag per path point (" + std::to_string(points) + ")");
    AutopilotPlan plan;
    plan.speeds.reserve(points);
    plan.boost.reserve(points);
    for (std::size_t i = 0; i < points; ++i)
    {
        const nlohmann::json& v = (*speeds)[i];
        // The type test must come first, since get<double> throws on a value that is not a number.
        if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < 0.0 ||
            v.get<double>() > kMaxPlanSpeed)
            return fail("/speeds/" + std::to_string(i), "expected a speed in 0 .. 80 m/s");
        const nlohmann::json& b = (*boost)[i];
        // Only the integers 0 and 1 pass; true and 1.0 are refused because neither is stored as an
        // integer.
        if (!b.is_number_integer() || (b.get<int>() != 0 && b.get<int>() != 1))
            return fail("/boost/" + std::to_string(i), "expected 0 or 1");
        plan.speeds.push_back(v.get<float>());
        plan.boost.push_back(static_cast<std::uint8_t>(b.get<int>()));
    }
    return plan;
}

} // namespace scenes
