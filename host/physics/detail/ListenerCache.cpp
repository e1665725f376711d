// ListenerCache: the per-type notes of collision listeners.
#include "host/physics/detail/ListenerCache.h"

namespace host::physics_detail
{

namespace
{
// The power of two lets a mask wrap the probe: from slot 1023 the next one is 0.
constexpr std::size_t kTypes = 1024; // component types (a power of two)
constexpr std::size_t kProbe = 8;

std::size_t Slot(const void* p)
{
    const auto v = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p));
    // The multiplication spreads the pointer's bits upwards and the shift takes higher ones,
    // because the low bits of aligned addresses hardly differ.
    return static_cast<std::size_t>((v * 0x9E3779B97F4A7C15ull) >> 40) & (kTypes - 1);
}
} // namespace

ListenerCache::ListenerCache() : m_types(kTypes) {}

CollisionListener* ListenerCache::ListenerIn(Component& component)
{
    const std::type_info* type = &typeid(component);
    const std::size_t first = Slot(type);
    for (std::size_t k = 0; k < kProbe; ++k)
    {
        TypeNote& t = m_types[(first + k) & (kTypes - 1)];
        // Notes are never removed, so an empty one proves the type was not stored further along.
        if (t.type == nullptr)
        {
            t.type = type;
            CollisionListener* listener = dynamic_cast<CollisionListener*>(&component);
            t.listener = listener != nullptr;
            if (listener != nullptr)
                t.offset = static_cast<std::int32_t>(reinterpret_cast<char*>(listener) -
                                                     reinterpret_cast<char*>(&component));
            return listener;
        }
        // typeid gives the object's complete type, in which the base sits at the same offset in
        // every object, so the stored offset holds for this component too.
        if (t.type == type)
            return t.listener ? reinterpret_cast<CollisionListener*>(reinterpret_cast<char*>(&component) + t.offset)
                              : nullptr;
    }
    return dynamic_cast<CollisionListener*>(&component); // no room in the table
}

} // namespace host::physics_detail
