#pragma once
// Scheduler: the world's delayed calls and routines.
// Delayed calls run on game time, earliest first and in the order they were scheduled when due at
// the same moment. Routines resume in the frame phase their wait names (see Routine.h). Both are
// tied to an owner: a destroyed owner cancels its delayed calls, and a deactivated or destroyed
// owner object stops its routines. The world drives it; components use Component::Invoke and
// Component::StartRoutine. Main thread only.

#include "host/core/Handle.h"
#include "host/core/Routine.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace host
{

struct Time;

using RoutineId = std::uint64_t; // 0 is no routine

class Scheduler
{
public:
    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // owner: component that owns the call or routine; ownerObject: its object (empty for host calls).
    void Invoke(std::function<void()> call, double dueGameTime, detail::HandleId owner);
    void CancelInvokes(detail::HandleId owner);
    RoutineId Start(Routine routine, detail::HandleId owner, detail::HandleId ownerObject, const Time& time);
    void Stop(RoutineId id);
    void StopOwnedBy(detail::HandleId owner);        // one component's routines
    void StopOnObject(detail::HandleId ownerObject); // every routine of components of that object
    bool IsRunning(RoutineId id) const;
    std::size_t RoutineCount() const;
    std::size_t PendingInvokeCount() const { return m_invokes.size(); }

    // Frame phases, called by the world.
    void RunDueInvokes(const Time& time);
    void ResumeAfterFixedStep(const Time& time);
    void ResumeFrame(const Time& time);
    void ResumeEndOfFrame(const Time& time);

private:
    struct DelayedCall
    {
        double due = 0.0;
        std::uint64_t sequence = 0;
        detail::HandleId owner;
        std::function<void()> call;
    };
    struct Entry
    {
        RoutineId id = 0;
        void* frame = nullptr; // coroutine address
        detail::HandleId owner;
        detail::HandleId ownerObject;
        WaitKind kind = WaitKind::None;
        double until = 0.0;
        std::int64_t frameRequested = 0;
        std::function<bool()> predicate;
        RoutineId child = 0;
        bool stopped = false;
    };

    void Resume(std::size_t index, const Time& time);
    void ResumeWhere(const Time& time, bool (*ready)(const Entry&, const Time&, const Scheduler&));
    void Sweep();
    Entry* FindEntry(RoutineId id);
    const Entry* FindEntry(RoutineId id) const;
    static void DestroyFrame(void* frame);

    std::vector<DelayedCall> m_invokes;
    std::vector<Entry> m_entries;
    std::uint64_t m_nextSequence = 1;
    RoutineId m_nextRoutine = 1;
    RoutineId m_running = 0; // routine being resumed now (its frame may not be destroyed yet)
    bool m_needsSweep = false;
};

} // namespace host
