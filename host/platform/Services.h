#pragma once
// PlatformServices: the platform services the game reaches, in one plain bundle of borrowed pointers.
//
// Game code reaches them through Platform(), the one swappable accessor: the app installs the bundle
// its PlatformRuntime owns, a test installs its own (fakes, a fresh store in a temporary folder) and
// puts the previous one back. Platform() never returns a dangling bundle: before anything is
// installed it returns an empty one (all pointers null). Does not own anything. Main thread only.

namespace host
{

class Analytics;
class AppServices;
class DataFolders;
class HostSettings;
class KeyValueStore;
class NetworkReachability;
class PhoneBridge;
class WebClient;

struct PlatformServices
{
    KeyValueStore* store = nullptr;
    DataFolders* folders = nullptr;
    WebClient* web = nullptr;
    NetworkReachability* reachability = nullptr;
    Analytics* analytics = nullptr;
    AppServices* app = nullptr;
    PhoneBridge* phone = nullptr;
    HostSettings* settings = nullptr; // the host's own settings file (not the game's key table)
};

PlatformServices& Platform();
// Installs services (not owned; nullptr puts back the empty bundle).
void SetPlatform(PlatformServices* services);

} // namespace host
