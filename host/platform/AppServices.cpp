/*
 * Opens links, records a quit request, supplies a platform name and passes app events to
 * listeners. OpenLink picks a route by scheme: store links go to the phone bridge, while web links
 * are recorded and, if the opener is enabled, handed to a child process that ReapOpeners collects
 * later. Listeners sit in a registry that AppServices holds and subscriptions refer to weakly, so
 * a subscription may outlive the services. Raise calls the listeners in the order they subscribed.
 */
#include "host/platform/AppServices.h"

#include "host/core/Log.h"
#include "host/platform/PhoneBridge.h"
#include "host/platform/WebAddress.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace host
{

const char* ToString(AppEvent event)
{
    switch (event)
    {
    case AppEvent::FocusLost:
        return "FocusLost";
    case AppEvent::FocusGained:
        return "FocusGained";
    case AppEvent::WentToBackground:
        return "WentToBackground";
    case AppEvent::CameBack:
        return "CameBack";
    }
    return "?";
}

// Listeners are held by shared pointer so that the snapshot in Raise keeps a callable alive after
// its entry is erased, for instance when a listener unsubscribes itself during its own call.
struct AppEventSubscription::Registry
{
    using Listener = std::shared_ptr<std::function<void(AppEvent)>>;
    int nextId = 1;
    std::vector<std::pair<int, Listener>> listeners;

    bool Contains(int id) const
    {
        return std::any_of(listeners.begin(), listeners.end(), [id](const auto& l) { return l.first == id; });
    }
};

AppEventSubscription& AppEventSubscription::operator=(AppEventSubscription&& other) noexcept
{
    if (this != &other)
    {
        // The listener held so far goes first: once the id is overwritten, nothing could remove
        // it.
        Reset();
        m_registry = std::move(other.m_registry);
        m_id = other.m_id;
    }
    return *this;
}

void AppEventSubscription::Reset()
{
    // The lock fails once the registry is gone, or after an earlier Reset or move; there is then
    // nothing to remove.
    if (auto registry = m_registry.lock())
    {
        auto& listeners = registry->listeners;
        listeners.erase(std::remove_if(listeners.begin(), listeners.end(),
                                       [this](const auto& l) { return l.first == m_id; }),
                        listeners.end());
    }
    m_registry.reset();
}

// The platform name is read from m_settings because the parameter has been moved from by then, so
// m_settings must be declared before m_platformName.
AppServices::AppServices(PhoneBridge& phone, AppSettings settings)
    : m_phone(phone), m_settings(std::move(settings)),
      m_platformName(m_settings.platformName.empty() ? BuildPlatformName() : m_settings.platformName),
      m_registry(std::make_shared<AppEventSubscription::Registry>())
{
}

AppServices::~AppServices()
{
    ReapOpeners();
}

const char* AppServices::BuildPlatformName()
{
#if defined(__ANDROID__)
    return "Android";
#elif defined(__APPLE__)
    return "OSXPlayer";
#elif defined(_WIN32)
    return "WindowsPlayer";
#else
    return "LinuxPlayer";
#endif
}

bool AppServices::OpenLink(std::string_view url)
{
    const std::string scheme = AddressScheme(url);
    const std::string address(url);
    if (scheme == "market")
    {
        // No app store on this host: the store request is what the phone would have been asked.
        LogInfo("app: store link " + address);
        // Past the limit a link is still handled, just not recorded.
        if (m_openedLinks.size() < kMaxRecordedLinks)
            m_openedLinks.push_back(address);
        static_cast<void>(m_phone.Call("android.content.Intent", "ACTION_VIEW", {address}));
        return true;
    }
    if (scheme == "http" || scheme == "https")
    {
        if (m_openedLinks.size() < kMaxRecordedLinks)
            m_openedLinks.push_back(address);
        if (!m_settings.linkOpenerEnabled)
        {
            LogInfo("app: link recorded, not opened (opener disabled): " + LoggableAddress(url));
            return true;
        }
        return StartOpener(address);
    }
    LogWarning("app: refused to open " + LoggableAddress(url) + ": only market, http and https links open");
    return false;
}

bool AppServices::StartOpener(const std::string& url)
{
    ReapOpeners();
    // An argument array, never a shell: the address is one argument whatever characters it holds.
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp searches PATH and returns the error number instead of setting errno. Zero means
    // that the process was started, not that the page opened.
    const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0)
    {
        LogWarning("app: cannot start xdg-open for " + LoggableAddress(url) + ": " + std::strerror(rc));
        return false;
    }
    m_openers.push_back(pid);
    return true;
}

void AppServices::ReapOpeners()
{
    // The opener exits on its own; collect it so it does not linger as a zombie.
    m_openers.erase(std::remove_if(m_openers.begin(), m_openers.end(),
                                   [](pid_t pid)
                                   {
                                       int status = 0;
                                       // With WNOHANG, 0 means the child still runs and stays
                                       // listed. Its pid means it was collected and -1 that the
                                       // wait failed; both drop the entry, so a collected pid is
                                       // not waited on again.
                                       return waitpid(pid, &status, WNOHANG) != 0;
                                   }),
                    m_openers.end());
}

void AppServices::Quit()
{
    if (!m_quitRequested)
        LogInfo("app: quit requested");
    m_quitRequested = true;
}

AppEventSubscription AppServices::Subscribe(std::function<void(AppEvent)> fn)
{
    const int id = m_registry->nextId++;
    m_registry->listeners.emplace_back(id, std::make_shared<std::function<void(AppEvent)>>(std::move(fn)));
    return AppEventSubscription(m_registry, id);
}

void AppServices::Raise(AppEvent event)
{
    // A listener may subscribe or unsubscribe others while it runs: walk a snapshot and skip the
    // ones that went away in the meantime.
    const auto snapshot = m_registry->listeners;
    // A listener added during the walk is not in the snapshot and first hears the next event.
    for (const auto& [id, listener] : snapshot)
    {
        // The second test skips an empty function, which would throw when called.
        if (m_registry->Contains(id) && *listener)
            (*listener)(event);
    }
}

} // namespace host
