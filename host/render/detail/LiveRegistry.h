#pragma once
// LiveRegistry: the list of live components of one type (enabled, on an active object), kept by the
// components themselves from OnEnable and OnDisable, so a backend walks the cameras, renderers and
// effects of a frame without scanning every object of the world. Worlds share the list; readers
// filter by world. Does not own the components. Main thread only.

#include <cstdint>
#include <vector>

namespace host::detail
{

// A component's place in its registry. A copy (an instantiated component) starts unlisted: it is a
// new component that lists itself when it becomes live.
class LiveSlot
{
public:
    LiveSlot() = default;
    LiveSlot(const LiveSlot&) {}
    LiveSlot& operator=(const LiveSlot&) { return *this; }
    bool Listed() const { return index >= 0; }

    std::int32_t index = -1;
};

template <class T> class LiveRegistry
{
public:
    static void Add(T& item, LiveSlot& slot)
    {
        if (slot.Listed())
            return;
        std::vector<Entry>& list = Entries();
        slot.index = static_cast<std::int32_t>(list.size());
        list.push_back({&item, &slot});
    }

    // Swap-remove: O(1); the order of the list is not creation order.
    static void Remove(LiveSlot& slot)
    {
        if (!slot.Listed())
            return;
        std::vector<Entry>& list = Entries();
        const std::size_t i = static_cast<std::size_t>(slot.index);
        if (i < list.size() && list[i].slot == &slot)
        {
            list[i] = list.back();
            list[i].slot->index = static_cast<std::int32_t>(i);
            list.pop_back();
        }
        slot.index = -1;
    }

    // Calls fn(T&) for each live item; fn must not enable or disable items of this type.
    template <class Fn> static void ForEach(Fn&& fn)
    {
        for (const Entry& entry : Entries())
            fn(*entry.item);
    }

    static std::size_t Count() { return Entries().size(); }

private:
    struct Entry
    {
        T* item;
        LiveSlot* slot;
    };
    static std::vector<Entry>& Entries()
    {
        static std::vector<Entry> entries;
        return entries;
    }
};

} // namespace host::detail
