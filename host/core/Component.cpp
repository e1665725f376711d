/*
 * Carries out a component's requests to be enabled or disabled and to run routines or delayed
 * calls. It keeps only the flags itself: lifecycle callbacks are left to the World, and timed work
 * goes to the World's Scheduler under the component's handle, which is how it is later stopped by
 * owner. The owner and world pointers are used unchecked, so the component must already be
 * attached to an object.
 */
#include "host/core/Component.h"

#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/core/World.h"

#include <cxxabi.h>
#include <cstdlib>

namespace host
{

namespace detail
{
std::string DemangledTypeName(const char* mangled)
{
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    // A failed demangle falls back to the raw name; free accepts the null pointer that comes with
    // it.
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    // Messages name the class as its developers write it, without the namespace.
    const auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

HandleId IdOf(const Component* component) { return component->m_handle; }
} // namespace detail

// Components lay their own fields out after the base: keep it at 48 bytes.
static_assert(sizeof(Component) == 48);

Transform& Component::GetTransform() const { return m_owner->GetTransform(); }

void Component::SetEnabled(bool enabled)
{
    if (m_enabled == enabled || m_destroyed)
        return;
    // Recorded even on an inactive object, where no callback follows yet.
    m_enabled = enabled;
    if (!m_owner->ActiveInHierarchy())
        return;
    if (enabled)
        GetWorld().AwakeAndEnable(*this);
    else if (m_live)
        GetWorld().DisableComponent(*this);
}

bool Component::IsActiveAndEnabled() const
{
    return m_enabled && !m_destroyed && m_owner->ActiveInHierarchy();
}

std::string Component::Describe() const
{
    return m_owner->Name() + " (" + std::string(TypeName()) + ")";
}

RoutineId Component::StartRoutine(Routine routine)
{
    // m_enabled is not checked, so a disabled component on an active object can still start
    // routines.
    if (!m_owner->ActiveInHierarchy() || m_destroyed)
    {
        LogWarning("routine not started: " + Describe() + " is on an inactive object");
        return 0;
    }
    World& world = GetWorld();
    return world.GetScheduler().Start(std::move(routine), m_handle, m_owner->m_handle, world.GetTime());
}

void Component::StopRoutine(RoutineId id) { GetWorld().GetScheduler().Stop(id); }

void Component::StopAllRoutines() { GetWorld().GetScheduler().StopOwnedBy(m_handle); }

void Component::Invoke(std::function<void()> fn, float delaySeconds)
{
    World& world = GetWorld();
    // The scheduler takes an absolute game time: a 2.5 s delay asked for at 10 s is due at 12.5.
    world.GetScheduler().Invoke(std::move(fn), static_cast<double>(world.GetTime().time) + delaySeconds, m_handle);
}

void Component::CancelInvokes() { GetWorld().GetScheduler().CancelInvokes(m_handle); }

} // namespace host
