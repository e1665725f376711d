// The development origin: which origins are taken and what it does to an ad address.
#include "ads/AdOrigin.h"

#include "host/core/Log.h"

#include <gtest/gtest.h>

namespace
{

// Checks the development origin in two steps: the validity rule by itself, then the rewriting that
// a set origin applies to ad addresses. The origin is kept behind the ads functions and outlives a
// single test, so the rewriting test declares this guard first. Its destructor runs even when an
// ASSERT returns early, and later tests start without the origin set here.
struct OriginReset
{
    ~OriginReset() { (void)ads::SetAdOrigin(""); }
};

TEST(AdOrigin, OnlySchemeHostAndPortAreAnOrigin)
{
    const struct
    {
        const char* origin;
        bool valid;
    } cases[] = {
        {"http://127.0.0.1:8765", true}, {"http://localhost", true}, {"https://ads.example.com:443/", true},
        {"127.0.0.1:8765", false},       {"ftp://127.0.0.1", false}, {"http://", false},
        {"http://h/path", false},        {"http://h:port", false},   {"http://h:", false},
        {"http://user@h", false},        {"http://h?x=1", false},    {"http://h:1:2", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ads::IsValidAdOrigin(c.origin), c.valid) << c.origin;
}

TEST(AdOrigin, ReplacesSchemeAndHostOfHttpAddressesOnly)
{
    OriginReset reset;
    EXPECT_EQ(ads::WithAdOrigin("https://cdn.example.com/a/b.png"), "https://cdn.example.com/a/b.png")
        << "no origin: addresses as they stand";
    host::LogCapture log;
    // The trailing slash is accepted but not kept: AdOrigin() gives the origin without it at the
    // end of this test.
    ASSERT_TRUE(ads::SetAdOrigin("http://127.0.0.1:8765/"));
    EXPECT_TRUE(log.ContainsSubstring("http://127.0.0.1:8765")) << "a development origin is always logged";
    const struct
    {
        const char* address;
        const char* rewritten;
    } cases[] = {
        {"https://cdn.example.com/a/b.png", "http://127.0.0.1:8765/a/b.png"},
        {"http://cdn.example.com:81/ads/game.xml?v=3", "http://127.0.0.1:8765/ads/game.xml?v=3"},
        {"http://cdn.example.com", "http://127.0.0.1:8765/"},
        {"http://cdn.example.com?x", "http://127.0.0.1:8765?x"},
        {"file:///opt/game/streaming-assets/Data.xml", "file:///opt/game/streaming-assets/Data.xml"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ads::WithAdOrigin(c.address), c.rewritten) << c.address;
    EXPECT_FALSE(ads::SetAdOrigin("http://h/path"));
    EXPECT_EQ(ads::AdOrigin(), "http://127.0.0.1:8765") << "a refused origin changes nothing";
}

} // namespace
