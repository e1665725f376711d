// Object and component lifecycle of the World: creation, activation, enabling, destruction, lookup.
#include "host/core/Log.h"
#include "host/core/World.h"

#include <algorithm>

namespace host
{

// Shared by CreateObject and CreateTemplate. The raw pointer is owned through m_objects and freed
// in FlushGraveyard. The object is left without activation; the caller decides that.
GameObject& World::NewObject(std::string name, Scene* scene, GameObject* parent)
{
    GameObject* object = new GameObject(*this, std::move(name));
    object->m_handle = detail::HandleTable::Instance().Reserve();
    detail::HandleTable::Instance().Bind(object->m_handle, object);
    object->m_scene = scene;
    if (parent != nullptr)
    {
        object->m_parent = parent;
        parent->m_children.push_back(object);
    }
    m_objects.push_back(object);
    object->m_serial = m_nextSerial++;
    // Must follow the serial assignment, because IndexName places the object among its namesakes
    // by serial.
    IndexName(*object);
    return *object;
}

// A parent's scene wins over everything else, so a child of a template lands in the template scene
// and stays inactive. Without a parent, the scene being built comes before the active one.
GameObject& World::CreateObject(std::string name, GameObject* parent)
{
    Scene* scene = parent ? parent->m_scene : (m_buildTarget ? m_buildTarget : m_activeScene);
    GameObject& object = NewObject(std::move(name), scene, parent);
    // No components yet, so becoming active needs no callbacks.
    object.m_activeInHierarchy = scene != m_templateScene && (parent == nullptr || parent->m_activeInHierarchy);
    return object;
}

// Skips the activation step of CreateObject, so components attached later are not awoken by
// AttachComponent.
GameObject& World::CreateTemplate(std::string name)
{
    return NewObject(std::move(name), m_templateScene, nullptr);
}

void World::MoveToScene(GameObject& object, Scene* scene)
{
    object.m_scene = scene;
    for (GameObject* child : object.m_children)
        MoveToScene(*child, scene);
}

// Moves the whole tree from its root, even when given a child. A single load destroys only the
// objects of LoadedScenes, which leaves out the persistent scene. Templates stay where they are.
void World::DontDestroyOnLoad(GameObject& object)
{
    GameObject* root = object.Root();
    if (root->m_scene == m_templateScene)
        return;
    MoveToScene(*root, m_persistentScene);
}

Component& World::AttachComponent(GameObject& object, std::unique_ptr<Component> component)
{
    Component& c = *component;
    c.m_owner = &object;
    c.m_world = this;
    c.m_handle = detail::HandleTable::Instance().Reserve();
    // Bound as a Component pointer because the start and destroy queues cast the resolved pointer
    // straight back to Component.
    detail::HandleTable::Instance().Bind(c.m_handle, static_cast<Component*>(&c));
    object.m_components.push_back(std::move(component));
    // On an inactive object Awake waits until Activate reaches the component.
    if (object.m_activeInHierarchy)
        AwakeAndEnable(c);
    return c;
}

// Awake runs once per component, even for a disabled one on an active object; OnEnable follows
// only if it is enabled. The flag is set before the call so that re-entry from Awake cannot run it
// twice.
void World::AwakeAndEnable(Component& c)
{
    if (c.m_destroyed)
        return;
    if (!c.m_awoken)
    {
        c.m_awoken = true;
        c.Awake();
    }
    // Everything is tested again after Awake, which may have disabled or destroyed the component,
    // deactivated its owner, or already led to it being enabled.
    if (c.m_enabled && !c.m_live && !c.m_destroyed && c.m_owner->m_activeInHierarchy)
        EnableComponent(c);
}

void World::EnableComponent(Component& c)
{
    c.m_live = true;
    // Bit n of the mask stands for list n: a mask of 5 enters lists 0 and 2 (FixedUpdate and
    // LateUpdate) and skips Update. The stored index lets DisableComponent find the entry without
    // a search.
    for (int list = 0; list < 3; ++list)
        if ((c.m_frameCallbacks & (1u << list)) != 0)
        {
            c.m_listIndex[list] = static_cast<std::int32_t>(m_callbacks[list].items.size());
            m_callbacks[list].items.push_back(&c);
        }
    // A component disabled and enabled again before its Start is queued twice; RunPendingStarts
    // skips the second entry because m_started is set by then.
    if (!c.m_started)
        m_startQueue.push_back(c.m_handle);
    c.OnEnable();
}

// Clears the entry instead of erasing it, so the indexes kept by other components stay right and a
// running pass does not shift. m_started is kept, so enabling again does not repeat Start.
void World::DisableComponent(Component& c)
{
    c.m_live = false;
    for (int list = 0; list < 3; ++list)
    {
        std::vector<Component*>& items = m_callbacks[list].items;
        if (const std::int32_t at = c.m_listIndex[list];
            at >= 0 && static_cast<std::size_t>(at) < items.size() && items[at] == &c)
        {
            items[at] = nullptr;
            m_callbacks[list].hasHoles = true;
        }
        c.m_listIndex[list] = -1;
    }
    c.OnDisable();
}

// Parents come before children, and an object's own components before its children. Both loops
// stop if a callback deactivates the object again. A child with m_activeSelf unset keeps its whole
// subtree out.
void World::Activate(GameObject& object)
{
    object.m_activeInHierarchy = true;
    object.NoteWrite();
    // Indexes, not iterators: a callback may add components or children.
    for (std::size_t i = 0; i < object.m_components.size() && object.m_activeInHierarchy; ++i)
        AwakeAndEnable(*object.m_components[i]);
    for (std::size_t i = 0; i < object.m_children.size() && object.m_activeInHierarchy; ++i)
    {
        GameObject& child = *object.m_children[i];
        if (child.m_activeSelf && !child.m_activeInHierarchy)
            Activate(child);
    }
}

void World::Deactivate(GameObject& object)
{
    object.m_activeInHierarchy = false;
    object.NoteWrite();
    for (std::size_t i = 0; i < object.m_components.size(); ++i)
        if (Component& c = *object.m_components[i]; c.m_live)
            DisableComponent(c);
    // Stops the object's routines after its OnDisable calls, so routines started on it in those
    // calls end too.
    m_scheduler.StopOnObject(object.m_handle);
    for (std::size_t i = 0; i < object.m_children.size(); ++i)
        if (GameObject& child = *object.m_children[i]; child.m_activeInHierarchy)
            Deactivate(child);
}

void World::RunPendingStarts()
{
    // Start may enable further components; they join the queue and start in this same pass.
    for (std::size_t i = 0; i < m_startQueue.size(); ++i)
    {
        // The queue holds handles, not pointers, since a queued component may be destroyed before
        // its turn. One that is no longer live is dropped here and queued again by its next
        // EnableComponent.
        auto* c = static_cast<Component*>(detail::HandleTable::Instance().Resolve(m_startQueue[i]));
        if (c != nullptr && !c->m_started && c->m_live)
        {
            c->m_started = true;
            c->Start();
        }
    }
    m_startQueue.clear();
}

// Only marks and queues; the object lives on until ProcessDestroyQueue. With a delay the mark is
// not set yet, so lookups still find it: at game time 10 with a delay of 2, it is marked when the
// call falls due at 12.
void World::Destroy(GameObject* object, float delaySeconds)
{
    if (object == nullptr || object->m_destroyPending)
        return;
    if (delaySeconds > 0.0f)
    {
        // Captures a handle because the object may be gone when the call falls due; the null check
        // above then ends it.
        Handle<GameObject> handle(object);
        m_scheduler.Invoke([this, handle] { Destroy(handle.Get()); }, m_time.time + static_cast<double>(delaySeconds), {});
        return;
    }
    object->m_destroyPending = true;
    m_destroyQueue.push_back(object->m_handle);
}

void World::Destroy(Component* component)
{
    if (component == nullptr || component->m_destroyed)
        return;
    m_componentDestroyQueue.push_back(component->m_handle);
}

void World::ProcessDestroyQueue()
{
    // OnDestroy may destroy more; keep going until both queues are empty.
    while (!m_destroyQueue.empty() || !m_componentDestroyQueue.empty())
    {
        std::vector<detail::HandleId> components;
        // Swapped out first, so that callbacks queue further work into the emptied member and not
        // into the vector being walked. Components go before objects in each round.
        components.swap(m_componentDestroyQueue);
        for (detail::HandleId id : components)
            if (auto* c = static_cast<Component*>(detail::HandleTable::Instance().Resolve(id)))
                DestroyComponentNow(*c);

        std::vector<detail::HandleId> objects;
        objects.swap(m_destroyQueue);
        for (detail::HandleId id : objects)
            if (auto* object = static_cast<GameObject*>(detail::HandleTable::Instance().Resolve(id)))
                DestroyNow(*object);
    }
    FlushGraveyard();
}

// OnDisable comes before OnDestroy, and OnDestroy is skipped if Awake never ran. Unlike objects,
// which wait in the graveyard, the component is freed here by the erase, so nothing may touch it
// afterwards.
void World::DestroyComponentNow(Component& c)
{
    if (c.m_destroyed)
        return;
    if (c.m_live)
        DisableComponent(c);
    c.m_destroyed = true;
    if (c.m_awoken)
        c.OnDestroy();
    // Cancelled after OnDestroy, so that calls and routines scheduled in it are dropped as well.
    m_scheduler.CancelInvokes(c.m_handle);
    m_scheduler.StopOwnedBy(c.m_handle);
    detail::HandleTable::Instance().Release(c.m_handle);
    GameObject& owner = *c.m_owner;
    auto it = std::find_if(owner.m_components.begin(), owner.m_components.end(),
                           [&](const auto& p) { return p.get() == &c; });
    if (it != owner.m_components.end())
        owner.m_components.erase(it);
}

// Tears down a whole subtree but frees nothing. If a parent and its child are both queued, the
// child dies once: either its handle no longer resolves, or it has already left the parent's list.
void World::DestroyNow(GameObject& object)
{
    if (object.m_activeInHierarchy)
        Deactivate(object);

    // Depth first: children go before their parent.
    std::vector<GameObject*> doomed;
    auto collect = [&](auto& self, GameObject& o) -> void {
        for (GameObject* child : o.m_children)
            self(self, *child);
        doomed.push_back(&o);
    };
    collect(collect, object);

    for (GameObject* o : doomed)
    {
        o->m_destroyPending = true;
        // Deactivate above notes a write, so a watched object may be in the list; left there, its
        // pointer would dangle after the flush.
        if (o->m_writeWatch == GameObject::WriteWatch::Listed)
        {
            std::erase(m_written, o);
            o->m_writeWatch = GameObject::WriteWatch::Watched;
        }
        for (auto& c : o->m_components)
        {
            if (c->m_destroyed)
                continue;
            c->m_destroyed = true;
            if (c->m_awoken)
                c->OnDestroy();
            m_scheduler.CancelInvokes(c->m_handle);
            m_scheduler.StopOwnedBy(c->m_handle);
        }
        for (std::size_t i = 0; i < m_systems.size(); ++i)
            m_systems[i]->OnObjectDestroyed(*o);
    }
    // Only the top object is unlinked from its parent; the links below it die with the subtree.
    if (object.m_parent != nullptr)
        std::erase(object.m_parent->m_children, &object);

    // Handles are released only after every OnDestroy and system notice, so that these can still
    // resolve the other objects of the subtree.
    for (GameObject* o : doomed)
    {
        for (auto& c : o->m_components)
            detail::HandleTable::Instance().Release(c->m_handle);
        detail::HandleTable::Instance().Release(o->m_handle);
    }
    m_graveyard.insert(m_graveyard.end(), doomed.begin(), doomed.end());
}

void World::FlushGraveyard()
{
    if (m_graveyard.empty())
        return;
    // Every object in the graveyard has released its handle; one pass removes them all.
    std::erase_if(m_objects, [](GameObject* o) {
        return o->m_destroyPending && detail::HandleTable::Instance().Resolve(o->m_handle) == nullptr;
    });
    // The name index must be left before the delete, since UnindexName reads the object's name and
    // serial.
    for (GameObject* o : m_graveyard)
    {
        UnindexName(*o);
        delete o;
    }
    m_graveyard.clear();
}

// Hides an object as soon as it is marked, though it lives until the queue is processed. Templates
// are hidden even with includeInactive.
bool World::IsFindable(const GameObject& object, bool includeInactive) const
{
    if (object.m_scene == m_templateScene || object.m_destroyPending)
        return false;
    return includeInactive || object.m_activeInHierarchy;
}

// Walks every object, unlike lookups by name; the earliest created match wins.
GameObject* World::FindWithTag(std::string_view tag, bool includeInactive) const
{
    for (GameObject* object : m_objects)
        if (object->m_tag == tag && IsFindable(*object, includeInactive))
            return object;
    return nullptr;
}

void World::FindAllWithTag(std::string_view tag, std::vector<GameObject*>& out, bool includeInactive) const
{
    for (GameObject* object : m_objects)
        if (object->m_tag == tag && IsFindable(*object, includeInactive))
            out.push_back(object);
}

} // namespace host
