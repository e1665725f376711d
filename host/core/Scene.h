#pragma once
// Scene and SceneCatalogue: the loaded scenes of a world and the authored list of scenes that can
// be loaded, by name and by fixed build index. A scene builder creates the scene's objects; every
// object created while it runs belongs to the scene being built. Main thread only.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace host
{

class World;

struct Scene
{
    int id = 0;             // unique per load
    std::string name;
    int buildIndex = -1;    // -1 for the world's own scenes (the persistent and template scenes)
    bool isLoaded = true;
    bool unloadPending = false;
};

enum class LoadSceneMode
{
    Single,   // replaces every open scene (objects marked to survive loads stay)
    Additive, // opens beside the open scenes; the active scene does not change
};

using SceneBuilder = std::function<void(World&)>;

class SceneCatalogue
{
public:
    struct Entry
    {
        std::string name;
        int buildIndex = -1;
        SceneBuilder build;
    };

    // Refuses (returns false, logs) a name or build index that is already taken.
    bool Add(std::string name, int buildIndex, SceneBuilder build);
    const Entry* FindByName(std::string_view name) const;
    const Entry* FindByIndex(int buildIndex) const;
    const std::vector<Entry>& Entries() const { return m_entries; }

private:
    std::vector<Entry> m_entries;
};

} // namespace host
