#include "host/platform/WebAddress.h"

#include <gtest/gtest.h>

namespace
{

TEST(WebAddressTest, SchemeIsLowerCaseOrEmpty)
{
    const std::pair<const char*, const char*> cases[] = {
        {"https://example.com", "https"},
        {"HTTP://example.com", "http"},
        {"file:///x", "file"},
        {"market://details?id=a", "market"},
        {"svn+ssh://h/p", "svn+ssh"},
        {"://nothing", ""},
        {"1http://x", ""},
        {"no colon here", ""},
        {"bad scheme://x", ""},
        {"", ""},
    };
    for (const auto& [url, scheme] : cases)
        EXPECT_EQ(host::AddressScheme(url), scheme) << url;
}

TEST(WebAddressTest, LoggableAddressDropsCredentialsQueryAndFragment)
{
    const std::pair<const char*, const char*> cases[] = {
        {"https://example.com/ads/Data.xml", "https://example.com/ads/Data.xml"},
        {"https://user:secret@example.com/a?token=abc#top", "https://example.com/a"},
        {"http://example.com?key=1", "http://example.com"},
        {"market://details?id=com.example.racer", "market://details"},
        {"http://a@b@example.com/x", "http://example.com/x"},
        {"not an address", "not an address"},
    };
    for (const auto& [url, loggable] : cases)
        EXPECT_EQ(host::LoggableAddress(url), loggable) << url;
}

TEST(WebAddressTest, FileAddressWithoutRootsIsRefused)
{
    const host::FileAddressCheck check = host::ResolveFileAddress("file:///tmp/x", {});
    EXPECT_FALSE(check.ok);
    EXPECT_FALSE(check.reason.empty());
    EXPECT_FALSE(host::ResolveFileAddress("https://example.com/x", {"/tmp"}).ok);
}

} // namespace
