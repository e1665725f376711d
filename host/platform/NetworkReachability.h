#pragma once
// NetworkReachability: whether the internet can be reached, and over what kind of network.
//
// The real answer comes from the network interfaces: one that is not loopback, is up and running and
// has an IPv4 or IPv6 address counts as a local-area network. A desktop has no carrier-data network,
// so that answer only comes from the override, which the app's settings and tests set to play any
// case (an offline start, a phone on mobile data). Main thread only.

#include <optional>

namespace host
{

enum class Reachability
{
    NotReachable,
    ViaCarrierDataNetwork,
    ViaLocalAreaNetwork,
};

const char* ToString(Reachability reachability);

class NetworkReachability
{
public:
    // The override when set, else the interfaces' answer (one getifaddrs call, cheap enough to ask
    // whenever it matters).
    Reachability Current() const;
    bool IsReachable() const { return Current() != Reachability::NotReachable; }

    // What the interfaces say, ignoring the override.
    static Reachability QueryInterfaces();

    std::optional<Reachability> overrideReachability;
};

} // namespace host
