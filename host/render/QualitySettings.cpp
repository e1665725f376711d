#include "host/render/QualitySettings.h"

#include "host/core/Log.h"

#include <array>
#include <string>

namespace host
{
namespace
{

// The game's menu offers low (0), medium (2) and high (3); 1, 4 and 5 exist for the command line and
// for faster or slower machines than a phone. Budgets are per effect: four wheels of tire smoke at
// ten particles a second and a seven-second life need 280, which the top levels keep whole.
constexpr std::array<QualityLevel, QualitySettings::kLevelCount> kLevels{{
    {"Very Low", 0.5f, false, 0.0f, 0, 64, false, 1, false},
    {"Low", 0.75f, false, 0.0f, 0, 128, true, 1, false},
    {"Medium", 1.0f, true, 40.0f, 0, 256, true, 1, false},
    {"High", 1.0f, true, 80.0f, 2, 512, true, 4, false},
    {"Very High", 1.0f, true, 100.0f, 4, 1024, true, 4, true},
    {"Ultra", 1.0f, true, 120.0f, 8, 2048, true, 4, true},
}};

int g_level = QualitySettings::kDefaultLevel;
std::uint64_t g_changeCount = 0;

} // namespace

bool QualitySettings::SetQualityLevel(int level)
{
    if (level < 0 || level >= kLevelCount)
    {
        LogError("quality level " + std::to_string(level) + " is outside 0.." +
                 std::to_string(kLevelCount - 1));
        return false;
    }
    if (level != g_level)
    {
        g_level = level;
        ++g_changeCount;
    }
    return true;
}

int QualitySettings::GetQualityLevel()
{
    return g_level;
}

const QualityLevel& QualitySettings::Current()
{
    return kLevels[static_cast<std::size_t>(g_level)];
}

const QualityLevel& QualitySettings::Level(int level)
{
    const int clamped = level < 0 ? 0 : (level >= kLevelCount ? kLevelCount - 1 : level);
    return kLevels[static_cast<std::size_t>(clamped)];
}

std::uint64_t QualitySettings::ChangeCount()
{
    return g_changeCount;
}

} // namespace host
