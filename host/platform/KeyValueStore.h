#pragma once
// KeyValueStore: the persistent key/value store that holds the player's progress and settings.
//
// One SQLite 3 database in WAL mode, one row per key; every value is a 32-bit int or a 32-bit float and
// the kind is stored beside it, so an int key never reads back as a float (the game keeps the two
// apart: a read of the wrong kind gives the caller's default). Every Set is committed with
// synchronous=FULL before it returns, so a crash or a kill right after a purchase keeps the purchase.
// A store file that turns out to be damaged is moved aside (kept for inspection, never deleted) and a
// fresh store takes its place, with an error line naming both paths.
//
// Owns its database connection and prepared statements; SQLite types stay in the .cpp file.
// Main thread only.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace host
{

class KeyValueStore
{
public:
    // Opens (or creates) the store at file, creating its folder when needed. A damaged file is moved
    // aside to "<file>.damaged-<UTC yyyymmddThhmmss>" (its -wal/-shm companions too) and replaced by a
    // fresh store. Returns nullptr, with an error logged, only when no usable store can be made there
    // (folder not writable, file locked by another process, ...).
    [[nodiscard]] static std::unique_ptr<KeyValueStore> Open(const std::filesystem::path& file);
    // A store that lives in memory only: the fallback when the data folder cannot hold one, so the
    // game still runs (its progress is then lost at exit).
    [[nodiscard]] static std::unique_ptr<KeyValueStore> OpenInMemory();

    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // Absent keys, and keys holding the other kind, read as defaultValue.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    // A set replaces the key's value and kind. Failures (disk full, I/O error) are logged.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    bool HasKey(std::string_view key) const;

    // Every key as a JSON object of key -> number, keys in byte order; for diagnostics and tests.
    std::string DumpJson() const;

    // The database file; empty for an in-memory store.
    const std::filesystem::path& path() const { return m_path; }

private:
    struct Connection;
    KeyValueStore(std::filesystem::path path, std::unique_ptr<Connection> connection);

    std::filesystem::path m_path;
    std::unique_ptr<Connection> m_connection;
};

} // namespace host
