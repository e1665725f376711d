/*
 * Turns a pattern file into a playable clip without holding up the main thread. MusicLoop reads
 * and parses the pattern, then starts a worker that loads the samples from the cache or renders
 * and caches them. The worker hands everything back through a future, and Poll, called repeatedly
 * by the main thread, collects it, logs a failed cache write and builds the clip. Jobs stay in a
 * map for the life of the process, so a name is worked on once, even if it failed.
 */
#include "game/MusicLoops.h"

#include "content/music/MusicRenderer.h"
#include "game/AssetPaths.h"
#include "host/audio/AudioClip.h"
#include "host/core/Log.h"
#include "host/platform/DataFolders.h"
#include "host/platform/FileHelpers.h"
#include "host/platform/Services.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

#include <unistd.h>

namespace game
{
namespace
{

// Bumped whenever the renderer's sound changes, so old cache files are not played.
constexpr std::uint64_t kRendererVersion = 1;

// The version goes into the starting value, so raising it changes the fingerprint of the same
// text. Overflow wraps modulo 2^64, as the hash expects.
std::uint64_t Fingerprint(const std::string& text)
{
    std::uint64_t hash = 1469598103934665603ull ^ kRendererVersion; // FNV-1a
    for (unsigned char c : text)
        hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

// An empty path means there is no cache; ReadCached and WriteCached both accept it and do nothing.
std::filesystem::path CacheFile(std::string_view name, std::uint64_t fingerprint)
{
    host::DataFolders* folders = host::Platform().folders;
    if (folders == nullptr || !folders->EnsureDataDir())
        return {};
    // 16 hex digits and the terminating zero.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(fingerprint));
    return folders->DataDir() / "cache" / ("music-" + std::string(name) + "-" + hex + ".f32");
}

// The worker's file work, without logging (the log belongs to the main thread): a cached loop of
// the expected length, or nothing; a short or foreign file is rendered over.
std::vector<float> ReadCached(const std::filesystem::path& file, std::size_t expected)
{
    std::vector<float> samples;
    std::error_code ec;
    // A loop of 1000 samples must be exactly 4000 bytes long. A missing file sets ec and also ends
    // here.
    if (file.empty() || std::filesystem::file_size(file, ec) != expected * sizeof(float) || ec)
        return samples;
    std::ifstream in(file, std::ios::binary);
    samples.resize(expected);
    if (!in.read(reinterpret_cast<char*>(samples.data()),
                 static_cast<std::streamsize>(expected * sizeof(float))))
        samples.clear();
    return samples;
}

// Written beside and renamed into place, so a reader never sees half a loop.
bool WriteCached(const std::filesystem::path& file, const std::vector<float>& samples)
{
    if (file.empty())
        return false;
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    // The process id keeps two running copies of the game from writing the same temporary file.
    const std::filesystem::path temp = file.string() + ".tmp-" + std::to_string(::getpid());
    {
        // The inner block closes the stream, which flushes its buffer, before the file is renamed.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out.write(reinterpret_cast<const char*>(samples.data()),
                       static_cast<std::streamsize>(samples.size() * sizeof(float))))
            return false;
    }
    std::filesystem::rename(temp, file, ec);
    return !ec;
}

} // namespace

bool MusicLoopJob::Poll()
{
    if (m_done)
        return true;
    if (m_work.valid() && m_work.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return false;
    // Set before get(), which may be called only once and rethrows an exception from the worker;
    // later polls then return true with no clip.
    m_done = true;
    if (!m_work.valid())
        return true;
    Made made = m_work.get();
    if (!made.cached)
        host::LogWarning("music: could not cache " + m_cacheFile + "; it will be rendered again next run");
    m_clip =
        host::AudioClip::Create("Music " + m_name, 1, content::kMusicSampleRate, std::move(made.samples));
    return true;
}

std::shared_ptr<MusicLoopJob> MusicLoop(std::string_view name)
{
    static std::map<std::string, std::shared_ptr<MusicLoopJob>, std::less<>> loops;
    if (auto it = loops.find(name); it != loops.end())
        return it->second;

    auto job = std::make_shared<MusicLoopJob>();
    job->m_name = std::string(name);
    loops.emplace(job->m_name, job); // a failure is remembered too: one log line per loop
    const std::filesystem::path file = AssetsRoot() / "music" / (job->m_name + ".json");
    const std::optional<std::string> text = host::ReadFile(file);
    if (!text)
    {
        host::LogError("music: no loop " + file.string());
        return job;
    }
    std::string error;
    std::optional<content::MusicPattern> pattern = content::ParseMusicPattern(*text, file.string(), error);
    if (!pattern)
    {
        host::LogError("music: " + error);
        return job;
    }
    // Each chord lasts one bar, and the bar is rounded before multiplying: a 2 s bar at 44100 Hz
    // with 4 chords would give 88200 * 4 = 352800 frames. This must equal the rendered length, or
    // the cached file is never accepted.
    const auto frames =
        static_cast<std::size_t>(std::lround(pattern->BarSeconds() * content::kMusicSampleRate)) *
        pattern->chords.size();
    const std::filesystem::path cache = CacheFile(name, Fingerprint(*text));
    job->m_cacheFile = cache.string();
    // The lambda owns its copies and never touches the job, so no lock is needed. Destroying the
    // future of a running task waits for it to finish.
    job->m_work = std::async(std::launch::async,
                             [pattern = std::move(*pattern), cache, frames]
                             {
                                 MusicLoopJob::Made made;
                                 made.samples = ReadCached(cache, frames);
                                 if (made.samples.empty())
                                 {
                                     made.samples = content::RenderMusicLoop(pattern);
                                     // With no cache path this counts as cached, so Poll does not
                                     // warn.
                                     made.cached = cache.empty() || WriteCached(cache, made.samples);
                                 }
                                 return made;
                             });
    return job;
}

} // namespace game
