// FaultVfs: a pass-through SQLite file layer that plays storage faults for one folder.
#include "support/FaultVfs.h"

#include <sqlite3.h>

#include <csignal>
#include <cstring>
#include <string>
#include <unistd.h>

namespace test_support
{

namespace
{
// The one set of settings behind every file and every call of the layer; Arm replaces all of it
// except the real layer.
struct State
{
    sqlite3_vfs* real = nullptr;
    std::string folder; // empty: no file is faulty
    StoreFault fault = StoreFault::None;
    int killAt = 0;
    int count = 0;
};

// Created on first use. Its real pointer also serves as the mark that Install has already run.
State& Current()
{
    static State state;
    return state;
}

bool IsFaulty(const char* name);

// One open file: our header, then the real layer's file of real->szOsFile bytes.
struct FaultFile
{
    // Must stay the first member: SQLite only knows the sqlite3_file pointer, and Wrap casts that
    // same address back to a FaultFile.
    sqlite3_file base;
    const char* name; // SQLite keeps it valid until the file is closed
    // Asked anew on each call and not stored at opening, so Arm and Disarm also take effect on
    // files that are already open.
    bool Faulty() const { return IsFaulty(name); }
    // The real layer's file begins right behind this header, in the extra room that Install
    // requests through the file size it registers.
    sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

FaultFile* Wrap(sqlite3_file* file)
{
    return reinterpret_cast<FaultFile*>(file);
}

// Compares the start of the path only, so a database's journal and WAL files in the folder are
// covered along with it. Files that SQLite opens without a name are never faulty.
bool IsFaulty(const char* name)
{
    const State& s = Current();
    return name != nullptr && !s.folder.empty() && std::strncmp(name, s.folder.c_str(), s.folder.size()) == 0;
}

// Counts a write or sync point of a faulty file; under KillAt, the Nth one never happens.
void Point()
{
    // Counting comes before the kill and the kill before the real call: with killAt = 3, two
    // points go through and the process dies before the third reaches the real layer. SIGKILL
    // cannot be caught, so no destructor or exit handler tidies up.
    State& s = Current();
    ++s.count;
    if (s.fault == StoreFault::KillAt && s.count == s.killAt)
        kill(getpid(), SIGKILL);
}

// Gives the code for a failed write. Truncate and Sync swap the I/O error for their own variant,
// while None and KillAt come out as SQLITE_OK and let the call through.
int WriteFault()
{
    switch (Current().fault)
    {
    case StoreFault::ReadOnly:
        return SQLITE_READONLY;
    case StoreFault::DiskFull:
        return SQLITE_FULL;
    case StoreFault::IoError:
        return SQLITE_IOERR_WRITE;
    default:
        return SQLITE_OK;
    }
}

int Close(sqlite3_file* f)
{
    FaultFile* file = Wrap(f);
    const int rc = file->Real()->pMethods ? file->Real()->pMethods->xClose(file->Real()) : SQLITE_OK;
    return rc;
}
int Read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset)
{
    return Wrap(f)->Real()->pMethods->xRead(Wrap(f)->Real(), buffer, amount, offset);
}
int Write(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset)
{
    FaultFile* file = Wrap(f);
    if (file->Faulty())
    {
        // Counted before the fault is chosen, so refused writes are part of the total too.
        Point();
        if (const int rc = WriteFault(); rc != SQLITE_OK)
            return rc;
    }
    return file->Real()->pMethods->xWrite(file->Real(), buffer, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size)
{
    FaultFile* file = Wrap(f);
    // Truncation can fail but is no counted point, so the numbers used for killAt refer to writes
    // and syncs alone.
    if (file->Faulty())
        if (const int rc = WriteFault(); rc != SQLITE_OK)
            return rc == SQLITE_IOERR_WRITE ? SQLITE_IOERR_TRUNCATE : rc;
    return file->Real()->pMethods->xTruncate(file->Real(), size);
}
int Sync(sqlite3_file* f, int flags)
{
    FaultFile* file = Wrap(f);
    if (file->Faulty())
    {
        Point();
        if (const int rc = WriteFault(); rc != SQLITE_OK)
            return rc == SQLITE_IOERR_WRITE ? SQLITE_IOERR_FSYNC : rc;
    }
    return file->Real()->pMethods->xSync(file->Real(), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size)
{
    return Wrap(f)->Real()->pMethods->xFileSize(Wrap(f)->Real(), size);
}
int Lock(sqlite3_file* f, int level)
{
    return Wrap(f)->Real()->pMethods->xLock(Wrap(f)->Real(), level);
}
int Unlock(sqlite3_file* f, int level)
{
    return Wrap(f)->Real()->pMethods->xUnlock(Wrap(f)->Real(), level);
}
int CheckReservedLock(sqlite3_file* f, int* out)
{
    return Wrap(f)->Real()->pMethods->xCheckReservedLock(Wrap(f)->Real(), out);
}
int FileControl(sqlite3_file* f, int op, void* arg)
{
    return Wrap(f)->Real()->pMethods->xFileControl(Wrap(f)->Real(), op, arg);
}
int SectorSize(sqlite3_file* f)
{
    return Wrap(f)->Real()->pMethods->xSectorSize(Wrap(f)->Real());
}
int DeviceCharacteristics(sqlite3_file* f)
{
    return Wrap(f)->Real()->pMethods->xDeviceCharacteristics(Wrap(f)->Real());
}
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out)
{
    return Wrap(f)->Real()->pMethods->xShmMap(Wrap(f)->Real(), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags)
{
    return Wrap(f)->Real()->pMethods->xShmLock(Wrap(f)->Real(), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f)
{
    Wrap(f)->Real()->pMethods->xShmBarrier(Wrap(f)->Real());
}
int ShmUnmap(sqlite3_file* f, int deleteFlag)
{
    return Wrap(f)->Real()->pMethods->xShmUnmap(Wrap(f)->Real(), deleteFlag);
}
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out)
{
    // No memory-mapped reads: every read goes through Read, like every write through Write.
    (void)f;
    (void)offset;
    (void)amount;
    *out = nullptr;
    // Success with a null pointer tells SQLite that no mapping is available, and it falls back to
    // an ordinary read.
    return SQLITE_OK;
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* page)
{
    return Wrap(f)->Real()->pMethods->xUnfetch(Wrap(f)->Real(), offset, page);
}

// Version 3 of the method table: the shared-memory calls, which WAL mode needs, came with version
// 2 and Fetch and Unfetch with version 3. The entries are matched by position, so their order must
// not change.
const sqlite3_io_methods kMethods = {3,        Close,   Read,        Write,       Truncate,   Sync,
                                     FileSize, Lock,    Unlock,      CheckReservedLock,      FileControl,
                                     SectorSize, DeviceCharacteristics, ShmMap, ShmLock,    ShmBarrier,
                                     ShmUnmap, Fetch,   Unfetch};

int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* f, int flags, int* outFlags)
{
    State& s = Current();
    FaultFile* file = Wrap(f);
    // SQLite closes a file after a failed open if its method table is set. Clearing it first keeps
    // the early return below from leading to a Close on a file that was never opened.
    file->base.pMethods = nullptr;
    file->name = name;
    file->Real()->pMethods = nullptr;
    if (IsFaulty(name) && s.fault == StoreFault::ReadOnly && (flags & SQLITE_OPEN_READWRITE))
    {
        int exists = 0;
        s.real->xAccess(s.real, name, SQLITE_ACCESS_EXISTS, &exists);
        if (!exists)
            return SQLITE_CANTOPEN; // nothing new can be made on a read-only medium
        // An existing file is still opened, but for reading only, and the real layer reports the
        // flags it used through outFlags.
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    (void)vfs;
    const int rc = s.real->xOpen(s.real, name, file->Real(), flags, outFlags);
    // Decided by the real file's table and not by rc: even after a failed open, a file with
    // methods has to be closed, and that call must come through our Close.
    if (file->Real()->pMethods != nullptr)
        file->base.pMethods = &kMethods;
    return rc;
}
int Delete(sqlite3_vfs*, const char* name, int syncDir)
{
    State& s = Current();
    // Only the read-only medium refuses deletion; a full disk or a write error lets it pass.
    if (IsFaulty(name) && s.fault == StoreFault::ReadOnly)
        return SQLITE_IOERR_DELETE;
    return s.real->xDelete(s.real, name, syncDir);
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out)
{
    State& s = Current();
    const int rc = s.real->xAccess(s.real, name, flags, out);
    // Only the question about write access gets a changed answer; whether a file exists is still
    // reported truthfully.
    if (IsFaulty(name) && s.fault == StoreFault::ReadOnly && flags == SQLITE_ACCESS_READWRITE)
        *out = 0;
    return rc;
}
// This and the calls below hand the real layer its own sqlite3_vfs instead of ours, because it may
// look up its private data there.
int FullPathname(sqlite3_vfs*, const char* name, int size, char* out)
{
    return Current().real->xFullPathname(Current().real, name, size, out);
}
void* DlOpen(sqlite3_vfs*, const char* name)
{
    return Current().real->xDlOpen(Current().real, name);
}
void DlError(sqlite3_vfs*, int size, char* out)
{
    Current().real->xDlError(Current().real, size, out);
}
void (*DlSym(sqlite3_vfs*, void* handle, const char* symbol))(void)
{
    return Current().real->xDlSym(Current().real, handle, symbol);
}
void DlClose(sqlite3_vfs*, void* handle)
{
    Current().real->xDlClose(Current().real, handle);
}
int Randomness(sqlite3_vfs*, int size, char* out)
{
    return Current().real->xRandomness(Current().real, size, out);
}
int Sleep(sqlite3_vfs*, int microseconds)
{
    return Current().real->xSleep(Current().real, microseconds);
}
int CurrentTime(sqlite3_vfs*, double* out)
{
    return Current().real->xCurrentTime(Current().real, out);
}
int GetLastError(sqlite3_vfs*, int size, char* out)
{
    return Current().real->xGetLastError(Current().real, size, out);
}
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out)
{
    return Current().real->xCurrentTimeInt64(Current().real, out);
}
} // namespace

void FaultVfs::Install()
{
    // Static because SQLite keeps the pointer after registration and does not copy the structure.
    static sqlite3_vfs vfs;
    State& s = Current();
    if (s.real != nullptr)
        return;
    sqlite3_initialize();
    // A null name asks for the current default. This has to happen before our own layer becomes
    // the default, or it would find itself and call itself without end.
    s.real = sqlite3_vfs_find(nullptr);
    // The file size is the sum of our header and the real layer's need: with a 16-byte header and
    // 120 bytes for the real file, SQLite sets aside 136 per file. Version 2 ends with
    // CurrentTimeInt64, so the three system-call entries after it stay null.
    vfs = sqlite3_vfs{2,
                      static_cast<int>(sizeof(FaultFile)) + s.real->szOsFile,
                      s.real->mxPathname,
                      nullptr,
                      "stunt-fault",
                      nullptr,
                      Open,
                      Delete,
                      Access,
                      FullPathname,
                      DlOpen,
                      DlError,
                      DlSym,
                      DlClose,
                      Randomness,
                      Sleep,
                      CurrentTime,
                      GetLastError,
                      CurrentTimeInt64,
                      nullptr,
                      nullptr,
                      nullptr};
    sqlite3_vfs_register(&vfs, 1);
}

void FaultVfs::Arm(const std::filesystem::path& folder, StoreFault fault, int killAt)
{
    State& s = Current();
    // SQLite opens databases by their full path, so a relative folder is made absolute to match.
    // An empty one stays empty, which is how Disarm switches the faults off.
    s.folder = folder.empty() ? std::string() : std::filesystem::absolute(folder).string();
    s.fault = fault;
    s.killAt = killAt;
    s.count = 0;
}

// Has to be read before Disarm, which goes through Arm and sets the count back to 0.
int FaultVfs::WritesAndSyncs()
{
    return Current().count;
}

} // namespace test_support
