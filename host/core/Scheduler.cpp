/*
 * Runs delayed calls and resumes suspended coroutines, with one pass per frame phase. Start takes
 * over a coroutine's frame; Resume runs it to its next suspension and moves the wait left in its
 * promise into the entry, which later passes test. Stopping or finishing only flags an entry.
 * Sweep destroys the flagged frames, but does nothing while m_running names a routine, because a
 * frame must not be destroyed while it executes.
 */
#include "host/core/Scheduler.h"

#include "host/core/Time.h"

#include <algorithm>

namespace host
{

namespace
{
// Waits compare accumulated double clocks; this keeps a 1.2 s wait from missing its frame by
// a rounding error in the sum of frame deltas.
constexpr double kTimeSlack = 1e-6;

bool IsAlive(detail::HandleId owner)
{
    return owner.index == 0 || detail::HandleTable::Instance().Resolve(owner) != nullptr;
}
} // namespace

Scheduler::~Scheduler()
{
    for (Entry& entry : m_entries)
        DestroyFrame(entry.frame);
}

void Scheduler::DestroyFrame(void* frame)
{
    if (frame != nullptr)
        Routine::HandleType::from_address(frame).destroy();
}

void Scheduler::Invoke(std::function<void()> call, double dueGameTime, detail::HandleId owner)
{
    DelayedCall entry{dueGameTime, m_nextSequence++, owner, std::move(call)};
    auto later = [](const DelayedCall& a, const DelayedCall& b) {
        return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
    };
    // A new call goes after those due at the same time: 2.0 added to 1.0, 2.0, 3.0 lands just
    // before 3.0. The entry is emptied inside insert, once the position is known.
    m_invokes.insert(std::upper_bound(m_invokes.begin(), m_invokes.end(), entry, later), std::move(entry));
}

void Scheduler::CancelInvokes(detail::HandleId owner)
{
    std::erase_if(m_invokes, [&](const DelayedCall& c) { return c.owner == owner; });
}

void Scheduler::RunDueInvokes(const Time& time)
{
    // Calls scheduled while this batch runs wait for the next frame, even with a zero delay.
    const std::uint64_t batchEnd = m_nextSequence;
    const double now = time.time + kTimeSlack;
    for (;;)
    {
        // Searched afresh each round because a call may add or cancel others. The list is sorted
        // by due time, so if the batch's first call is not due, none of the batch is.
        auto it = std::find_if(m_invokes.begin(), m_invokes.end(),
                               [&](const DelayedCall& c) { return c.sequence < batchEnd; });
        if (it == m_invokes.end() || it->due > now)
            break;
        // Taken out of the list before it runs, so the call may change m_invokes. If its owner is
        // gone, it is dropped without running.
        DelayedCall call = std::move(*it);
        m_invokes.erase(it);
        if (IsAlive(call.owner) && call.call)
            call.call();
    }
}

RoutineId Scheduler::Start(Routine routine, detail::HandleId owner, detail::HandleId ownerObject, const Time& time)
{
    if (!routine.Valid())
        return 0;
    Entry entry;
    entry.id = m_nextRoutine++;
    entry.frame = routine.Release().address();
    entry.owner = owner;
    entry.ownerObject = ownerObject;
    m_entries.push_back(std::move(entry));
    const RoutineId id = m_entries.back().id;
    Resume(m_entries.size() - 1, time); // runs up to its first wait now
    // Frees the frame now if the routine finished without waiting. Inside another routine this
    // does nothing and the outer caller's Sweep frees it.
    Sweep();
    return id;
}

Scheduler::Entry* Scheduler::FindEntry(RoutineId id)
{
    auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.id == id; });
    return it == m_entries.end() ? nullptr : &*it;
}

const Scheduler::Entry* Scheduler::FindEntry(RoutineId id) const
{
    auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.id == id; });
    return it == m_entries.end() ? nullptr : &*it;
}

void Scheduler::Stop(RoutineId id)
{
    Entry* entry = FindEntry(id);
    if (entry == nullptr || entry->stopped)
        return;
    entry->stopped = true;
    m_needsSweep = true;
    // The inner Stop may sweep this entry away as well, so entry must not be used after it. If the
    // child has already finished, its id finds nothing and the Sweep below does the work.
    if (entry->kind == WaitKind::Child)
        Stop(entry->child);
    Sweep();
}

void Scheduler::StopOwnedBy(detail::HandleId owner)
{
    // Child routines carry their parent's owner, so they are flagged here without following child
    // links.
    for (Entry& entry : m_entries)
        if (entry.owner == owner)
            entry.stopped = true;
    m_needsSweep = true;
    Sweep();
}

void Scheduler::StopOnObject(detail::HandleId ownerObject)
{
    for (Entry& entry : m_entries)
        if (entry.ownerObject == ownerObject)
            entry.stopped = true;
    m_needsSweep = true;
    Sweep();
}

