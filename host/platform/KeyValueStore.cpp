#include "host/platform/KeyValueStore.h"

#include "host/core/Log.h"

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>
#include <system_error>
#include <utility>

namespace host
{

namespace
{
constexpr const char* kCreateTable = "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, kind "
                                     "INTEGER NOT NULL, value) WITHOUT ROWID";

// The kind column keeps ints and floats apart (SQLite alone would let a REAL read back as an int).
constexpr int kKindInt = 0;
constexpr int kKindFloat = 1;

// (bytes) Free space below which a store that cannot be opened for writing is taken to be on a full disk.
constexpr std::uintmax_t kNearlyFull = 64 * 1024;

// Long-lived statements: SQLite keeps them out of its lookaside so they do not crowd short ones.
constexpr unsigned kPersistent = SQLITE_PREPARE_PERSISTENT;

enum class OpenOutcome
{
    Ready,
    Damaged, // the file is not a usable store: move it aside and start afresh
    Failed,  // the file could not be opened at all (permissions, locked, ...): leave it alone
};

bool IsDamageCode(int rc)
{
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Resets a statement when a call is done with it, whatever path it leaves by.
struct StatementReset
{
    sqlite3_stmt* statement;
    ~StatementReset() { sqlite3_reset(statement); }
};

void BindKey(sqlite3_stmt* statement, std::string_view key)
{
    // A null pointer would bind SQL NULL rather than the empty text.
    const char* text = key.empty() ? "" : key.data();
    sqlite3_bind_text(statement, 1, text, static_cast<int>(key.size()), SQLITE_STATIC);
}

// Runs a statement to completion; returns the SQLite code and, if asked, the first row's first column.
int QueryFirst(sqlite3* db, const char* sql, std::string* firstValue)
{
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK)
        return rc;
    bool first = true;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
    {
        if (first && firstValue)
        {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            *firstValue = text ? reinterpret_cast<const char*>(text) : "";
        }
        first = false;
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// A file: URI for path, with every byte that URI syntax gives a meaning percent-encoded.
std::string FileUri(const std::filesystem::path& path)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::absolute(path, ec);
    for (const unsigned char c : (ec ? path : full).string())
    {
        const bool plain = std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
        if (plain)
        {
            uri += static_cast<char>(c);
            continue;
        }
        uri += '%';
        uri += kHex[c >> 4];
        uri += kHex[c & 15];
    }
    return uri;
}

// What the player is told when a write fails with code; systemError (errno) tells a full disk or a
// read-only medium apart where SQLite only says it could not do its I/O.
std::string ProblemFor(int code, int systemError = 0)
{
    if (systemError == ENOSPC || systemError == EDQUOT)
        code = SQLITE_FULL;
    else if (systemError == EROFS || systemError == EACCES || systemError == EPERM)
        code = SQLITE_READONLY;
    switch (code & 0xff)
    {
    case SQLITE_READONLY:
        return "Progress cannot be saved: the save folder is read-only.";
    case SQLITE_FULL:
        return "Progress cannot be saved: the disk is full.";
    default:
        return "Progress cannot be saved: the disk reports an error.";
    }
}

std::string UtcStamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%S", &utc);
    return text;
}

// Renames the damaged file and its companions so SQLite can never pair a stale journal with the
// fresh store. Returns the new name of the main file, or an empty path after logging why not.
std::filesystem::path MoveAside(const std::filesystem::path& file)
{
    namespace fs = std::filesystem;
    const std::string base = file.string() + ".damaged-" + UtcStamp();
    fs::path aside = base;
    std::error_code ec;
    for (int n = 2; fs::exists(aside, ec) && n < 1000; ++n)
        aside = base + "-" + std::to_string(n);

    fs::rename(file, aside, ec);
    if (ec)
    {
        LogError("store: cannot move damaged file " + file.string() + " aside: " + ec.message());
        return {};
    }
    for (const char* companion : {"-wal", "-shm", "-journal"})
    {
        const fs::path from = file.string() + companion;
        if (!fs::exists(from, ec))
            continue;
        fs::rename(from, aside.string() + companion, ec);
        if (ec)
        {
            LogError("store: cannot move " + from.string() + " aside: " + ec.message());
            return {};
        }
    }
    return aside;
}
} // namespace

struct KeyValueStore::Connection
{
    sqlite3* db = nullptr;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* set = nullptr;
    sqlite3_stmt* has = nullptr;
    int systemError = 0; // errno behind the last failed Open

    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection()
    {
        sqlite3_finalize(get);
        sqlite3_finalize(set);
        sqlite3_finalize(has);
        sqlite3_close(db);
    }

