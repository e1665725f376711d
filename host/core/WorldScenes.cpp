// Scene loading and unloading of the World.
#include "host/core/Log.h"
#include "host/core/World.h"

#include <algorithm>

namespace host
{

// The reference stays valid as m_scenes grows, because the vector holds pointers. Ids count
// upwards and are not reused.
Scene& World::NewScene(std::string name, int buildIndex)
{
    auto scene = std::make_unique<Scene>();
    scene->id = m_nextSceneId++;
    scene->name = std::move(name);
    scene->buildIndex = buildIndex;
    m_scenes.push_back(std::move(scene));
    return *m_scenes.back();
}

bool World::LoadScene(std::string_view name, LoadSceneMode mode)
{
    if (m_catalogue == nullptr || m_catalogue->FindByName(name) == nullptr)
    {
        LogError("scene \"" + std::string(name) + "\" is not in the scene catalogue");
        return false;
    }
    // The name is copied because the caller's view may not outlive the wait in the queue.
    m_sceneRequests.push_back({std::string(name), -1, mode, false});
    return true;
}

bool World::LoadScene(int buildIndex, LoadSceneMode mode)
{
    const SceneCatalogue::Entry* entry = m_catalogue ? m_catalogue->FindByIndex(buildIndex) : nullptr;
    if (entry == nullptr)
    {
        LogError("no scene with build index " + std::to_string(buildIndex) + " in the scene catalogue");
        return false;
    }
    // ProcessSceneRequests looks entries up by name, so the index is turned into the entry's name
    // here.
    m_sceneRequests.push_back({entry->name, buildIndex, mode, false});
    return true;
}

// The scene stays loaded and findable until the request is processed. The persistent and template
// scenes are refused.
bool World::UnloadScene(std::string_view name)
{
    Scene* scene = FindScene(name);
    if (scene == nullptr || scene == m_persistentScene || scene == m_templateScene)
    {
        LogError("cannot unload scene \"" + std::string(name) + "\": it is not loaded");
        return false;
    }
    scene->unloadPending = true;
    m_sceneRequests.push_back({std::string(name), -1, LoadSceneMode::Additive, true});
    return true;
}

// Bypasses the queue: a Single load destroys the objects of the loaded scenes before this returns.
bool World::LoadSceneNow(std::string_view name, LoadSceneMode mode)
{
    const SceneCatalogue::Entry* entry = m_catalogue ? m_catalogue->FindByName(name) : nullptr;
    if (entry == nullptr)
    {
        LogError("scene \"" + std::string(name) + "\" is not in the scene catalogue");
        return false;
    }
    BuildScene(*entry, mode);
    return true;
}

Scene* World::FindScene(std::string_view name) const
{
    for (const auto& scene : m_scenes)
        if (scene->name == name && scene->isLoaded)
            return scene.get();
    return nullptr;
}

std::vector<Scene*> World::LoadedScenes() const
{
    std::vector<Scene*> scenes;
    for (const auto& scene : m_scenes)
        if (scene.get() != m_persistentScene && scene.get() != m_templateScene && scene->isLoaded)
            scenes.push_back(scene.get());
    return scenes;
}

void World::AddSceneLoadedListener(std::function<void(Scene&)> listener)
{
    m_sceneLoadedListeners.push_back(std::move(listener));
}

// Queues only roots, since DestroyNow takes their subtrees along. Marking does not change
// m_objects, so the loop is valid. The flush then handles the whole queue, including objects of
// other scenes already marked.
void World::DestroySceneObjects(Scene& scene)
{
    for (GameObject* object : m_objects)
        if (object->m_scene == &scene && object->m_parent == nullptr && !object->m_destroyPending)
            Destroy(object);
    ProcessDestroyQueue();
}

void World::ProcessSceneRequests()
{
    while (!m_sceneRequests.empty())
    {
        // Taken out of the queue before it is handled, because builders and callbacks may queue
        // more requests and move the vector's storage. Those are handled in this same call, in
        // order.
        SceneRequest request = std::move(m_sceneRequests.front());
        m_sceneRequests.erase(m_sceneRequests.begin());
        if (request.unload)
        {
            Scene* scene = FindScene(request.name);
            if (scene == nullptr)
                continue;
            DestroySceneObjects(*scene);
            // Cleared before LoadedScenes is asked for a successor, or the scene being unloaded
            // could be chosen. With A and B loaded and A active, unloading A makes B active.
            scene->isLoaded = false;
            if (m_activeScene == scene)
            {
                std::vector<Scene*> remaining = LoadedScenes();
                m_activeScene = remaining.empty() ? nullptr : remaining.front();
            }
            std::erase_if(m_scenes, [&](const auto& s) { return s.get() == scene; });
            continue;
        }
        const SceneCatalogue::Entry* entry = m_catalogue ? m_catalogue->FindByName(request.name) : nullptr;
        if (entry != nullptr)
            BuildScene(*entry, request.mode);
    }
}

void World::BuildScene(const SceneCatalogue::Entry& entry, LoadSceneMode mode)
{
    if (mode == LoadSceneMode::Single)
    {
        // LoadedScenes returns its own list, so callbacks run by the destruction cannot disturb
        // this loop. The persistent and template scenes are not in it.
        for (Scene* scene : LoadedScenes())
        {
            DestroySceneObjects(*scene);
            scene->isLoaded = false;
        }
        std::erase_if(m_scenes, [](const auto& s) { return !s->isLoaded; });
        m_activeScene = nullptr;
    }
    Scene& scene = NewScene(entry.name, entry.buildIndex);
    // After a Single load has cleared the active scene, the new one takes its place before its
    // builder runs; an additive load keeps the current one.
    if (m_activeScene == nullptr)
        m_activeScene = &scene;
    // CreateObject puts parentless objects into the build target. The old value is restored
    // afterwards so that a builder that loads another scene gets its own target back.
    Scene* previousTarget = m_buildTarget;
    m_buildTarget = &scene;
    if (entry.build)
        entry.build(*this);
    m_buildTarget = previousTarget;
    // Listeners run with the target restored, so a root object they create goes to the active
    // scene, which after an additive load may not be this one.
    for (std::size_t i = 0; i < m_sceneLoadedListeners.size(); ++i)
        m_sceneLoadedListeners[i](scene);
}

} // namespace host
