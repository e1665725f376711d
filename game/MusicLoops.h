#pragma once
// MusicLoops: the game's background-music loops by name ("menu", "easy", "hard", "impossible",
// "classic", "lab"), each made from assets/music/<name>.json by the procedural music renderer.
// A loop is rendered once: kept for the process and written to the data folder's cache
// ("cache/music-<name>-<fingerprint>.f32"), so later runs read it instead of rendering again; the
// fingerprint covers the pattern file and the renderer, so an edited pattern renders anew. A missing
// or bad pattern file gives nullptr with one log line (the scene is then silent, nothing else).
// Main thread only.

#include <memory>
#include <string_view>

namespace host
{
class AudioClip;
}

namespace game
{

std::shared_ptr<host::AudioClip> MusicLoop(std::string_view name);

} // namespace game
