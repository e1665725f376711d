/*
 * Keeps the settings as one JSON object in memory: getters only look into it, while setters change
 * it and have Save() write all of it out. Load() must come before the first Set, because a Set on
 * the still empty object would replace the file without its stored values.
 */
#include "host/platform/HostSettings.h"

#include "host/core/Log.h"
#include "host/platform/FileHelpers.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <system_error>

namespace host
{

struct HostSettings::Values
{
    // Starts as an object, not null, so saving with nothing set writes {}, which Load() accepts.
    nlohmann::json object = nlohmann::json::object();
};

HostSettings::HostSettings(std::filesystem::path file) : m_file(std::move(file)), m_values(new Values) {}

HostSettings::~HostSettings() { delete m_values; }

bool HostSettings::Load()
{
    // Counted before the outcome is known, since even a failed load drops the values held until
    // now.
    ++m_revision;
    m_values->object = nlohmann::json::object();
    std::optional<std::string> bytes = ReadFile(m_file);
    if (!bytes)
        return false;
    // With exceptions turned off, bad text yields a discarded value. Valid JSON of another shape,
    // such as an array, is turned away too.
    nlohmann::json parsed = nlohmann::json::parse(*bytes, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object())
    {
        std::filesystem::path aside = m_file;
        // "host-settings.json" becomes "host-settings.json.bad", out of the way of the next
        // Save().
        aside += ".bad";
        std::error_code ec;
        std::filesystem::rename(m_file, aside, ec);
        LogWarning("host settings: " + m_file.string() + " is not a settings object; set aside as " +
                   aside.filename().string() + ", defaults used");
        return false;
    }
    m_values->object = std::move(parsed);
    return true;
}

bool HostSettings::Has(std::string_view key) const { return m_values->object.contains(key); }

int HostSettings::GetInt(std::string_view key, int fallback) const
{
    auto it = m_values->object.find(key);
    // A stored 3.0 is a floating-point number in JSON terms, so it gives the fallback and not 3.
    if (it == m_values->object.end() || !it->is_number_integer())
        return fallback;
    return it->get<int>();
}

float HostSettings::GetFloat(std::string_view key, float fallback) const
{
    auto it = m_values->object.find(key);
    if (it == m_values->object.end() || !it->is_number())
        return fallback;
    float value = it->get<float>();
    // 1e300 is a valid JSON number but too large for a float; the infinity it turns into is caught
    // here.
    return std::isfinite(value) ? value : fallback;
}

bool HostSettings::GetBool(std::string_view key, bool fallback) const
{
    auto it = m_values->object.find(key);
    if (it == m_values->object.end() || !it->is_boolean())
        return fallback;
    return it->get<bool>();
}

std::string HostSettings::GetString(std::string_view key, std::string_view fallback) const
{
    auto it = m_values->object.find(key);
    if (it == m_values->object.end() || !it->is_string())
        return std::string(fallback);
    return it->get<std::string>();
}

bool HostSettings::SetInt(std::string_view key, int value)
{
    m_values->object[std::string(key)] = value;
    return Save();
}

bool HostSettings::SetFloat(std::string_view key, float value)
{
    // JSON cannot express NaN or infinity; the library would write null, which GetFloat() would
    // not accept. The old value and the revision stay as they were.
    if (!std::isfinite(value))
    {
        LogWarning("host settings: refused a non-finite value for " + std::string(key));
        return false;
    }
    m_values->object[std::string(key)] = value;
    return Save();
}

bool HostSettings::SetBool(std::string_view key, bool value)
{
    m_values->object[std::string(key)] = value;
    return Save();
}

bool HostSettings::SetString(std::string_view key, std::string_view value)
{
    m_values->object[std::string(key)] = std::string(value);
    return Save();
}

bool HostSettings::SetStrings(std::span<const std::pair<std::string, std::string>> values)
{
    // All values go in before the single Save(), so the revision rises by one for the whole group;
    // of duplicate keys the last wins.
    for (const auto& [key, value] : values)
        m_values->object[key] = value;
    return Save();
}

bool HostSettings::Save()
{
    // Raised before the write because the value in memory has changed even if the disk refuses it.
    ++m_revision;
    std::error_code ec;
    // The error code is not examined: without the folder, WriteFileAtomic() cannot open its
    // temporary file, and it logs and returns false.
    std::filesystem::create_directories(m_file.parent_path(), ec);
    return WriteFileAtomic(m_file, m_values->object.dump(2) + "\n");
}

} // namespace host