    int Run(const char* sql) { return QueryFirst(db, sql, nullptr); }

    // Opens an existing store for reading only, for a medium or folder that cannot be written. A
    // write-ahead-log store normally needs its shared-memory file; where that cannot be made either,
    // the file is read as immutable (nothing else may be writing it then: it is read-only to us all).
    bool OpenReadOnly(const std::filesystem::path& file, std::string& reason)
    {
        for (const char* options : {"?mode=ro", "?mode=ro&immutable=1"})
        {
            sqlite3_close(db);
            db = nullptr;
            const std::string uri = FileUri(file) + options;
            constexpr int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
            int rc = sqlite3_open_v2(uri.c_str(), &db, flags, nullptr);
            if (rc == SQLITE_OK)
            {
                sqlite3_busy_timeout(db, 2000);
                rc = Run("SELECT count(*) FROM kv");
            }
            if (rc == SQLITE_OK && PrepareStatements() == SQLITE_OK)
                return true;
            reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        }
        return false;
    }

    int PrepareStatements()
    {
        const auto prepare = [&](const char* sql, sqlite3_stmt** statement)
        { return sqlite3_prepare_v3(db, sql, -1, kPersistent, statement, nullptr); };
        int rc = prepare("SELECT kind, value FROM kv WHERE key = ?1", &get);
        if (rc == SQLITE_OK)
            rc = prepare("INSERT INTO kv (key, kind, value) VALUES (?1, ?2, ?3)"
                         " ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                         &set);
        if (rc == SQLITE_OK)
            rc = prepare("SELECT 1 FROM kv WHERE key = ?1", &has);
        return rc;
    }

    // Opens the database for use; on any outcome but Ready, reason says what went wrong.
    OpenOutcome Open(const std::string& file, std::string& reason)
    {
        constexpr int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        int rc = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
        if (rc != SQLITE_OK)
        {
            reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
            systemError = db ? sqlite3_system_errno(db) : 0;
            return OpenOutcome::Failed;
        }
        // Another process of the game may hold the write lock for a moment.
        sqlite3_busy_timeout(db, 2000);

        const auto fail = [&](int code)
        {
            reason = sqlite3_errmsg(db);
            systemError = sqlite3_system_errno(db);
            return IsDamageCode(code) ? OpenOutcome::Damaged : OpenOutcome::Failed;
        };
        if ((rc = Run("PRAGMA journal_mode=WAL")) != SQLITE_OK)
            return fail(rc);
        // FULL makes each commit sync the log, so a set is on disk when it returns.
        if ((rc = Run("PRAGMA synchronous=FULL")) != SQLITE_OK)
            return fail(rc);
        if ((rc = Run(kCreateTable)) != SQLITE_OK)
            return fail(rc);

        if ((rc = PrepareStatements()) != SQLITE_OK)
            return fail(rc);
        return OpenOutcome::Ready;
    }
};

namespace
{
// Decides whether an existing file can serve as the store, without changing a byte of it or of its
// companions: a read-write connection would switch the journal mode (rewriting the header) and, on
// close, fold or delete a -wal file, destroying exactly what a damaged store must keep.
OpenOutcome Inspect(const std::filesystem::path& file, std::string& reason)
{
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec || size == 0)
        return OpenOutcome::Ready; // absent or empty: SQLite makes a new database of it

