#pragma once
// DataFolders: where the game keeps its per-user data and where it finds its streaming assets.
//
// The persistent data folder holds the key/value store, the analytics log and the image cache. It
// follows XDG on Linux ($XDG_DATA_HOME, else ~/.local/share, then "stuntdrive") unless the app names
// one (its --data-dir option), and it is created on first use. The streaming-assets folder holds files
// shipped beside the program that are read as files at run time (the ad configuration document); by
// default it is $STUNT_STREAMING_ASSETS, else the folder "streaming-assets" next to the executable
// (a build tree), else prefix/share/stuntdrive/streaming-assets for a program installed in prefix/bin.
// Both paths are made absolute once, at construction, so a later change of the working folder does not
// move them. Main thread only.

#include "host/platform/FileHelpers.h" // the whole-file helpers callers use on these folders

#include <filesystem>

namespace host
{

struct DataFolderSettings
{
    std::filesystem::path dataDir;            // empty: the XDG default
    std::filesystem::path streamingAssetsDir; // empty: $STUNT_STREAMING_ASSETS or next to the executable
};

class DataFolders
{
public:
    explicit DataFolders(const DataFolderSettings& settings = {});

    // The persistent data folder; created (with its parents) the first time it is asked for.
    const std::filesystem::path& DataDir() const;
    // Creates the data folder if needed; false (logged once) when it cannot be created.
    [[nodiscard]] bool EnsureDataDir() const;
    // The streaming-assets folder; never created (it ships with the program).
    const std::filesystem::path& StreamingAssetsDir() const { return m_streamingAssetsDir; }

    // The defaults, read from the environment at the time of the call.
    static std::filesystem::path DefaultDataDir();
    static std::filesystem::path DefaultStreamingAssetsDir();

private:
    std::filesystem::path m_dataDir;
    std::filesystem::path m_streamingAssetsDir;
    mutable bool m_dataDirReady = false;
    mutable bool m_dataDirFailureLogged = false;
};

} // namespace host
