#pragma once
// InlineList: a short list of pointers that a component walks every fixed step (its wheels, its
// steered mounts, its output links), kept inside the component: the first N entries sit in the
// list itself, so a step reads them from the component's own lines instead of a separate block on
// the heap; any further entries go to a vector made the first time one is added. Filled at
// activation, read in the step (reading allocates nothing). Does not own what it points to. Main
// thread only.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace family
{

template <class T, std::size_t N> class InlineList
{
public:
    InlineList() = default;
    InlineList(const InlineList& other) { *this = other; }
    InlineList& operator=(const InlineList& other)
    {
        if (this == &other)
            return *this;
        Clear();
        for (std::size_t i = 0; i < other.Size(); ++i)
            PushBack(other[i]);
        return *this;
    }

    void Clear()
    {
        m_count = 0;
        if (m_more)
            m_more->clear();
    }
    void PushBack(T* item)
    {
        if (m_count < N)
        {
            m_items[m_count++] = item;
            return;
        }
        if (!m_more)
            m_more = std::make_unique<std::vector<T*>>();
        m_more->push_back(item);
    }
    // The vector behind is read only while the first N entries are all in use.
    std::size_t Size() const { return m_count < N || !m_more ? m_count : N + m_more->size(); }
    bool Empty() const { return m_count == 0; }
    T* operator[](std::size_t i) const { return i < N ? m_items[i] : (*m_more)[i - N]; }

private:
    T* m_items[N] = {};
    std::uint8_t m_count = 0; // entries in m_items
    std::unique_ptr<std::vector<T*>> m_more;
};

} // namespace family
