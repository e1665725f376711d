#pragma once
// PlatformRuntime: owns one complete set of platform services, built for a data folder, a
// streaming-assets folder and settings. The app builds one at start-up; the test harness builds one
// per test in a temporary folder.
//
// Nothing here fails outright: a store that cannot be opened in the data folder falls back to an
// in-memory store (progress is then not kept; the log and the store's problem() say so). Install() makes the services the
// current Platform(); destruction puts back the empty bundle if they still are. Main thread only.

#include "host/platform/AppServices.h"
#include "host/platform/DataFolders.h"
#include "host/platform/HostSettings.h"
#include "host/platform/NetworkReachability.h"
#include "host/platform/Services.h"
#include "host/platform/WebClient.h"

#include <memory>
#include <optional>
#include <set>
#include <string>

namespace host
{

class Analytics;
class KeyValueStore;
class PhoneBridge;

struct PlatformSettings
{
    DataFolderSettings folders;                 // empty paths: the defaults
    std::string storeFileName = "store.sqlite"; // inside the data folder
    std::string hostSettingsFileName = "host-settings.json"; // inside the data folder
    WebSettings web;
    AppSettings app;
    std::optional<Reachability> reachabilityOverride;
    std::set<std::string, std::less<>> installedPackages; // what the phone bridge reports as installed
};

class PlatformRuntime
{
public:
    explicit PlatformRuntime(const PlatformSettings& settings = {});
    ~PlatformRuntime();
    PlatformRuntime(const PlatformRuntime&) = delete;
    PlatformRuntime& operator=(const PlatformRuntime&) = delete;

    PlatformServices& Services() { return m_services; }
    void Install() { SetPlatform(&m_services); }

    KeyValueStore& Store() { return *m_store; }
    DataFolders& Folders() { return *m_folders; }
    WebClient& Web() { return *m_web; }
    NetworkReachability& Network() { return *m_reachability; }
    Analytics& AnalyticsLog() { return *m_analytics; }
    AppServices& App() { return *m_app; }
    PhoneBridge& Phone() { return *m_phone; }
    HostSettings& Settings() { return *m_settings; }

private:
    std::unique_ptr<DataFolders> m_folders;
    std::unique_ptr<PhoneBridge> m_phone;
    std::unique_ptr<KeyValueStore> m_store;
    std::unique_ptr<WebClient> m_web;
    std::unique_ptr<NetworkReachability> m_reachability;
    std::unique_ptr<Analytics> m_analytics;
    std::unique_ptr<AppServices> m_app;
    std::unique_ptr<HostSettings> m_settings;
    PlatformServices m_services;
};

} // namespace host
