#include "host/core/World.h"

#include "host/core/Log.h"

#include <algorithm>

namespace host
{

namespace
{
// How many calls ahead a callback pass asks for the next components.
constexpr std::size_t kCallbackLookahead = 4;
} // namespace

World::World(std::unique_ptr<ClockSource> clock) : m_clock(std::move(clock))
{
    m_virtualClock = dynamic_cast<VirtualClock*>(m_clock.get());
    m_lastClock = m_clock->Now();
    m_persistentScene = &NewScene("DontDestroyOnLoad", -1);
    m_templateScene = &NewScene("Templates", -1);
    // Until a catalogue scene is loaded, objects go to an untitled scene (tests build worlds this way).
    m_activeScene = &NewScene("Untitled", -1);
    m_written.reserve(kWrittenCapacity);
}

World::~World()
{
    // Systems may already be gone; components that look for them in OnDestroy find none.
    m_systems.clear();
    DestroyAllObjects();
}

void World::DestroyAllObjects()
{
    for (auto& scene : m_scenes)
        DestroySceneObjects(*scene);
    ProcessDestroyQueue();
}

void World::ListWritten(GameObject& object)
{
    if (m_written.size() == m_written.capacity())
    {
        m_writtenOverflow = true; // the object stays unlisted: its next write tries again
        return;
    }
    object.m_writeWatch = GameObject::WriteWatch::Listed;
    m_written.push_back(&object);
}

bool World::TakeWrittenObjects(std::vector<GameObject*>& out)
{
    out.clear();
    out.swap(m_written);
    for (GameObject* object : out)
        object->m_writeWatch = GameObject::WriteWatch::Watched;
    const bool complete = !m_writtenOverflow;
    m_writtenOverflow = false;
    return complete;
}

void World::SetTimeScale(float scale)
{
    m_time.timeScale = scale < 0.0f ? 0.0f : scale;
}

void World::SetFixedDeltaTime(float seconds)
{
    if (seconds > 0.0f)
        m_time.fixedDeltaTime = seconds;
}

void World::RunFrame(float frameSeconds)
{
    if (m_virtualClock == nullptr)
    {
        LogError("World::RunFrame(seconds) needs a virtual clock");
        return;
    }
    m_virtualClock->Advance(frameSeconds);
    RunFrame();
}

void World::RunFor(float seconds, float frameSeconds)
{
    if (m_virtualClock == nullptr || frameSeconds <= 0.0f)
    {
        LogError("World::RunFor needs a virtual clock and a positive frame length");
        return;
    }
    const double end = m_realTime + seconds - 1e-9;
    while (m_realTime < end)
        RunFrame(frameSeconds);
}

void World::RunFrame()
{
    const double now = m_clock->Now();
    const double realDelta = std::max(0.0, now - m_lastClock);
    m_lastClock = now;
    const double scaledDelta = std::min(realDelta, static_cast<double>(m_time.maximumDeltaTime)) * m_time.timeScale;
    m_realTime += realDelta;
    m_gameTime += scaledDelta;

    ++m_time.frameCount;
    m_time.unscaledTime = static_cast<float>(m_realTime);
    m_time.unscaledDeltaTime = static_cast<float>(realDelta);
    m_time.time = static_cast<float>(m_gameTime);
    m_time.deltaTime = static_cast<float>(scaledDelta);

    for (std::size_t i = 0; i < m_systems.size(); ++i)
        m_systems[i]->FrameBegin(*this);
    RunPendingStarts();

    m_accumulator += scaledDelta;
    const double step = m_time.fixedDeltaTime;
    while (m_accumulator + 1e-9 >= step)
    {
        m_accumulator -= step;
        m_fixedTime += step;
        FixedStep();
    }

    m_time.inFixedStep = false;
    m_time.time = static_cast<float>(m_gameTime);
    m_time.deltaTime = static_cast<float>(scaledDelta);
    RunPendingStarts();

    RunCallbacks(1);

    m_scheduler.RunDueInvokes(m_time);
    m_scheduler.ResumeFrame(m_time);

    RunCallbacks(2);
    CompactCallbackLists();

    for (std::size_t i = 0; i < m_systems.size(); ++i)
        m_systems[i]->FrameEnd(*this);
    m_scheduler.ResumeEndOfFrame(m_time);

    ProcessDestroyQueue();
    ProcessSceneRequests();
}

void World::FixedStep()
{
    const float step = m_time.fixedDeltaTime;
    m_time.inFixedStep = true;
    m_time.time = static_cast<float>(m_fixedTime);
    m_time.fixedTime = m_time.time;
    m_time.deltaTime = step;
    RunPendingStarts();

    RunCallbacks(0);

    for (std::size_t i = 0; i < m_systems.size(); ++i)
        m_systems[i]->FixedStep(*this, step);
    m_scheduler.ResumeAfterFixedStep(m_time);
    CompactCallbackLists();
}

void World::RunCallbacks(int list)
{
    // Components made live during the pass join the end of the list and are called in this pass
    // only if they have started; the size is read once, so they wait for the next pass.
    std::vector<Component*>& items = m_callbacks[list].items;
    ++m_iterating;
    for (std::size_t i = 0, n = items.size(); i < n; ++i)
    {
        // A large scene's components are far apart in memory: ask for the ones a few calls ahead
        // while this one runs, so their first line is there when the loop reaches them.
        if (i + kCallbackLookahead < n)
            if (const Component* ahead = items[i + kCallbackLookahead])
                __builtin_prefetch(ahead);
        if (Component* c = items[i]; c != nullptr && c->m_started)
        {
            if (list == 0)
                c->FixedUpdate();
            else if (list == 1)
                c->Update();
            else
                c->LateUpdate();
        }
    }
    --m_iterating;
}

void World::CompactCallbackLists()
{
    if (m_iterating > 0)
        return;
    for (int list = 0; list < 3; ++list)
    {
        CallbackList& callbacks = m_callbacks[list];
        if (!callbacks.hasHoles)
            continue;
        std::size_t out = 0;
        for (Component* c : callbacks.items)
            if (c != nullptr)
            {
                c->m_listIndex[list] = static_cast<std::int32_t>(out);
                callbacks.items[out++] = c;
            }
        callbacks.items.resize(out);
        callbacks.hasHoles = false;
    }
}

void World::AddSystem(WorldSystem* system)
{
    if (system != nullptr && std::find(m_systems.begin(), m_systems.end(), system) == m_systems.end())
        m_systems.push_back(system);
}

void World::RemoveSystem(WorldSystem* system)
{
    std::erase(m_systems, system);
}

} // namespace host
