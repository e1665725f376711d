#pragma once
// GameObject: a node of a scene: name, tag, layer, active flag, transform, parent and children,
// and the components attached to it. Owned by the World; refer to one across frames through
// Handle<GameObject>. Main thread only.

#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace host
{

class World;
struct Scene;

class alignas(64) GameObject : public PooledObject
{
public:
    static constexpr int kLayerCount = 32;

    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& Name() const { return m_name; }
    void SetName(std::string name);
    const std::string& Tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }
    int Layer() const { return m_layer; }
    void SetLayer(int layer); // 0..31; out-of-range values are refused with a log line

    bool ActiveSelf() const { return m_activeSelf; }
    bool ActiveInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);

    Transform& GetTransform() { return m_transform; }
    const Transform& GetTransform() const { return m_transform; }

    GameObject* Parent() const { return m_parent; }
    GameObject* Root();
    // worldPositionStays keeps the world pose; otherwise the local pose is kept under the new parent.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    const std::vector<GameObject*>& Children() const { return m_children; }
    // Direct child by name, or a path of names separated by '/' ("Body/Wheel FL"); inactive ones included.
    GameObject* FindChild(std::string_view path) const;
    bool IsChildOf(const GameObject& ancestor) const;

    // Write watch, for a system that mirrors this object: from the first call on, every write to the
    // object's transform (pose, scale or parent), layer or activity lists the object, once, among its
    // world's written objects (World::TakeWrittenObjects). Writes a mirroring system makes itself
    // through Transform's silent setters are not listed. The watch stays for the object's life.
    void WatchWrites()
    {
        if (m_writeWatch == WriteWatch::Off)
            m_writeWatch = WriteWatch::Watched;
    }
    bool WritesWatched() const { return m_writeWatch != WriteWatch::Off; }

    World& GetWorld() const { return *m_world; }
    Scene* GetScene() const { return m_scene; }
    Handle<GameObject> GetHandle() const { return Handle<GameObject>(const_cast<GameObject*>(this)); }
    bool IsDestroyPending() const { return m_destroyPending; }

    template <class T, class... Args> T& AddComponent(Args&&... args)
    {
        return static_cast<T&>(Attach(std::make_unique<T>(std::forward<Args>(args)...), detail::FrameCallbacksOf<T>()));
    }
    template <class T> T* GetComponent() const
    {
        for (const auto& component : m_components)
            if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->m_destroyed)
                return typed;
        return nullptr;
    }
    template <class T> void GetComponents(std::vector<T*>& out) const
    {
        for (const auto& component : m_components)
            if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->m_destroyed)
                out.push_back(typed);
    }
    // This object first, then its ancestors.
    template <class T> T* GetComponentInParent() const
    {
        for (const GameObject* o = this; o != nullptr; o = o->m_parent)
            if (T* found = o->GetComponent<T>())
                return found;
        return nullptr;
    }
    // This object first, then its descendants depth first.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const
    {
        if (!includeInactive && !m_activeInHierarchy)
            return nullptr;
        if (T* found = GetComponent<T>())
            return found;
        for (const GameObject* child : m_children)
            if (T* found = child->GetComponentInChildren<T>(includeInactive))
                return found;
        return nullptr;
    }
    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const
    {
        if (!includeInactive && !m_activeInHierarchy)
            return;
        GetComponents(out);
        for (const GameObject* child : m_children)
            child->GetComponentsInChildren(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }

private:
    friend class World;
    friend class Component;
    friend class Transform;
    friend detail::HandleId detail::IdOf(const GameObject*);
    GameObject(World& world, std::string name);

    Component& Attach(std::unique_ptr<Component> component, std::uint8_t frameCallbacks);
    void RefreshActiveInHierarchy();
    // Off: nobody mirrors the object; Watched: writes are listed; Listed: already in the world's list.
    enum class WriteWatch : std::uint8_t
    {
        Off,
        Watched,
        Listed,
    };
    inline void NoteWrite();

    // What a walk up the parents reads (the parent and the transform's stamps and kept world pose)
    // fills the object's first cache line; the rest of the transform, the world and the flags that
    // say whether the object runs fill the second.
    GameObject* m_parent = nullptr;
    Transform m_transform;
    World* m_world;
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;
    bool m_destroyPending = false;
    WriteWatch m_writeWatch = WriteWatch::Off;
    std::string m_name;
    std::string m_tag = "Untagged";
    std::vector<GameObject*> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
    detail::HandleId m_handle;
    Scene* m_scene = nullptr;
    std::uint64_t m_serial = 0; // creation order (World's name index)
};

} // namespace host
