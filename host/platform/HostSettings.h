#pragma once
// HostSettings: the host's own settings file, kept beside the store in the data folder.
//
// What the host itself remembers between runs and the game's key table must not hold: the default
// quality level, window mode and size, key bindings, music volume. One flat JSON object of named
// values ("host-settings.json"); a value is a number, a boolean or a string. A missing file gives the
// defaults; a file that does not parse is renamed aside (".bad") with one log line and the defaults
// are used, so a damaged file never blocks the game. Every Set writes the whole file atomically
// (temporary file, sync, rename). Revision() counts the loads and changes, so a part of the host that
// applies a setting (the window's mode, the key bindings) notices a change with one compare a frame
// instead of reading the file's values again. Main thread only.

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace host
{

class HostSettings
{
public:
    // file: the settings file; nothing is read until Load().
    explicit HostSettings(std::filesystem::path file);
    ~HostSettings();
    HostSettings(const HostSettings&) = delete;
    HostSettings& operator=(const HostSettings&) = delete;

    // Reads the file. False when it was missing or unreadable (the defaults then stand).
    bool Load();

    // The stored value, or fallback when the key is absent or holds another kind of value.
    int GetInt(std::string_view key, int fallback) const;
    float GetFloat(std::string_view key, float fallback) const;
    bool GetBool(std::string_view key, bool fallback) const;
    std::string GetString(std::string_view key, std::string_view fallback) const;
    bool Has(std::string_view key) const;

    // Stores a value and writes the file; false (logged) when the file could not be written; the
    // value is still kept for this run.
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value);
    bool SetBool(std::string_view key, bool value);
    bool SetString(std::string_view key, std::string_view value);
    // Several named strings at once, the file written once.
    bool SetStrings(std::span<const std::pair<std::string, std::string>> values);

    const std::filesystem::path& File() const { return m_file; }
    // Goes up by one on every Load and every Set.
    unsigned Revision() const { return m_revision; }

private:
    struct Values;
    bool Save();

    std::filesystem::path m_file;
    Values* m_values; // owned; kept out of the header so JSON stays private to the platform library
    unsigned m_revision = 0;
};

} // namespace host