bool Scheduler::IsRunning(RoutineId id) const
{
    const Entry* entry = FindEntry(id);
    return entry != nullptr && !entry->stopped;
}

std::size_t Scheduler::RoutineCount() const
{
    return static_cast<std::size_t>(
        std::count_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return !e.stopped; }));
}

void Scheduler::Resume(std::size_t index, const Time& time)
{
    const RoutineId id = m_entries[index].id;
    auto handle = Routine::HandleType::from_address(m_entries[index].frame);
    const RoutineId previous = m_running;
    m_running = id;
    handle.resume();
    m_running = previous;

    // The routine may have started others, so the vector may have moved; index is still valid
    // because entries are only appended while routines run.
    Entry& entry = m_entries[index];
    // final_suspend suspends, so a finished frame still exists and can be asked; it stays
    // allocated until Sweep destroys it.
    if (handle.done())
    {
        entry.stopped = true;
        m_needsSweep = true;
        return;
    }
    if (entry.stopped)
        return;
    WaitRequest wait = std::move(handle.promise().wait);
    // Reset so that a suspension that sets no wait reads as None, not as the previous wait.
    handle.promise().wait = {};
    entry.kind = wait.kind;
    entry.frameRequested = time.frameCount;
    entry.predicate = std::move(wait.predicate);
    entry.child = 0;
    switch (wait.kind)
    {
    case WaitKind::GameTime:
        entry.until = static_cast<double>(time.time) + wait.seconds;
        break;
    case WaitKind::RealTime:
        entry.until = static_cast<double>(time.unscaledTime) + wait.seconds;
        break;
    case WaitKind::Child: {
        const detail::HandleId owner = entry.owner;
        const detail::HandleId ownerObject = entry.ownerObject;
        Entry child;
        child.id = m_nextRoutine++;
        child.frame = wait.child;
        child.owner = owner;
        child.ownerObject = ownerObject;
        // The link is stored before push_back, which may move the vector and leave the entry
        // reference dangling.
        m_entries[index].child = child.id;
        m_entries.push_back(std::move(child));
        // Runs the child to its first wait now. Even if it finishes at once, the parent goes on
        // only when a ResumeFrame pass notices.
        Resume(m_entries.size() - 1, time);
        break;
    }
    default:
        break;
    }
}

void Scheduler::ResumeWhere(const Time& time, bool (*ready)(const Entry&, const Time&, const Scheduler&))
{
    // Read once, so routines appended during the pass are not tested until a later one.
    const std::size_t count = m_entries.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        if (!m_entries[i].stopped && ready(m_entries[i], time, *this))
            Resume(i, time);
    }
    Sweep();
}

void Scheduler::ResumeAfterFixedStep(const Time& time)
{
    ResumeWhere(time, [](const Entry& e, const Time&, const Scheduler&) { return e.kind == WaitKind::FixedStep; });
}

void Scheduler::ResumeFrame(const Time& time)
{
    ResumeWhere(time, [](const Entry& e, const Time& t, const Scheduler& s) {
        switch (e.kind)
        {
        case WaitKind::None:
            return true;
        case WaitKind::GameTime:
            return static_cast<double>(t.time) + kTimeSlack >= e.until;
        case WaitKind::RealTime:
            return static_cast<double>(t.unscaledTime) + kTimeSlack >= e.until;
        case WaitKind::NextFrame:
            // A routine that asks in frame 5 is passed over by frame 5's own pass and resumes in
            // frame 6.
            return t.frameCount > e.frameRequested;
        case WaitKind::Until:
            return !e.predicate || e.predicate();
        case WaitKind::Child:
            // Children are listed after their parents, so one that ends during frame 10's pass
            // lets its parent go on in frame 11.
            return !s.IsRunning(e.child);
        default:
            return false;
        }
    });
}

void Scheduler::ResumeEndOfFrame(const Time& time)
{
    ResumeWhere(time, [](const Entry& e, const Time&, const Scheduler&) { return e.kind == WaitKind::EndOfFrame; });
}

void Scheduler::Sweep()
{
    if (m_running != 0 || !m_needsSweep)
        return;
    // Cleared before frames are destroyed, so a stop made by a local's destructor can set it
    // again.
    m_needsSweep = false;
    std::vector<void*> doomed;
    for (const Entry& entry : m_entries)
        if (entry.stopped)
            doomed.push_back(entry.frame);
    std::erase_if(m_entries, [](const Entry& e) { return e.stopped; });
    // Destroying a frame runs destructors of its locals, which may stop other routines; the
    // entries are already gone, so that is safe.
    for (void* frame : doomed)
        DestroyFrame(frame);
}

} // namespace host
