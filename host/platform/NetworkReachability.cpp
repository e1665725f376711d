/*
 * Reports the kind of network the machine has, taking the override when one is set and otherwise
 * walking the system's interface list until one entry qualifies, judging by interface state alone
 * without sending traffic.
 */
#include "host/platform/NetworkReachability.h"

#include "host/core/Log.h"

#include <cerrno>
#include <cstring>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>

namespace host
{

const char* ToString(Reachability reachability)
{
    switch (reachability)
    {
    case Reachability::NotReachable:
        return "NotReachable";
    case Reachability::ViaCarrierDataNetwork:
        return "ViaCarrierDataNetwork";
    case Reachability::ViaLocalAreaNetwork:
        return "ViaLocalAreaNetwork";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "?";
}

Reachability NetworkReachability::Current() const
{
    return overrideReachability ? *overrideReachability : QueryInterfaces();
}

Reachability NetworkReachability::QueryInterfaces()
{
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
    {
        LogWarning(std::string("cannot list network interfaces: ") + std::strerror(errno));
        return Reachability::NotReachable;
    }
    Reachability answer = Reachability::NotReachable;
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next)
    {
        // getifaddrs may list an interface with a null address, so this check must precede reading
        // the family.
        if (!entry->ifa_addr)
            continue;
        const int family = entry->ifa_addr->sa_family;
        // RUNNING as well as UP: an unplugged cable keeps the interface up with its address.
        const unsigned required = IFF_UP | IFF_RUNNING;
        if ((family == AF_INET || family == AF_INET6) && (entry->ifa_flags & required) == required &&
            !(entry->ifa_flags & IFF_LOOPBACK))
        {
            answer = Reachability::ViaLocalAreaNetwork;
            // Leaves by break rather than return, so the list is still freed below.
            break;
        }
    }
    freeifaddrs(list);
    return answer;
}

} // namespace host
