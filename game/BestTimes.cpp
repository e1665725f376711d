// BestTimes: best finishing times in their own file.
#include "game/BestTimes.h"

#include "host/core/Log.h"
#include "host/platform/DataFolders.h"
#include "host/platform/FileHelpers.h"
#include "host/platform/Services.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace game
{

void BestTimes::FormatTime(float seconds, char* out, int size)
{
    // Works in whole tenths of a second: 83.47 s gives 834, so 834 / 600 = 1 minute, 83 % 60 = 23
    // seconds and 834 % 10 = 4, shown as "1:23.4".
    const int tenths = static_cast<int>(std::floor(std::max(seconds, 0.0f) * 10.0f));
    std::snprintf(out, static_cast<std::size_t>(size), "%d:%02d.%d", tenths / 600, (tenths / 10) % 60, tenths % 10);
}

BestTimes::BestTimes(std::filesystem::path file) : m_file(std::move(file)) {}

std::optional<std::filesystem::path> BestTimes::DefaultFile()
{
    const host::DataFolders* folders = host::Platform().folders;
    if (folders == nullptr)
        return std::nullopt;
    return folders->DataDir() / kFileName;
}

void BestTimes::Load()
{
    // Cleared before reading, so a missing or refused file leaves an empty table and not the
    // entries of an earlier load.
    m_entries.clear();
    const std::optional<std::string> text = host::ReadFile(m_file);
    if (!text)
        return;
    std::string problem;
    // With exceptions turned off, a syntax error comes back as a discarded value, which the first
    // check below catches.
    const nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    std::vector<Entry> entries;
    if (doc.is_discarded() || !doc.is_object())
        problem = "not a JSON object";
    else if (doc.value("format", "") != kFormat || doc.value("version", 0) != kVersion)
        problem = "another format or version";
    else if (!doc.contains("times") || !doc["times"].is_array())
        problem = "no times list";
    else
        for (const nlohmann::json& item : doc["times"])
        {
            // The types are checked before any get, which would throw on a mismatch. Level and car
            // must be JSON integers, so 3.0 is refused, while seconds may be written as 41 or
            // 41.2.
            if (!item.is_object() || !item.contains("scene") || !item["scene"].is_string() ||
                !item.contains("level") || !item["level"].is_number_integer() || !item.contains("car") ||
                !item["car"].is_number_integer() || !item.contains("seconds") || !item["seconds"].is_number())
            {
                problem = "an entry without scene, level, car and seconds";
                break;
            }
            const float seconds = item["seconds"].get<float>();
            // The same limits as in Record. A stored zero could never be beaten, since only a
            // smaller positive time replaces an entry.
            if (!std::isfinite(seconds) || seconds <= 0.0f)
            {
                problem = "a time that is not a positive number";
                break;
            }
            entries.push_back({item["scene"].get<std::string>(), item["level"].get<int>(), item["car"].get<int>(),
                               seconds});
        }
    if (!problem.empty())
    {
        std::error_code ec;
        // The error code overload keeps a failed rename from throwing out of Load.
        std::filesystem::rename(m_file, m_file.string() + ".bad", ec);
        host::LogWarning("best times: " + m_file.string() + " ignored (" + problem + "); set aside as .bad");
        return;
    }
    // Reached only when every entry passed, so one bad entry drops the whole list and the table is
    // never half filled.
    m_entries = std::move(entries);
}

std::optional<float> BestTimes::Best(std::string_view scene, int level, int car) const
{
    // Load does not refuse duplicates. The first match wins here and in Record, so both look at
    // the same entry.
    for (const Entry& e : m_entries)
        if (e.scene == scene && e.level == level && e.car == car)
            return e.seconds;
    return std::nullopt;
}

bool BestTimes::Record(std::string_view scene, int level, int car, float seconds)
{
    if (!std::isfinite(seconds) || seconds <= 0.0f)
        return false;
    for (Entry& e : m_entries)
        if (e.scene == scene && e.level == level && e.car == car)
        {
            // An equal time is no record: with 41.2 stored, another 41.2 returns false and writes
            // nothing.
            if (seconds >= e.seconds)
                return false;
            e.seconds = seconds;
            (void)Save();
            return true;
        }
    m_entries.push_back({std::string(scene), level, car, seconds});
    (void)Save();
    return true;
}

bool BestTimes::Save() const
{
    nlohmann::json times = nlohmann::json::array();
    // Each inner pair starts with a string, so the JSON library builds an object from the braces
    // and not an array of arrays.
    for (const Entry& e : m_entries)
        times.push_back({{"scene", e.scene}, {"level", e.level}, {"car", e.car}, {"seconds", e.seconds}});
    const nlohmann::json doc = {{"format", kFormat}, {"version", kVersion}, {"times", times}};
    std::error_code ec;
    // The error is not checked here; if the folder cannot be made, the write below fails and is
    // logged.
    std::filesystem::create_directories(m_file.parent_path(), ec);
    if (!host::WriteFileAtomic(m_file, doc.dump(2) + "\n"))
    {
        host::LogWarning("best times: could not write " + m_file.string());
        return false;
    }
    return true;
}

} // namespace game
