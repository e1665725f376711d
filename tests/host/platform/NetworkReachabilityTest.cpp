#include "host/platform/NetworkReachability.h"

#include <gtest/gtest.h>

namespace
{
using host::NetworkReachability;
using host::Reachability;

TEST(NetworkReachabilityTest, OverrideDecides)
{
    NetworkReachability reachability;
    for (Reachability value :
         {Reachability::NotReachable, Reachability::ViaCarrierDataNetwork, Reachability::ViaLocalAreaNetwork})
    {
        reachability.overrideReachability = value;
        EXPECT_EQ(reachability.Current(), value) << host::ToString(value);
        EXPECT_EQ(reachability.IsReachable(), value != Reachability::NotReachable);
    }
}

TEST(NetworkReachabilityTest, WithoutOverrideTheInterfacesAnswer)
{
    NetworkReachability reachability;
    const Reachability real = NetworkReachability::QueryInterfaces();
    // A desktop has no carrier network: the interfaces only ever say LAN or nothing.
    EXPECT_NE(real, Reachability::ViaCarrierDataNetwork);
    EXPECT_EQ(reachability.Current(), real);
}

} // namespace
