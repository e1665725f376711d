/*
 * Hands out, binds and retires the slots that handles resolve through. An id is reserved first and
 * bound to its target later; until then it resolves to null. Release makes the slot available to a
 * later Reserve.
 */
#include "host/core/Handle.h"

namespace host::detail
{

constinit thread_local const HandleRemap* g_activeRemap = nullptr;

HandleTable& HandleTable::Instance()
{
    static HandleTable table;
    return table;
}

HandleTable::HandleTable()
{
    m_slots.emplace_back(); // slot 0 stands for the null handle
}

HandleId HandleTable::Reserve()
{
    std::uint32_t index;
    if (!m_free.empty())
    {
        index = m_free.back();
        m_free.pop_back();
    }
    else
    {
        index = static_cast<std::uint32_t>(m_slots.size());
        m_slots.emplace_back();
    }
    m_slots[index].target = nullptr;
    return {index, m_slots[index].generation};
}

void HandleTable::Bind(HandleId id, void* target)
{
    if (id.index != 0 && id.index < m_slots.size() && m_slots[id.index].generation == id.generation)
        m_slots[id.index].target = target;
}

void HandleTable::Release(HandleId id)
{
    if (id.index == 0 || id.index >= m_slots.size() || m_slots[id.index].generation != id.generation)
        return;
    Slot& slot = m_slots[id.index];
    slot.target = nullptr;
    // Makes every remaining copy of the id stale: after {5, 1} is released, slot 5 holds
    // generation 2. A second release of {5, 1} fails the check above, so the index is not queued
    // twice.
    ++slot.generation;
    if (slot.generation == 0) // never hand out generation 0 again after wrap-around
        slot.generation = 1;
    m_free.push_back(id.index);
}

} // namespace host::detail