    // Not even the header of a database: leave SQLite out of it (it would take the -wal for its own).
    char header[16] = {};
    {
        std::ifstream in(file, std::ios::binary);
        in.read(header, sizeof header);
        if (!in)
        {
            reason = "not a database (too short or unreadable)";
            return OpenOutcome::Damaged;
        }
    }
    if (size < 100 || std::memcmp(header, "SQLite format 3", 16) != 0)
    {
        reason = "not a database";
        return OpenOutcome::Damaged;
    }

    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK)
    {
        reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        return OpenOutcome::Failed;
    }
    sqlite3_busy_timeout(db, 2000);

    OpenOutcome outcome = OpenOutcome::Ready;
    std::string integrity;
    std::string table;
    if ((rc = QueryFirst(db, "PRAGMA quick_check", &integrity)) != SQLITE_OK)
    {
        reason = sqlite3_errmsg(db);
        outcome = IsDamageCode(rc) ? OpenOutcome::Damaged : OpenOutcome::Failed;
    }
    else if (integrity != "ok")
    {
        reason = "integrity check failed: " + integrity;
        outcome = OpenOutcome::Damaged;
    }
    else if ((rc = QueryFirst(db, "SELECT name FROM sqlite_schema WHERE type = 'table' AND name = 'kv'",
                              &table)) != SQLITE_OK)
    {
        reason = sqlite3_errmsg(db);
        outcome = IsDamageCode(rc) ? OpenOutcome::Damaged : OpenOutcome::Failed;
    }
    else if (!table.empty() &&
             QueryFirst(db, "SELECT key, kind, value FROM kv LIMIT 0", nullptr) != SQLITE_OK)
    {
        // A healthy database whose table has another shape is not ours to use: keep it aside.
        reason = std::string("not a key/value store: ") + sqlite3_errmsg(db);
        outcome = OpenOutcome::Damaged;
    }
    sqlite3_close(db);
    return outcome;
}
} // namespace

KeyValueStore::KeyValueStore(std::filesystem::path path, std::unique_ptr<Connection> connection)
    : m_path(std::move(path)), m_connection(std::move(connection))
{
}

KeyValueStore::~KeyValueStore() = default;

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const std::filesystem::path& file)
{
    std::error_code ec;
    if (file.has_parent_path())
    {
        std::filesystem::create_directories(file.parent_path(), ec);
        if (ec)
        {
            LogError("store: cannot create folder " + file.parent_path().string() + ": " + ec.message());
            return nullptr;
        }
    }

    // A folder, pipe or device in the store's place is left alone: opening a pipe would block.
    const std::filesystem::file_status status = std::filesystem::status(file, ec);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
    {
        LogError("store: cannot open " + file.string() + ": it is not a regular file");
        return nullptr;
    }

    std::string reason;
    OpenOutcome outcome = Inspect(file, reason);
    int systemError = 0;
    if (outcome == OpenOutcome::Ready)
    {
        auto connection = std::make_unique<Connection>();
        outcome = connection->Open(file.string(), reason);
        systemError = connection->systemError;
        if (outcome == OpenOutcome::Ready)
        {
            auto store = std::unique_ptr<KeyValueStore>(new KeyValueStore(file, std::move(connection)));
            if (sqlite3_db_readonly(store->m_connection->db, "main") == 1)
                store->MarkReadOnly("opened read-only by the system", EROFS);
            return store;
        }
    }
    if (outcome == OpenOutcome::Failed)
    {
        // Saved progress is still shown where the file can be read but not written.
        auto connection = std::make_unique<Connection>();
        std::string readReason;
        if (std::filesystem::file_size(file, ec) > 0 && !ec && connection->OpenReadOnly(file, readReason))
        {
            // The shared-memory file of a full disk fails without a system error: look at the space.
            const std::filesystem::space_info space = std::filesystem::space(file.parent_path(), ec);
            if (systemError == 0 && !ec && space.available < kNearlyFull)
                systemError = ENOSPC;
            auto store = std::unique_ptr<KeyValueStore>(new KeyValueStore(file, std::move(connection)));
            store->MarkReadOnly(reason, systemError);
            return store;
        }
        LogError("store: cannot open " + file.string() + ": " + reason);
        return nullptr;
    }

    const std::filesystem::path aside = MoveAside(file);
    if (aside.empty())
    {
        LogError("store: " + file.string() + " is damaged (" + reason + ") and was left in place");
        return nullptr;
    }
    LogError("store: " + file.string() + " was damaged (" + reason + "); kept it as " + aside.string() +
             " and started a fresh store");

    auto connection = std::make_unique<Connection>();
    outcome = connection->Open(file.string(), reason);
    if (outcome != OpenOutcome::Ready)
    {
        LogError("store: cannot create a fresh store at " + file.string() + ": " + reason);
        return nullptr;
    }
    return std::unique_ptr<KeyValueStore>(new KeyValueStore(file, std::move(connection)));
}

