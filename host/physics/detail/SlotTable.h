#pragma once
// SlotTable: fixed-capacity storage behind the physics ids. Slot 0 is never used (index 0 is the null
// id); released slots are reused with their generation advanced, so old ids read empty. Slots never
// move once the table is made (the capacity is reserved up front), so engine objects may point at
// them. Main thread only.

#include <cstdint>
#include <vector>

namespace host::physics_detail
{

// Slot needs: std::uint32_t generation (starts at 1), bool alive, std::uint32_t self, and a Reset()
// that drops everything else.
template <class Slot> class SlotTable
{
public:
    void Init(std::uint32_t capacity)
    {
        m_capacity = capacity;
        m_slots.reserve(static_cast<std::size_t>(capacity) + 1);
        m_slots.emplace_back();
        m_free.reserve(capacity);
    }

    // Index of a fresh live slot, or 0 when the table is full.
    std::uint32_t Allocate()
    {
        std::uint32_t index = 0;
        if (!m_free.empty())
        {
            index = m_free.back();
            m_free.pop_back();
        }
        else if (m_slots.size() <= m_capacity)
        {
            index = static_cast<std::uint32_t>(m_slots.size());
            m_slots.emplace_back();
        }
        else
        {
            return 0;
        }
        Slot& slot = m_slots[index];
        slot.alive = true;
        slot.self = index;
        ++m_live;
        return index;
    }

    void Release(std::uint32_t index)
    {
        Slot& slot = m_slots[index];
        const std::uint32_t next = slot.generation + 1;
        slot.Reset();
        slot.generation = next == 0 ? 1 : next;
        slot.alive = false;
        m_free.push_back(index);
        --m_live;
    }

    template <class Id> Slot* Get(Id id)
    {
        if (id.index == 0 || id.index >= m_slots.size())
            return nullptr;
        Slot& slot = m_slots[id.index];
        return slot.alive && slot.generation == id.generation ? &slot : nullptr;
    }
    template <class Id> const Slot* Get(Id id) const { return const_cast<SlotTable*>(this)->Get(id); }

    // Live slot by index (no generation check), or nullptr.
    Slot* At(std::uint32_t index)
    {
        return index != 0 && index < m_slots.size() && m_slots[index].alive ? &m_slots[index] : nullptr;
    }
    const Slot* At(std::uint32_t index) const { return const_cast<SlotTable*>(this)->At(index); }

    template <class Id> Id IdOf(const Slot& slot) const { return Id{slot.self, slot.generation}; }

    std::uint32_t End() const { return static_cast<std::uint32_t>(m_slots.size()); } // iterate 1..End()-1
    std::uint32_t LiveCount() const { return m_live; }

private:
    std::vector<Slot> m_slots;
    std::vector<std::uint32_t> m_free;
    std::uint32_t m_capacity = 0;
    std::uint32_t m_live = 0;
};

} // namespace host::physics_detail
