#pragma once
// Component: a piece of behaviour attached to a scene object.
//
// Derive through ComponentOf<T> so templates can copy the component with T's copy constructor:
//     class Spinner : public host::ComponentOf<Spinner> { public: float speed = 90.0f; void Update() override; };
//     object.AddComponent<Spinner>();
// Never construct a component standalone; the object owns it.
//
// Lifecycle (see World.h for where each call sits in the frame):
//   Awake       once, when the object is first active in the hierarchy (at once for an active object);
//   OnEnable    whenever the component becomes enabled on an active object;
//   Start       once, before the component's first FixedUpdate or Update;
//   FixedUpdate every fixed step, Update every frame, LateUpdate after all Updates;
//   OnDisable   when disabled or the object leaves the active hierarchy;
//   OnDestroy   once, when destroyed (only if Awake ran).
// Callbacks reach only components that are enabled on an active object. Main thread only.
// The world keeps one list per frame callback and calls a component only from the lists of the
// callbacks its type overrides (worked out when the component is added), so a component that only
// holds data costs nothing per frame.

#include "host/core/Handle.h"
#include "host/core/ObjectPool.h"
#include "host/core/Scheduler.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace host
{

class GameObject;
class Transform;
class World;

// The frame callbacks a component type overrides, as bits.
enum FrameCallback : std::uint8_t
{
    kFixedUpdateCallback = 1,
    kUpdateCallback = 2,
    kLateUpdateCallback = 4,
    kAllFrameCallbacks = 7,
};

class Component : public PooledObject
{
public:
    virtual ~Component() = default;

    GameObject& GetGameObject() const { return *m_owner; }
    Transform& GetTransform() const;
    World& GetWorld() const { return *m_world; }

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // "ObjectName (TypeName)", for log lines about this component.
    std::string Describe() const;
    virtual std::string_view TypeName() const = 0;
    virtual std::unique_ptr<Component> Clone() const = 0;

    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    // Calls fn after delaySeconds of game time; cancelled when this component is destroyed.
    void Invoke(std::function<void()> fn, float delaySeconds);
    void CancelInvokes();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

protected:
    Component() = default;
    // A copy keeps the authored values only; the owner and lifecycle state are the copy's own.
    Component(const Component& other) : m_enabled(other.m_enabled) {}
    Component& operator=(const Component&) = delete;

private:
    friend class World;
    friend class GameObject;
    friend detail::HandleId detail::IdOf(const Component*);

    // The owner's world is kept here too: components ask for it every frame, and this line is the
    // one a callback reads anyway. The flags are bits so that the base keeps its size.
    GameObject* m_owner = nullptr;
    World* m_world = nullptr;
    detail::HandleId m_handle;
    bool m_enabled : 1 = true;
    bool m_awoken : 1 = false;
    bool m_started : 1 = false;
    bool m_live : 1 = false; // OnEnable ran and OnDisable has not
    bool m_destroyed : 1 = false;
    std::uint8_t m_frameCallbacks = kAllFrameCallbacks; // FrameCallback bits; set when added
    std::int32_t m_listIndex[3] = {-1, -1, -1};         // slots in the world's callback lists
};

namespace detail
{
std::string DemangledTypeName(const char* mangled);
}

namespace detail
{
// A type overrides a callback when the member it names is not Component's own.
template <class T> constexpr std::uint8_t FrameCallbacksOf()
{
    using Plain = void (Component::*)();
    std::uint8_t bits = 0;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), Plain>)
        bits |= kFixedUpdateCallback;
    if constexpr (!std::is_same_v<decltype(&T::Update), Plain>)
        bits |= kUpdateCallback;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), Plain>)
        bits |= kLateUpdateCallback;
    return bits;
}
} // namespace detail

template <class T> class ComponentOf : public Component
{
public:
    std::unique_ptr<Component> Clone() const override
    {
        return std::make_unique<T>(static_cast<const T&>(*this));
    }
    std::string_view TypeName() const override
    {
        static const std::string name = detail::DemangledTypeName(typeid(T).name());
        return name;
    }
};

} // namespace host
