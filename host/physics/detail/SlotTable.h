#pragma once
// SlotTable: storage behind the physics ids. Slot 0 is never used (index 0 is the null id); released
// slots are reused with their generation advanced, so old ids read empty. The table grows in chunks
// of kChunk slots up to its limit, and slots never move once made, so engine objects may point at
// them; a world pays only for the slots its scene uses. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

namespace host::physics_detail
{

// Slot needs: std::uint32_t generation (starts at 1), bool alive, std::uint32_t self, and a Reset()
// that drops everything else.
template <class Slot> class SlotTable
{
public:
    static constexpr std::uint32_t kChunk = 256;

    // limit: the most live slots the table ever holds.
    void Init(std::uint32_t limit)
    {
        m_capacity = limit;
        m_chunks.clear();
        m_chunks.push_back(std::make_unique<Slot[]>(kChunk));
        m_end = 1;
        m_free.reserve(kChunk);
    }
    std::uint32_t Limit() const { return m_capacity; }

    // Index of a fresh live slot, or 0 when the table is full.
    std::uint32_t Allocate()
    {
        std::uint32_t index = 0;
        if (!m_free.empty())
        {
            index = m_free.back();
            m_free.pop_back();
        }
        else if (m_end <= m_capacity)
        {
            if (m_end % kChunk == 0)
                m_chunks.push_back(std::make_unique<Slot[]>(kChunk));
            index = m_end++;
        }
        else
        {
            return 0;
        }
        Slot& slot = Ref(index);
        slot.alive = true;
        slot.self = index;
        ++m_live;
        return index;
    }

    void Release(std::uint32_t index)
    {
        Slot& slot = Ref(index);
        const std::uint32_t next = slot.generation + 1;
        slot.Reset();
        slot.generation = next == 0 ? 1 : next;
        slot.alive = false;
        m_free.push_back(index);
        --m_live;
    }

    template <class Id> Slot* Get(Id id)
    {
        if (id.index == 0 || id.index >= m_end)
            return nullptr;
        Slot& slot = Ref(id.index);
        return slot.alive && slot.generation == id.generation ? &slot : nullptr;
    }
    template <class Id> const Slot* Get(Id id) const { return const_cast<SlotTable*>(this)->Get(id); }

    // Live slot by index (no generation check), or nullptr.
    Slot* At(std::uint32_t index)
    {
        if (index == 0 || index >= m_end)
            return nullptr;
        Slot& slot = Ref(index);
        return slot.alive ? &slot : nullptr;
    }
    const Slot* At(std::uint32_t index) const { return const_cast<SlotTable*>(this)->At(index); }

    template <class Id> Id IdOf(const Slot& slot) const { return Id{slot.self, slot.generation}; }

    std::uint32_t End() const { return m_end; } // iterate 1..End()-1
    std::uint32_t LiveCount() const { return m_live; }

private:
    Slot& Ref(std::uint32_t index) { return m_chunks[index / kChunk][index % kChunk]; }

    std::vector<std::unique_ptr<Slot[]>> m_chunks;
    std::uint32_t m_end = 0; // slots made so far, slot 0 included
    std::vector<std::uint32_t> m_free;
    std::uint32_t m_capacity = 0;
    std::uint32_t m_live = 0;
};

} // namespace host::physics_detail
