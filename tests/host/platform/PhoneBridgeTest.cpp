#include "host/platform/PhoneBridge.h"

#include <gtest/gtest.h>

namespace
{
using host::BridgeCall;
using host::PhoneBridge;

TEST(PhoneBridgeTest, InstalledPackageQueryAnswersFromTheSetAndIsRecorded)
{
    PhoneBridge bridge;
    bridge.SetInstalledPackages({"com.example.racer"});
    bridge.AddInstalledPackage("com.example.bikes");

    EXPECT_TRUE(bridge.IsPackageInstalled("com.example.racer"));
    EXPECT_TRUE(bridge.IsPackageInstalled("com.example.bikes"));
    EXPECT_FALSE(bridge.IsPackageInstalled("com.example.Racer"));
    EXPECT_FALSE(bridge.IsPackageInstalled(""));

    ASSERT_EQ(bridge.Calls().size(), 4u);
    EXPECT_EQ(bridge.Calls()[0],
              (BridgeCall{PhoneBridge::kPackageManagerClass, "getPackageInfo", {"com.example.racer", "0"}}));
}

TEST(PhoneBridgeTest, CallsAreRecordedAndAnsweredByTheirHandler)
{
    PhoneBridge bridge;
    EXPECT_EQ(bridge.Call("com.marrowick.quit_helper.AN_QuitHelper", "Instance"), "");

    std::vector<std::string> seen;
    bridge.SetHandler("Helper", "Echo",
                      [&](const std::vector<std::string>& args)
                      {
                          seen = args;
                          return args.empty() ? std::string() : args.front();
                      });
    EXPECT_EQ(bridge.Call("Helper", "Echo", {"one", "two"}), "one");
    EXPECT_EQ(seen, (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(bridge.Call("Helper", "Other", {"x"}), "") << "a handler answers its own method only";

    const std::vector<BridgeCall> expected = {
        {"com.marrowick.quit_helper.AN_QuitHelper", "Instance", {}},
        {"Helper", "Echo", {"one", "two"}},
        {"Helper", "Other", {"x"}},
    };
    EXPECT_EQ(bridge.Calls(), expected);
    bridge.ClearCalls();
    EXPECT_TRUE(bridge.Calls().empty());
}

} // namespace
