#pragma once
// UiEvent: the list of operations bound to a UI control's event (a button's click, a slider's
// change). Listeners run in the order they were added; the list is copied before they run, so a
// listener may add or remove listeners, or hide the control, safely. Main thread only.

#include <functional>
#include <vector>

namespace host
{

template <class... Args> class UiEvent
{
public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener)
    {
        if (listener)
            m_listeners.push_back(std::move(listener));
    }
    void RemoveAllListeners() { m_listeners.clear(); }
    std::size_t ListenerCount() const { return m_listeners.size(); }

    void Invoke(Args... args) const
    {
        const std::vector<Listener> listeners = m_listeners;
        for (const Listener& listener : listeners)
            listener(args...);
    }

private:
    std::vector<Listener> m_listeners;
};

} // namespace host
