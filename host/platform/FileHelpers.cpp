/*
 * Reads and replaces whole files through raw POSIX descriptors, which Fd closes on every way out.
 * A replacement is written in full to a temporary file, synced, renamed over the target and
 * followed by a sync of the folder; that order is what makes it atomic.
 */
#include "host/platform/FileHelpers.h"

#include "host/core/Log.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace host
{

namespace
{
// Reads errno at the moment of the call, so callers log before they unlink, which could overwrite
// it.
std::string ErrnoText()
{
    return std::strerror(errno);
}

// A file descriptor that closes itself.
struct Fd
{
    int fd = -1;
    explicit Fd(int value) : fd(value) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty())
    {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        // write() may take fewer bytes than offered: if 4096 of 10000 are accepted, the next round
        // offers the remaining 5904.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}
} // namespace

std::optional<std::string> ReadFile(const std::filesystem::path& file)
{
    Fd in(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (in.fd < 0)
    {
        if (errno != ENOENT && errno != ENOTDIR)
            LogWarning("cannot read " + file.string() + ": " + ErrnoText());
        return std::nullopt;
    }
    std::string bytes;
    char buffer[16384];
    for (;;)
    {
        const ssize_t got = ::read(in.fd, buffer, sizeof buffer);
        if (got == 0)
            break;
        if (got < 0)
        {
            if (errno == EINTR)
                continue;
            LogWarning("cannot read " + file.string() + ": " + ErrnoText());
            return std::nullopt;
        }
        // A read may fill only part of the buffer, so just the bytes received are appended; only a
        // read of 0 marks the end.
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return bytes;
}

bool WriteFileAtomic(const std::filesystem::path& file, std::string_view bytes)
{
    // Unique per process and call, so two writers of the same file never share a temporary.
    static std::atomic<unsigned> counter{0};
    // The first call in process 1234 for "a.json" uses "a.json.tmp-1234-0". Staying in the
    // target's folder keeps the rename within one file system.
    const std::filesystem::path temp =
        file.string() + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);

    {
        // O_EXCL fails on an existing file of this name instead of writing into it, and that file
        // is then not unlinked because this call did not create it.
        Fd out(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
        if (out.fd < 0)
        {
            LogError("cannot write " + file.string() + ": " + ErrnoText());
            return false;
        }
        // The data must reach the disk before the rename, or a crash could leave the final name on
        // incomplete contents.
        if (!WriteAll(out.fd, bytes) || ::fsync(out.fd) != 0)
        {
            LogError("cannot write " + file.string() + ": " + ErrnoText());
            ::unlink(temp.c_str());
            return false;
        }
    }
    if (::rename(temp.c_str(), file.c_str()) != 0)
    {
        LogError("cannot write " + file.string() + ": " + ErrnoText());
        ::unlink(temp.c_str());
        return false;
    }
    // The rename itself lives in the folder; sync it too so the new file survives a power cut.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.fd >= 0)
        ::fsync(dir.fd);
    return true;
}

bool IsSafeFileName(std::string_view name)
{
    if (name.empty() || name == ".")
        return false;
    // The explicit length 3 keeps the NUL in the search set; without it the literal would end
    // after the backslash.
    if (name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos)
        return false;
    // Stricter than a check for a parent folder: "a..b" is refused as well.
    return name.find("..") == std::string_view::npos;
}

} // namespace host
