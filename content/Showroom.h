#pragma once
// Showroom: the test scene of the windowed game: a car turning on a turntable on a textured ground
// under fog, lit by a low sun with shadows, a few level props behind it, exhaust smoke, the
// on-screen driving controls and a title label. Tests, benchmarks and `scripts/play` all draw this
// one scene, so what is measured is what is looked at. Main thread only.

#include <string>

namespace host
{
class GameObject;
class SceneCatalogue;
class Text;
class World;
} // namespace host

namespace content
{

struct ShowroomOptions
{
    float turntableDegreesPerSecond = 30.0f;
    bool onScreenControls = true;
    bool exhaustSmoke = true;
    std::string title = "STUNT DRIVE  <color=#FFC814FF>showroom</color>";
};

struct Showroom
{
    host::GameObject* camera = nullptr;
    host::GameObject* turntable = nullptr;
    host::GameObject* car = nullptr;
    host::Text* label = nullptr; // object "Title Label"
    host::GameObject* controls = nullptr;
};

// Builds into the scene being built (or the active one) and sets the process's render settings.
Showroom BuildShowroom(host::World& world, const ShowroomOptions& options = {});

// Adds the showroom to a catalogue as "Showroom".
inline constexpr const char* kShowroomScene = "Showroom";
bool AddShowroomScene(host::SceneCatalogue& catalogue, int buildIndex);

} // namespace content
