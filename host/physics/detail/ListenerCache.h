#pragma once
// ListenerCache: which components listen for collisions, without a dynamic_cast of every component
// on every contact. Whether a component type is a CollisionListener, and where that base sits in
// it, is worked out once per type and kept in a table made with the scene (fixed in size: a look-up
// allocates nothing, and a type that finds no room is cast as before). Components are asked whether
// they are switched on first (a field read) and only those that are go to the table.
// Owned by the PhysicsScene; main thread only.

#include "host/core/Component.h"
#include "host/core/GameObject.h"
#include "host/physics/CollisionListener.h"

#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <vector>

namespace host::physics_detail
{

class ListenerCache
{
public:
    ListenerCache();

    // The CollisionListener in component, or nullptr.
    CollisionListener* ListenerIn(Component& component);

    // Calls call(listener) for every listener on object that is switched on when its turn comes, in
    // the order of the object's components; components added by a call are reached as well.
    template <class Call> void ForEach(GameObject& object, Call& call)
    {
        const auto& components = object.Components();
        for (std::size_t i = 0; i < components.size(); ++i) // by index: a call may add components
        {
            Component* c = components[i].get();
            if (!c->IsActiveAndEnabled())
                continue;
            if (CollisionListener* listener = ListenerIn(*c))
                call(*listener);
        }
    }

private:
    struct TypeNote
    {
        const std::type_info* type = nullptr;
        bool listener = false;
        std::int32_t offset = 0; // of the CollisionListener base from the component (bytes)
    };
    std::vector<TypeNote> m_types;
};

} // namespace host::physics_detail
