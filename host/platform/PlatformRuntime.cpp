/*
 * Builds the platform services in dependency order and gathers raw pointers to them in one bundle.
 * The folders come first because the store, web client, analytics and settings are built from
 * them, and the phone bridge precedes the app services that use it. The runtime owns everything
 * the bundle points to, so the bundle must not be used after the runtime is gone.
 */
#include "host/platform/PlatformRuntime.h"

#include "host/core/Log.h"
#include "host/platform/Analytics.h"
#include "host/platform/KeyValueStore.h"
#include "host/platform/PhoneBridge.h"

namespace host
{

PlatformRuntime::PlatformRuntime(const PlatformSettings& settings)
    : m_folders(std::make_unique<DataFolders>(settings.folders)), m_phone(std::make_unique<PhoneBridge>())
{
    m_phone->SetInstalledPackages(settings.installedPackages);

    m_store = KeyValueStore::Open(m_folders->DataDir() / settings.storeFileName);
    if (!m_store)
    {
        LogError("store: falling back to a store in memory; progress will not be kept after exit");
        m_store = KeyValueStore::OpenInMemory("Progress cannot be saved: the save file is unusable.");
    }

    m_web = std::make_unique<WebClient>(*m_folders, settings.web);
    m_reachability = std::make_unique<NetworkReachability>();
    m_reachability->overrideReachability = settings.reachabilityOverride;
    m_analytics = std::make_unique<Analytics>(*m_folders);
    m_app = std::make_unique<AppServices>(*m_phone, settings.app);
    m_settings = std::make_unique<HostSettings>(m_folders->DataDir() / settings.hostSettingsFileName);
    m_settings->Load();

    m_services.store = m_store.get();
    m_services.folders = m_folders.get();
    m_services.web = m_web.get();
    m_services.reachability = m_reachability.get();
    m_services.analytics = m_analytics.get();
    m_services.app = m_app.get();
    m_services.phone = m_phone.get();
    m_services.settings = m_settings.get();
}

PlatformRuntime::~PlatformRuntime()
{
    // Another runtime may have been installed since, and its bundle must stay current. This runs
    // before the members are destroyed, so Platform() stops pointing here first.
    if (&Platform() == &m_services)
        SetPlatform(nullptr);
}

} // namespace host
