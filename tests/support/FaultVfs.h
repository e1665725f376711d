#pragma once
// FaultVfs: a layer under SQLite for the store's fault tests. Installed, it becomes SQLite's default
// file layer and passes every call on to the one it replaced, except for files under the folder given
// to Arm(), where it plays the chosen fault: a read-only medium (files open read-only, new files cannot
// be made, writes are refused), a full disk, an I/O error on every write, or a kill -9 of the whole
// process at the Nth write or sync from the moment it is armed. Calls are counted per armed folder so
// a sweep can learn how many write and sync points an operation has.
//
// Process-wide state; main thread only. Link with SQLite.

#include <filesystem>

namespace test_support
{

enum class StoreFault
{
    None,     // pass through, counting writes and syncs
    ReadOnly, // the medium cannot be written
    DiskFull, // every write fails with a full disk
    IoError,  // every write fails with an I/O error
    KillAt,   // SIGKILL at write-or-sync number killAt (1-based) after Arm()
};

class FaultVfs
{
public:
    // Makes the layer SQLite's default (once per process; later calls do nothing).
    static void Install();
    // From now on, files whose path starts with folder get fault; the write/sync count restarts.
    static void Arm(const std::filesystem::path& folder, StoreFault fault, int killAt = 0);
    static void Disarm() { Arm({}, StoreFault::None); }
    // Writes and syncs of files under the armed folder since Arm().
    static int WritesAndSyncs();
};

} // namespace test_support
