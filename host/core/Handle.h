#pragma once
// Handle: a weak reference to a scene object or a component, as index plus generation.
// A handle reads empty (Get() == nullptr) once its target is destroyed, so a reference kept across
// frames can never dangle. Copying a handle while an object template is being instantiated remaps it:
// a handle into the original tree then points at the matching part of the copy.
// Main thread only.

#include <cstdint>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace host
{

class GameObject;
class Component;

namespace detail
{

struct HandleId
{
    std::uint32_t index = 0; // 0 is the null handle
    std::uint32_t generation = 0;
    bool operator==(const HandleId&) const = default;
};

// The process-wide slot table behind every handle. Slots are reused with a new generation.
class HandleTable
{
public:
    static HandleTable& Instance();

    HandleId Reserve();                      // a live id whose target is not bound yet
    void Bind(HandleId id, void* target);    // target is a GameObject* or Component* as void*
    void Release(HandleId id);               // the id (and every copy of it) reads empty from now on
    void* Resolve(HandleId id) const
    {
        if (id.index == 0 || id.index >= m_slots.size())
            return nullptr;
        const Slot& slot = m_slots[id.index];
        return slot.generation == id.generation ? slot.target : nullptr;
    }
    std::size_t LiveCount() const { return m_slots.size() - 1 - m_free.size(); }

private:
    HandleTable();
    struct Slot
    {
        void* target = nullptr;
        std::uint32_t generation = 1;
    };
    std::vector<Slot> m_slots;
    std::vector<std::uint32_t> m_free;
};

// Set while a template is being copied: maps ids of the original tree to ids of the copy.
using HandleRemap = std::unordered_map<std::uint64_t, HandleId>;
inline std::uint64_t RemapKey(HandleId id) { return (std::uint64_t{id.index} << 32) | id.generation; }
extern constinit thread_local const HandleRemap* g_activeRemap;

inline HandleId RemapForCopy(HandleId id)
{
    if (g_activeRemap == nullptr || id.index == 0)
        return id;
    auto it = g_activeRemap->find(RemapKey(id));
    return it != g_activeRemap->end() ? it->second : id;
}

HandleId IdOf(const GameObject* object);
HandleId IdOf(const Component* component);

} // namespace detail

template <class T> class Handle
{
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    explicit Handle(T* target)
    {
        if (target != nullptr)
            m_id = detail::IdOf(target);
    }
    Handle(const Handle& other) : m_id(detail::RemapForCopy(other.m_id)) {}
    Handle& operator=(const Handle& other)
    {
        m_id = detail::RemapForCopy(other.m_id);
        return *this;
    }
    // A handle to a derived component converts to a handle of its base.
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : Handle(other.Get())
    {
    }

    T* Get() const
    {
        void* target = detail::HandleTable::Instance().Resolve(m_id);
        if (target == nullptr)
            return nullptr;
        if constexpr (std::is_same_v<T, GameObject>)
            return static_cast<GameObject*>(target);
        else
            return static_cast<T*>(static_cast<Component*>(target));
    }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& other) const { return m_id == other.m_id; }
    void Reset() { m_id = {}; }

    detail::HandleId Id() const { return m_id; }

private:
    detail::HandleId m_id;
};

} // namespace host