void KeyValueStore::MarkReadOnly(const std::string& reason, int systemError)
{
    m_readOnly = true;
    m_problem = ProblemFor(SQLITE_READONLY, systemError);
    LogError("store: " + m_path.string() + " cannot be written (" + reason +
             "); its values are read and nothing new is kept");
}

std::unique_ptr<KeyValueStore> KeyValueStore::OpenInMemory(std::string problem)
{
    std::string reason;
    auto connection = std::make_unique<Connection>();
    if (connection->Open(":memory:", reason) != OpenOutcome::Ready)
    {
        LogError("store: cannot create an in-memory store: " + reason);
        return nullptr;
    }
    auto store = std::unique_ptr<KeyValueStore>(new KeyValueStore({}, std::move(connection)));
    store->m_problem = std::move(problem);
    return store;
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const
{
    sqlite3_stmt* statement = m_connection->get;
    StatementReset reset{statement};
    BindKey(statement, key);
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW)
        return sqlite3_column_int(statement, 0) == kKindInt ? sqlite3_column_int(statement, 1) : defaultValue;
    if (rc != SQLITE_DONE)
        LogError("store: cannot read '" + std::string(key) + "': " + sqlite3_errmsg(m_connection->db));
    return defaultValue;
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const
{
    sqlite3_stmt* statement = m_connection->get;
    StatementReset reset{statement};
    BindKey(statement, key);
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW)
    {
        if (sqlite3_column_int(statement, 0) != kKindFloat)
            return defaultValue;
        // SQLite stores a NaN as NULL; give it back as a NaN rather than as 0.
        if (sqlite3_column_type(statement, 1) == SQLITE_NULL)
            return std::numeric_limits<float>::quiet_NaN();
        return static_cast<float>(sqlite3_column_double(statement, 1));
    }
    if (rc != SQLITE_DONE)
        LogError("store: cannot read '" + std::string(key) + "': " + sqlite3_errmsg(m_connection->db));
    return defaultValue;
}

bool KeyValueStore::SetInt(std::string_view key, int value)
{
    if (m_batchDepth > 0 && m_batchFailed)
        return false;
    sqlite3_stmt* statement = m_connection->set;
    StatementReset reset{statement};
    BindKey(statement, key);
    sqlite3_bind_int(statement, 2, kKindInt);
    sqlite3_bind_int(statement, 3, value);
    return Finish(statement, key);
}

bool KeyValueStore::SetFloat(std::string_view key, float value)
{
    if (m_batchDepth > 0 && m_batchFailed)
        return false;
    sqlite3_stmt* statement = m_connection->set;
    StatementReset reset{statement};
    BindKey(statement, key);
    sqlite3_bind_int(statement, 2, kKindFloat);
    sqlite3_bind_double(statement, 3, static_cast<double>(value));
    return Finish(statement, key);
}

bool KeyValueStore::Finish(sqlite3_stmt* statement, std::string_view key)
{
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_DONE)
    {
        if (m_batchDepth == 0)
            WriteSucceeded();
        return true;
    }
    if (m_batchDepth > 0)
        m_batchFailed = true;
    WriteFailed("cannot write '" + std::string(key) + "'", rc);
    return false;
}

