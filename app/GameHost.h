#pragma once
// GameHost: the composition root of one run of the game. Builds the platform services, the world
// with its clock, and the host systems (input, web polling, physics, renderer, UI, audio) in frame
// order, and opens the first scene. A windowed run opens the window, GL renderer, UI drawing and
// OpenAL audio, each falling back to its null form with one log line; a headless or scripted run
// uses the null forms and a virtual clock. main() makes one; the app's tests make one per test.
// Main thread only.

#include "app/LaunchOptions.h"

#include <cstddef>
#include <memory>

namespace host
{
class World;
class SceneCatalogue;
class PlatformRuntime;
class InputRig;
class UiSystem;
class Renderer;
class MemoryAnalyticsSink;
} // namespace host

namespace app
{

class GameHost
{
public:
    static constexpr float kHeadlessFrame = 1.0f / 60.0f; // (s)
    // Analytics events kept in memory for a script's dump; a longer run counts the rest.
    static constexpr std::size_t kKeptEvents = 10000;

    GameHost(const LaunchOptions& options, const host::SceneCatalogue& catalogue);
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    // Writes the keys the command line names, then opens --scene or build index 0. False (logged)
    // when that scene is not in the catalogue.
    [[nodiscard]] bool OpenFirstScene();
    // One frame: on the virtual clock it first moves time on by kHeadlessFrame.
    void Frame();
    bool QuitRequested() const;
    bool HasWindow() const;
    double RealSeconds() const;

    host::World& World() { return *m_world; }
    host::PlatformRuntime& Platform() { return *m_platform; }
    host::InputRig& Input();
    host::UiSystem& Ui();
    host::Renderer& Renderer();
    // The analytics events sent during this run (the first kKeptEvents), for dumps and tests.
    const host::MemoryAnalyticsSink& Events() const { return *m_events; }

private:
    struct Systems;
    LaunchOptions m_options;
    std::unique_ptr<host::PlatformRuntime> m_platform;
    std::unique_ptr<host::MemoryAnalyticsSink> m_events;
    std::unique_ptr<host::World> m_world;
    std::unique_ptr<Systems> m_systems;
};

} // namespace app
