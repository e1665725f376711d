// World: the index of objects by name, and the lookups that use it.
//
// Each name maps to its objects in creation order (a renamed object takes its place by creation, not
// by the time of the rename), so lookups return the same object a walk over every object would.
// Destroyed objects leave the index when they are deleted at the end of the frame; until then the
// lookups skip them as any walk does.
#include "host/core/World.h"

#include <algorithm>

namespace host
{

const std::vector<GameObject*>* World::ObjectsNamed(std::string_view name) const
{
    const auto it = m_byName.find(name);
    return it != m_byName.end() ? &it->second : nullptr;
}

void World::IndexName(GameObject& object)
{
    auto it = m_byName.find(std::string_view(object.m_name));
    if (it == m_byName.end())
        it = m_byName.emplace(object.m_name, std::vector<GameObject*>{}).first;
    std::vector<GameObject*>& list = it->second;
    const auto place =
        std::upper_bound(list.begin(), list.end(), object.m_serial,
                         [](std::uint64_t serial, const GameObject* o) { return serial < o->m_serial; });
    list.insert(place, &object);
}

void World::UnindexName(GameObject& object)
{
    const auto it = m_byName.find(std::string_view(object.m_name));
    if (it == m_byName.end())
        return;
    std::vector<GameObject*>& list = it->second;
    const auto place =
        std::lower_bound(list.begin(), list.end(), object.m_serial,
                         [](const GameObject* o, std::uint64_t serial) { return o->m_serial < serial; });
    if (place != list.end() && *place == &object)
        list.erase(place);
    if (list.empty())
        m_byName.erase(it);
}

GameObject* World::Find(std::string_view name, bool includeInactive) const
{
    if (const std::vector<GameObject*>* named = ObjectsNamed(name))
        for (GameObject* object : *named)
            if (IsFindable(*object, includeInactive))
                return object;
    return nullptr;
}

void GameObject::SetName(std::string name)
{
    if (name == m_name)
        return;
    m_world->UnindexName(*this);
    m_name = std::move(name);
    m_world->IndexName(*this);
}

} // namespace host
