/*
 * Settles two absolute folder paths in the constructor, taking each from the settings or, when
 * that is empty, from the environment. Only the data folder is ever created, and not before
 * DataDir() or EnsureDataDir() is called; two mutable flags then remember that it is ready or that
 * its failure was logged.
 */
#include "host/platform/DataFolders.h"

#include "host/core/Log.h"

#include <cstdlib>
#include <pwd.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace host
{

namespace
{
constexpr const char* kAppFolder = "stuntdrive";

// Normalising works on the text alone, so the folder need not exist yet: "/a/b/../c" becomes
// "/a/c" without a look at the disk.
std::filesystem::path Absolute(const std::filesystem::path& path)
{
    std::error_code ec;
    std::filesystem::path result = std::filesystem::absolute(path, ec);
    return ec ? path.lexically_normal() : result.lexically_normal();
}

std::filesystem::path HomeFolder()
{
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    // No $HOME (started from a service or a bare environment): ask the user database.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry gives return code 0 with found still null, so both are tested.
    // pw_dir points into buffer; returning a path copies it before the buffer is freed.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return {};
}
} // namespace

DataFolders::DataFolders(const DataFolderSettings& settings)
    : m_dataDir(Absolute(settings.dataDir.empty() ? DefaultDataDir() : settings.dataDir)),
      m_streamingAssetsDir(Absolute(settings.streamingAssetsDir.empty() ? DefaultStreamingAssetsDir()
                                                                        : settings.streamingAssetsDir))
{
}

std::filesystem::path DataFolders::DefaultDataDir()
{
    // XDG says a relative $XDG_DATA_HOME is invalid and must be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && xdg[0] == '/')
        return std::filesystem::path(xdg) / kAppFolder;
    const std::filesystem::path home = HomeFolder();
    if (!home.empty())
        return home / ".local" / "share" / kAppFolder;
    std::error_code ec;
    // The user id keeps accounts apart in a shared temporary folder: user 1000 gets
    // "stuntdrive-1000" there.
    const std::filesystem::path fallback =
        std::filesystem::temp_directory_path(ec) / (std::string(kAppFolder) + "-" + std::to_string(getuid()));
    LogWarning("no home folder found; keeping game data in " + fallback.string());
    return fallback;
}

std::filesystem::path DataFolders::DefaultStreamingAssetsDir()
{
    if (const char* env = std::getenv("STUNT_STREAMING_ASSETS"); env && *env)
        return env;
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // This relative name is anchored to the working folder when the constructor passes it through
    // Absolute().
    if (ec)
        return "streaming-assets";
    // A build tree keeps the folder beside the program; an installed program finds it under the
    // install prefix's share folder (prefix/bin/stuntdrive -> prefix/share/stuntdrive/...).
    const std::filesystem::path beside = exe.parent_path() / "streaming-assets";
    const std::filesystem::path installed = exe.parent_path().parent_path() / "share" / kAppFolder / "streaming-assets";
    // For /opt/x/bin/stuntdrive the candidates are /opt/x/bin/streaming-assets and
    // /opt/x/share/stuntdrive/streaming-assets. The second wins only when it exists and the first
    // does not; with neither present the first is returned, so the result may name a folder that
    // is not there.
    if (!std::filesystem::is_directory(beside, ec) && std::filesystem::is_directory(installed, ec))
        return installed;
    return beside;
}

const std::filesystem::path& DataFolders::DataDir() const
{
    // The path is returned even when creation failed; a caller that must know asks EnsureDataDir()
    // itself.
    static_cast<void>(EnsureDataDir());
    return m_dataDir;
}

bool DataFolders::EnsureDataDir() const
{
    // Success is remembered and the disk is not asked again, while a failure is retried on each
    // call but logged once.
    if (m_dataDirReady)
        return true;
    std::error_code ec;
    std::filesystem::create_directories(m_dataDir, ec);
    if (ec || !std::filesystem::is_directory(m_dataDir, ec))
    {
        if (!m_dataDirFailureLogged)
            LogError("cannot create the data folder " + m_dataDir.string() + ": " + ec.message());
        m_dataDirFailureLogged = true;
        return false;
    }
    m_dataDirReady = true;
    return true;
}

} // namespace host