void KeyValueStore::WriteFailed(const std::string& what, int code)
{
    // The first failure of a run of them is logged; the rest are counted into the next line.
    // A read-only store said why when it was opened.
    if (m_failedWrites++ > 0 || m_readOnly)
        return;
    m_problem = ProblemFor(code, sqlite3_system_errno(m_connection->db));
    LogError("store: " + what + ": " + sqlite3_errmsg(m_connection->db) +
             "; later failures are counted, not logged");
}

void KeyValueStore::WriteSucceeded()
{
    if (m_failedWrites == 0)
        return;
    LogInfo("store: writes land again after " + std::to_string(m_failedWrites) + " failed");
    m_failedWrites = 0;
    m_problem.clear();
}

KeyValueStore::Batch::Batch(KeyValueStore& store) : m_store(store)
{
    m_outermost = store.m_batchDepth++ == 0;
    if (!m_outermost)
        return;
    store.m_batchFailed = false;
    // IMMEDIATE takes the write lock now, so the operation cannot meet a busy store half-way.
    const int rc = store.m_connection->Run("BEGIN IMMEDIATE");
    if (rc != SQLITE_OK)
    {
        store.m_batchFailed = true;
        store.WriteFailed("cannot begin a batch", rc);
    }
}

bool KeyValueStore::Batch::Commit()
{
    if (m_done)
        return m_result;
    m_done = true;
    if (!m_outermost)
        return m_result = !m_store.m_batchFailed;
    sqlite3* db = m_store.m_connection->db;
    if (m_store.m_batchFailed)
    {
        if (!sqlite3_get_autocommit(db))
            m_store.m_connection->Run("ROLLBACK");
        return m_result = false;
    }
    const int rc = m_store.m_connection->Run("COMMIT");
    if (rc != SQLITE_OK)
    {
        m_store.WriteFailed("cannot commit a batch", rc);
        if (!sqlite3_get_autocommit(db))
            m_store.m_connection->Run("ROLLBACK");
        m_store.m_batchFailed = true;
        return m_result = false;
    }
    m_store.WriteSucceeded();
    return m_result = true;
}

KeyValueStore::Batch::~Batch()
{
    if (!m_done && m_outermost)
    {
        m_store.m_batchFailed = true; // an outermost batch left without a commit is given up
        Commit();
    }
    else if (!m_done)
    {
        m_store.m_batchFailed = true; // a nested batch given up takes the whole operation with it
    }
    --m_store.m_batchDepth;
}

bool KeyValueStore::HasKey(std::string_view key) const
{
    sqlite3_stmt* statement = m_connection->has;
    StatementReset reset{statement};
    BindKey(statement, key);
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        LogError("store: cannot read '" + std::string(key) + "': " + sqlite3_errmsg(m_connection->db));
    return rc == SQLITE_ROW;
}

std::string KeyValueStore::DumpJson() const
{
    nlohmann::json object = nlohmann::json::object();
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_connection->db, "SELECT key, kind, value FROM kv ORDER BY key", -1, &statement,
                           nullptr) != SQLITE_OK)
    {
        LogError(std::string("store: cannot list keys: ") + sqlite3_errmsg(m_connection->db));
        return "{}";
    }
    while (sqlite3_step(statement) == SQLITE_ROW)
    {
        const unsigned char* keyText = sqlite3_column_text(statement, 0);
        const std::string key(reinterpret_cast<const char*>(keyText), sqlite3_column_bytes(statement, 0));
        if (sqlite3_column_int(statement, 1) == kKindInt)
        {
            object[key] = sqlite3_column_int(statement, 2);
            continue;
        }
        const float value = sqlite3_column_type(statement, 2) == SQLITE_NULL
                                ? std::numeric_limits<float>::quiet_NaN()
                                : static_cast<float>(sqlite3_column_double(statement, 2));
        if (!std::isfinite(value))
        {
            object[key] = nullptr; // JSON has no NaN or infinity
            continue;
        }
        // Print the float's own shortest form (0.1, not 0.10000000149011612).
        char text[32];
        const auto written = std::to_chars(text, text + sizeof text, value);
        double shortest = value;
        std::from_chars(text, written.ptr, shortest);
        object[key] = shortest;
    }
    sqlite3_finalize(statement);
    return object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace host
