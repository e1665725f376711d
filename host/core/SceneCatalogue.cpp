/*
 * Keeps scene entries in the order they were added and looks them up by linear search; Add uses
 * both lookups to keep names and non-negative build indices unique.
 */
#include "host/core/Log.h"
#include "host/core/Scene.h"

#include <algorithm>

namespace host
{

bool SceneCatalogue::Add(std::string name, int buildIndex, SceneBuilder build)
{
    // Negative build indices skip the second check, so several entries may share -1.
    if (FindByName(name) != nullptr || (buildIndex >= 0 && FindByIndex(buildIndex) != nullptr))
    {
        LogError("scene catalogue: \"" + name + "\" or build index " + std::to_string(buildIndex) +
                 " is already listed");
        return false;
    }
    m_entries.push_back({std::move(name), buildIndex, std::move(build)});
    return true;
}

const SceneCatalogue::Entry* SceneCatalogue::FindByName(std::string_view name) const
{
    auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.name == name; });
    // Points into the vector, so a later Add may leave it dangling.
    return it == m_entries.end() ? nullptr : &*it;
}

const SceneCatalogue::Entry* SceneCatalogue::FindByIndex(int buildIndex) const
{
    auto it = std::find_if(m_entries.begin(), m_entries.end(),
                           [&](const Entry& e) { return e.buildIndex == buildIndex; });
    return it == m_entries.end() ? nullptr : &*it;
}

} // namespace host
