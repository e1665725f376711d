#pragma once
// Routine: a multi-frame routine written as a C++20 coroutine.
//
//   host::Routine Countdown(Label& label)
//   {
//       for (int i = 3; i > 0; --i) { label.text = std::to_string(i); co_await host::Wait(1.0f); }
//   }
//   component.StartRoutine(Countdown(label));
//
// A routine runs at once up to its first co_await, then resumes in the frame phase its wait names.
// It belongs to the component that started it and stops (its frame is destroyed) when that
// component's object is deactivated or destroyed. Waits: Wait (game time; does not finish while the
// time scale is 0), WaitRealtime (real time), NextFrame, EndOfFrame, NextFixedStep, WaitUntil
// (a predicate polled once per frame) and another Routine (resumes when that one has finished).
// Routines must not throw. Main thread only.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace host
{

enum class WaitKind
{
    None,       // not waiting: resume in the next frame phase that runs routines
    GameTime,   // resume when game time reaches the target (s)
    RealTime,   // resume when real time reaches the target (s)
    NextFrame,
    EndOfFrame,
    FixedStep,
    Until,
    Child,
};

struct WaitRequest
{
    WaitKind kind = WaitKind::None;
    double seconds = 0.0;            // relative, for GameTime and RealTime
    std::function<bool()> predicate; // for Until
    void* child = nullptr;           // coroutine address of a child routine, for Child
};

class Routine
{
public:
    struct promise_type
    {
        WaitRequest wait;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using HandleType = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(HandleType handle) : m_handle(handle) {}
    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Routine& operator=(Routine&& other) noexcept
    {
        if (this != &other)
        {
            if (m_handle)
                m_handle.destroy();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine()
    {
        if (m_handle)
            m_handle.destroy();
    }

    bool Valid() const { return static_cast<bool>(m_handle); }
    // Gives up ownership of the coroutine frame (the scheduler takes it).
    HandleType Release() { return std::exchange(m_handle, {}); }

    // Awaiting a routine runs it as a child of the awaiting one, owned by the same component.
    bool await_ready() const noexcept { return !m_handle; }
    void await_suspend(HandleType parent) noexcept
    {
        parent.promise().wait = {WaitKind::Child, 0.0, {}, Release().address()};
    }
    void await_resume() const noexcept {}

private:
    HandleType m_handle;
};

namespace detail
{
struct WaitAwaiter
{
    WaitRequest request;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::HandleType handle) noexcept { handle.promise().wait = std::move(request); }
    void await_resume() const noexcept {}
};
} // namespace detail

// Waits the given seconds of game time.
inline detail::WaitAwaiter Wait(float seconds) { return {{WaitKind::GameTime, seconds, {}, nullptr}}; }
// Waits the given seconds of real (unscaled) time; runs on while the game is paused.
inline detail::WaitAwaiter WaitRealtime(float seconds) { return {{WaitKind::RealTime, seconds, {}, nullptr}}; }
inline detail::WaitAwaiter NextFrame() { return {{WaitKind::NextFrame, 0.0, {}, nullptr}}; }
// Resumes after the frame has been drawn.
inline detail::WaitAwaiter EndOfFrame() { return {{WaitKind::EndOfFrame, 0.0, {}, nullptr}}; }
// Resumes after the next fixed step (after that step's physics).
inline detail::WaitAwaiter NextFixedStep() { return {{WaitKind::FixedStep, 0.0, {}, nullptr}}; }

// Waits until done() returns true: no wait at all when it already is, else polled once per frame.
struct WaitUntil
{
    std::function<bool()> done;
    bool await_ready() const { return done && done(); }
    void await_suspend(Routine::HandleType handle) noexcept
    {
        handle.promise().wait = {WaitKind::Until, 0.0, std::move(done), nullptr};
    }
    void await_resume() const noexcept {}
};

} // namespace host
