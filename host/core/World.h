#pragma once
// World: the running game: its scenes and objects, clocks, scheduler and host systems.
//
// One frame (RunFrame), in this order:
//   1. systems' FrameBegin (input devices and the input rig read their state here)
//   2. pending Start calls
//   3. fixed steps: the accumulator of scaled frame time is drained in steps of fixedDeltaTime;
//      each step runs the FixedUpdate of every live component that has one, then the systems' FixedStep (physics
//      steps and dispatches collision and trigger callbacks), then routines waiting for a fixed step
//   4. Update of every live component that has one
//   5. due delayed calls, then routines (game time, real time, next frame, predicates, children)
//   6. LateUpdate of every live component that has one
//   7. systems' FrameEnd (render, UI, audio — in the order the systems were added)
//   8. routines waiting for the end of the frame
//   9. end of frame: objects marked for destruction are destroyed, then pending scene loads and
//      unloads happen
// Game time is scaled by timeScale and a frame's scaled delta is clamped to maximumDeltaTime;
// real time is not scaled. The clock source is injected (Clock.h). Main thread only.

#include "host/core/Clock.h"
#include "host/core/GameObject.h"
#include "host/core/Scene.h"
#include "host/core/Scheduler.h"
#include "host/core/Time.h"
#include "host/core/WorldSystem.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace host
{

class World
{
public:
    explicit World(std::unique_ptr<ClockSource> clock = std::make_unique<VirtualClock>());
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // --- frames and clocks
    void RunFrame();
    // Virtual clock only: advances the clock by frameSeconds, then runs one frame.
    void RunFrame(float frameSeconds);
    // Virtual clock only: runs frames of frameSeconds until seconds of real time have passed.
    void RunFor(float seconds, float frameSeconds = 1.0f / 60.0f);
    const Time& GetTime() const { return m_time; }
    void SetTimeScale(float scale);
    void SetFixedDeltaTime(float seconds);
    VirtualClock* GetVirtualClock() const { return m_virtualClock; }
    Scheduler& GetScheduler() { return m_scheduler; }

    // --- objects
    // A new active root object in the scene being built, or else the active scene.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // An object tree kept outside every scene, never active and never updated: instantiate copies
    // of it. Templates live until the world ends.
    GameObject& CreateTemplate(std::string name);
    // Copies an object tree with its components and their values. Handles in the copy that pointed
    // into the original tree point into the copy. The copy's root keeps the original's name.
    GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);
    GameObject& Instantiate(const GameObject& original, Vector3 position, Quaternion rotation);
    // Marks for destruction at the end of this frame, or after delaySeconds of game time.
    void Destroy(GameObject* object, float delaySeconds = 0.0f);
    void Destroy(Component* component);
    // Destroys every object now, templates and survivors included (OnDisable, OnDestroy), while the
    // systems are still registered. Owners of systems call it before taking a system down.
    void DestroyAllObjects();
    // Keeps an object (its root) alive across single scene loads.
    void DontDestroyOnLoad(GameObject& object);

    // Lookups by name go through an index kept as objects are made, renamed and destroyed, so their
    // cost is that of the objects bearing the name, not of the whole world.
    GameObject* Find(std::string_view name, bool includeInactive = false) const;
    // The first component of type T, in creation order of the objects, on an object of that name
    // (active and enabled unless includeInactive); nullptr when none.
    template <class T> T* FindObjectOfTypeNamed(std::string_view name, bool includeInactive = false) const
    {
        if (const std::vector<GameObject*>* named = ObjectsNamed(name))
            for (GameObject* object : *named)
                if (IsFindable(*object, includeInactive))
                    for (const auto& component : object->Components())
                        if (auto* typed = dynamic_cast<T*>(component.get());
                            typed && !component->m_destroyed && (includeInactive || component->m_enabled))
                            return typed;
        return nullptr;
    }
    // Every component of type T on objects of that name, in creation order of the objects.
    template <class T>
    void FindObjectsOfTypeNamed(std::string_view name, std::vector<T*>& out, bool includeInactive = false) const
    {
        if (const std::vector<GameObject*>* named = ObjectsNamed(name))
            for (GameObject* object : *named)
                if (IsFindable(*object, includeInactive))
                    object->GetComponents(out);
    }
    GameObject* FindWithTag(std::string_view tag, bool includeInactive = false) const;
    void FindAllWithTag(std::string_view tag, std::vector<GameObject*>& out, bool includeInactive = false) const;
    template <class T> T* FindObjectOfType(bool includeInactive = false) const
    {
        for (GameObject* object : m_objects)
            if (IsFindable(*object, includeInactive))
                if (T* found = object->GetComponent<T>(); found && (includeInactive || found->Enabled()))
                    return found;
        return nullptr;
    }
    template <class T> void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const
    {
        for (GameObject* object : m_objects)
            if (IsFindable(*object, includeInactive))
                object->GetComponents(out);
    }
    std::size_t ObjectCount() const { return m_objects.size(); }

    // --- written objects (GameObject::WatchWrites)
    // How many written objects the list holds between two takes.
    static constexpr std::size_t kWrittenCapacity = 4096;
    // Swaps the watched objects written since the last take, each once, into out (its old contents
    // are dropped; give it kWrittenCapacity so that the list keeps room). Returns false when more were
    // written than the list holds: then out is incomplete and the caller checks everything it mirrors.
    // Allocates nothing. Objects destroyed in between have left the list.
    bool TakeWrittenObjects(std::vector<GameObject*>& out);

    // --- scenes
    void SetCatalogue(const SceneCatalogue* catalogue) { m_catalogue = catalogue; }
    const SceneCatalogue* GetCatalogue() const { return m_catalogue; }
    // Queued to the end of the frame. Returns false (and logs) for a scene the catalogue lacks.
    bool LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    bool LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    bool UnloadScene(std::string_view name);
    // Loads now, outside the frame: for the first scene at start and for tests.
    bool LoadSceneNow(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    Scene* ActiveScene() const { return m_activeScene; }
    Scene* FindScene(std::string_view name) const;
    std::vector<Scene*> LoadedScenes() const;
    // Called after a scene's builder has run and its objects have awoken.
    void AddSceneLoadedListener(std::function<void(Scene&)> listener);

    // --- systems (not owned; remove before destroying one)
    void AddSystem(WorldSystem* system);
    void RemoveSystem(WorldSystem* system);
    template <class T> T* GetSystem() const
    {
        for (WorldSystem* system : m_systems)
            if (auto* typed = dynamic_cast<T*>(system))
                return typed;
        return nullptr;
    }

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    // Lifecycle plumbing (WorldLifecycle.cpp).
    Component& AttachComponent(GameObject& object, std::unique_ptr<Component> component);
    void Activate(GameObject& object);   // object entered the active hierarchy
    void Deactivate(GameObject& object); // object left it
    void ListWritten(GameObject& object);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    void AwakeAndEnable(Component& component);
    void RunPendingStarts();
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void ProcessDestroyQueue();
    void FlushGraveyard();
    // One list per frame callback: the live components whose type overrides it, in the order
    // they became live. Leaving a list leaves a hole (nullptr) until the list is compacted.
    struct CallbackList
    {
        std::vector<Component*> items;
        bool hasHoles = false;
    };
    void RunCallbacks(int list);
    void CompactCallbackLists();
    bool IsFindable(const GameObject& object, bool includeInactive) const;
    bool IsTemplateScene(const Scene* scene) const { return scene == m_templateScene; }
    void MoveToScene(GameObject& object, Scene* scene); // the whole subtree
    GameObject& NewObject(std::string name, Scene* scene, GameObject* parent);

    // Scenes (WorldScenes.cpp).
    void ProcessSceneRequests();
    void BuildScene(const SceneCatalogue::Entry& entry, LoadSceneMode mode);
    Scene& NewScene(std::string name, int buildIndex);
    void DestroySceneObjects(Scene& scene);

    void FixedStep();

    // Name index (WorldNames.cpp): objects by name, each list in creation order.
    struct NameHash
    {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    const std::vector<GameObject*>* ObjectsNamed(std::string_view name) const;
    void IndexName(GameObject& object);
    void UnindexName(GameObject& object);

    std::unique_ptr<ClockSource> m_clock;
    VirtualClock* m_virtualClock = nullptr;
    double m_lastClock = 0.0;
    double m_gameTime = 0.0;
    double m_realTime = 0.0;
    double m_fixedTime = 0.0;
    double m_accumulator = 0.0;
    Time m_time;
    Scheduler m_scheduler;
    std::uint64_t m_poseClock = 0; // stamps of transform changes and kept world poses (Transform.h)

    std::vector<GameObject*> m_objects; // every object, in creation order; owned
    std::unordered_map<std::string, std::vector<GameObject*>, NameHash, std::equal_to<>> m_byName;
    std::uint64_t m_nextSerial = 1; // creation order of objects, for the name index
    std::vector<GameObject*> m_written; // watched objects written since the last take
    bool m_writtenOverflow = false;     // some were written while the list was full
    CallbackList m_callbacks[3]; // FixedUpdate, Update, LateUpdate
    int m_iterating = 0;
    std::vector<detail::HandleId> m_startQueue;
    std::vector<detail::HandleId> m_destroyQueue;
    std::vector<detail::HandleId> m_componentDestroyQueue;
    std::vector<GameObject*> m_graveyard; // destroyed this frame, deleted once the pass is over

    std::vector<std::unique_ptr<Scene>> m_scenes;
    Scene* m_activeScene = nullptr;
    Scene* m_persistentScene = nullptr;
    Scene* m_templateScene = nullptr;
    Scene* m_buildTarget = nullptr;
    int m_nextSceneId = 1;
    const SceneCatalogue* m_catalogue = nullptr;
    struct SceneRequest
    {
        std::string name; // load by name, or unload when unload is set
        int buildIndex = -1;
        LoadSceneMode mode = LoadSceneMode::Single;
        bool unload = false;
    };
    std::vector<SceneRequest> m_sceneRequests;
    std::vector<std::function<void(Scene&)>> m_sceneLoadedListeners;

    std::vector<WorldSystem*> m_systems;
};

inline void GameObject::NoteWrite()
{
    if (m_writeWatch == WriteWatch::Watched)
        m_world->ListWritten(*this);
}

} // namespace host
