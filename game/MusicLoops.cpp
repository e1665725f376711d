#include "game/MusicLoops.h"

#include "content/music/MusicRenderer.h"
#include "game/AssetPaths.h"
#include "host/audio/AudioClip.h"
#include "host/core/Log.h"
#include "host/platform/DataFolders.h"
#include "host/platform/FileHelpers.h"
#include "host/platform/Services.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace game
{
namespace
{

// Bumped whenever the renderer's sound changes, so old cache files are not played.
constexpr std::uint64_t kRendererVersion = 1;

std::uint64_t Fingerprint(const std::string& text)
{
    std::uint64_t hash = 1469598103934665603ull ^ kRendererVersion; // FNV-1a
    for (unsigned char c : text)
        hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

std::filesystem::path CacheFile(std::string_view name, std::uint64_t fingerprint)
{
    host::DataFolders* folders = host::Platform().folders;
    if (folders == nullptr || !folders->EnsureDataDir())
        return {};
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(fingerprint));
    return folders->DataDir() / "cache" / ("music-" + std::string(name) + "-" + hex + ".f32");
}

std::vector<float> ReadCached(const std::filesystem::path& file, std::size_t expected)
{
    std::vector<float> samples;
    if (file.empty())
        return samples;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec))
        return samples;
    const std::optional<std::string> bytes = host::ReadFile(file);
    if (!bytes || bytes->size() != expected * sizeof(float))
        return samples; // a short or foreign file is rendered over
    samples.resize(expected);
    std::memcpy(samples.data(), bytes->data(), bytes->size());
    return samples;
}

void WriteCached(const std::filesystem::path& file, const std::vector<float>& samples)
{
    if (file.empty())
        return;
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    const std::string_view bytes(reinterpret_cast<const char*>(samples.data()), samples.size() * sizeof(float));
    if (!host::WriteFileAtomic(file, bytes))
        host::LogWarning("music: could not cache " + file.string() + "; it will be rendered again next run");
}

} // namespace

std::shared_ptr<host::AudioClip> MusicLoop(std::string_view name)
{
    static std::map<std::string, std::shared_ptr<host::AudioClip>, std::less<>> loops;
    if (auto it = loops.find(name); it != loops.end())
        return it->second;

    const std::filesystem::path file = AssetsRoot() / "music" / (std::string(name) + ".json");
    std::shared_ptr<host::AudioClip> clip;
    if (const std::optional<std::string> text = host::ReadFile(file))
    {
        std::string error;
        if (std::optional<content::MusicPattern> pattern = content::ParseMusicPattern(*text, file.string(), error))
        {
            const auto frames = static_cast<std::size_t>(std::lround(pattern->BarSeconds() * content::kMusicSampleRate)) *
                                pattern->chords.size();
            const std::filesystem::path cache = CacheFile(name, Fingerprint(*text));
            std::vector<float> samples = ReadCached(cache, frames);
            if (samples.empty())
            {
                samples = content::RenderMusicLoop(*pattern);
                WriteCached(cache, samples);
            }
            clip = host::AudioClip::Create("Music " + std::string(name), 1, content::kMusicSampleRate, std::move(samples));
        }
        else
            host::LogError("music: " + error);
    }
    else
        host::LogError("music: no loop " + file.string());
    loops.emplace(std::string(name), clip); // a failure is remembered too: one log line per loop
    return clip;
}

} // namespace game
