#pragma once
// AppServices: what the game asks of the app around it — platform name, own package identifier,
// opening links, quitting, and focus/background events.
//
// The platform name is a build default ("LinuxPlayer" here) that a setting overrides, so the phone
// behaviour (ads, store links) can run on a desktop and in tests. Links never go through a shell:
// "market://" store links are logged and recorded on the phone bridge (there is no store here);
// http(s) links go to xdg-open started with an argument array, unless the opener is disabled
// (headless runs, tests), in which case they are only recorded; other schemes are refused. Quit()
// only raises a flag that the main loop reads at the end of the frame.
//
// Does not own the PhoneBridge (it must outlive this). Main thread only.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace host
{

class PhoneBridge;

enum class AppEvent
{
    FocusLost,
    FocusGained,
    WentToBackground,
    CameBack,
};

const char* ToString(AppEvent event);

struct AppSettings
{
    std::string platformName;                              // empty: the build default
    std::string packageIdentifier = "com.stuntdrive.game"; // this app's own store identifier
    bool linkOpenerEnabled = true;                         // false: record links instead of opening them
};

// Keeps a subscription alive; unsubscribes when destroyed. May outlive the AppServices.
class AppEventSubscription
{
public:
    AppEventSubscription() = default;
    AppEventSubscription(AppEventSubscription&&) noexcept = default;
    AppEventSubscription& operator=(AppEventSubscription&& other) noexcept;
    AppEventSubscription(const AppEventSubscription&) = delete;
    AppEventSubscription& operator=(const AppEventSubscription&) = delete;
    ~AppEventSubscription() { Reset(); }

    void Reset();
    bool Active() const { return !m_registry.expired(); }

private:
    friend class AppServices;
    struct Registry;
    AppEventSubscription(std::weak_ptr<Registry> registry, int id) : m_registry(std::move(registry)), m_id(id)
    {
    }
    std::weak_ptr<Registry> m_registry;
    int m_id = 0;
};

class AppServices
{
public:
    AppServices(PhoneBridge& phone, AppSettings settings = {});
    ~AppServices();
    AppServices(const AppServices&) = delete;
    AppServices& operator=(const AppServices&) = delete;

    const std::string& PlatformName() const { return m_platformName; }
    bool IsAndroid() const { return m_platformName == "Android"; }
    void SetPlatformName(std::string name) { m_platformName = std::move(name); }
    static const char* BuildPlatformName();

    const std::string& PackageIdentifier() const { return m_settings.packageIdentifier; }

    // Opens url as described above; false (and a log line) when it was refused or could not start.
    [[nodiscard]] bool OpenLink(std::string_view url);
    // The links handed to OpenLink that were not refused, in order: the first kMaxRecordedLinks.
    const std::vector<std::string>& OpenedLinks() const { return m_openedLinks; }
    static constexpr std::size_t kMaxRecordedLinks = 1000;

    void Quit();
    bool QuitRequested() const { return m_quitRequested; }

    // fn is called for every raised event until the returned subscription is destroyed.
    [[nodiscard]] AppEventSubscription Subscribe(std::function<void(AppEvent)> fn);
    // Called by the window layer (and tests) when focus or visibility changes.
    void Raise(AppEvent event);

private:
    bool StartOpener(const std::string& url);
    void ReapOpeners();

    PhoneBridge& m_phone;
    AppSettings m_settings;
    std::string m_platformName;
    bool m_quitRequested = false;
    std::vector<std::string> m_openedLinks;
    std::vector<pid_t> m_openers; // started xdg-open processes not yet reaped
    std::shared_ptr<AppEventSubscription::Registry> m_registry;
};

} // namespace host
