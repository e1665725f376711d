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
// Several writes that belong to one game operation (an award, a purchase) go into one Batch: they are
// committed together when the batch commits, or not at all. A store that cannot be written (read-only
// medium or folder) is opened read-only and still serves its values; a write that fails (read-only,
// disk full, I/O error) is logged once per run of failures and leaves a player-facing problem() text
// until a write succeeds again.
//
// Owns its database connection and prepared statements; SQLite types stay in the .cpp file.
// Main thread only.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3_stmt;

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
    // problem: what the player is told about it (see problem()); empty when memory was asked for.
    [[nodiscard]] static std::unique_ptr<KeyValueStore> OpenInMemory(std::string problem = {});

    // A scope whose writes commit together. Nested batches join the outermost one. After a failed
    // write inside a batch the remaining writes are skipped (they return false), so nothing of the
    // operation is committed on its own. A batch that is not committed rolls back when it ends.
    class Batch
    {
    public:
        explicit Batch(KeyValueStore& store);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        // True when every write of the batch is durable (for a nested batch: none of them failed so
        // far; the outermost commit decides). Commit once; later calls return the same answer.
        bool Commit();

    private:
        KeyValueStore& m_store;
        bool m_outermost = false;
        bool m_done = false;
        bool m_result = false;
    };

    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // Absent keys, and keys holding the other kind, read as defaultValue.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    // A set replaces the key's value and kind and is durable when it returns true (outside a batch),
    // or staged for the batch's commit (inside one). Failures (read-only, disk full, I/O error) return
    // false and are logged once per run of failures.
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value);
    bool HasKey(std::string_view key) const;

    // Every key as a JSON object of key -> number, keys in byte order; for diagnostics and tests.
    std::string DumpJson() const;

    // The database file; empty for an in-memory store.
    const std::filesystem::path& path() const { return m_path; }
    // True when the store was opened read-only because it could not be opened for writing.
    bool readOnly() const { return m_readOnly; }
    // Why progress is not being kept, in words for the player ("" while every write lands).
    const std::string& problem() const { return m_problem; }

private:
    struct Connection;
    KeyValueStore(std::filesystem::path path, std::unique_ptr<Connection> connection);

    bool Finish(sqlite3_stmt* statement, std::string_view key);
    void MarkReadOnly(const std::string& reason, int systemError);
    void WriteFailed(const std::string& what, int code);
    void WriteSucceeded();

    std::filesystem::path m_path;
    std::unique_ptr<Connection> m_connection;
    bool m_readOnly = false;
    std::string m_problem;
    int m_batchDepth = 0;
    bool m_batchFailed = false;
    int m_failedWrites = 0; // failures since the last logged one
};

} // namespace host
