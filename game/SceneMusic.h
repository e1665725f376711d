#pragma once
// SceneMusic: plays a scene's background-music loop ("menu", a level tier's loop, "lab") from an
// AudioSource on its own object, flat (not positioned), on repeat.
//
// Its level is the music volume of the host's settings file ("musicVolume", 0..1, default 0.6) times
// the duck: while the level's countdown or a result panel shows, the music sinks to duckedLevel, and
// comes back when driving resumes; the change glides over duckSeconds of real time so it never
// jumps. The master volume (the menu's volume slider) applies on top, as for every sound. The music
// key (N) mutes and unmutes the music and remembers it in the settings file ("musicMuted"). The loop
// is made off the main thread (MusicLoops.h) and starts playing in the frame it is ready, so the
// scene's first frames never wait for it. On the null audio device no loop is rendered at all: the
// source only keeps its volume, so headless runs pay nothing. Main thread only.

#include "host/core/Component.h"
#include "host/core/Handle.h"

#include <memory>
#include <string>

class CanvasControl_734;

namespace host
{
class AudioSource;
}

namespace game
{

class MusicLoopJob;

class SceneMusic : public host::ComponentOf<SceneMusic>
{
public:
    static constexpr int kMusicKey = 110; // N
    static constexpr float kDefaultVolume = 0.6f;

    std::string loopName;                    // which loop (authored; a level's look sets its tier's)
    host::Handle<CanvasControl_734> panels;  // a level's panel controller, to duck under (optional)
    float duckedLevel = 0.3f;                // share of the volume left while ducked
    float duckSeconds = 0.6f;                // glide of a duck or its end (s of real time)

    void Start() override;
    void Update() override;

    // The level set this frame, before the master volume (for tests and the settings page).
    float CurrentLevel() const { return m_level; }
    bool Ducked() const;

private:
    host::AudioSource* Source() const;
    void StartLoop(host::AudioSource& source);

    float m_duck = 1.0f;
    float m_level = 0.0f;
    bool m_loopStarted = false;
    std::shared_ptr<MusicLoopJob> m_loop; // the loop being made, until it plays
};

} // namespace game
