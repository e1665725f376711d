#pragma once
// MusicLoops: the game's background-music loops by name ("menu", "easy", "hard", "impossible",
// "classic", "lab"), each made from assets/music/<name>.json by the procedural music renderer.
// A loop is made once per process, off the main thread: rendering one takes longer than several
// frames, so the first frame of a scene never waits for its music; the music starts a few frames
// later instead. A made loop is kept for the process and written to the data folder's cache
// ("cache/music-<name>-<fingerprint>.f32"), so later runs read it instead of rendering again; the
// fingerprint covers the pattern file and the renderer, so an edited pattern renders anew. A missing
// or bad pattern file gives no clip with one log line (the scene is then silent, nothing else).
// MusicLoop and the job's methods are for the main thread only; the worker only reads and writes
// the cache file and renders.

#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace host
{
class AudioClip;
}

namespace game
{

class MusicLoopJob
{
public:
    // True once the loop is made or refused; never blocks.
    bool Poll();
    // The loop, once Poll() has said so; nullptr when it could not be made.
    const std::shared_ptr<host::AudioClip>& Clip() const { return m_clip; }

private:
    friend std::shared_ptr<MusicLoopJob> MusicLoop(std::string_view name);
    struct Made
    {
        std::vector<float> samples;
        bool cached = true; // false: the cache file could not be written
    };

    std::string m_name;
    std::string m_cacheFile;
    std::future<Made> m_work; // not valid when the loop was refused at once
    std::shared_ptr<host::AudioClip> m_clip;
    bool m_done = false;
};

// The named loop's job, started on the first call for that name; later calls share it.
std::shared_ptr<MusicLoopJob> MusicLoop(std::string_view name);

} // namespace game
