/*
 * Checks the services the game asks of its platform: the platform name, opening links, the quit
 * flag and application events. Store links are followed to the phone bridge, web links to an
 * xdg-open found on PATH, and refused links to the log. Event listeners live as long as the token
 * Subscribe returns, and the later tests end those tokens in different orders, even during a Raise
 * or after the services are gone. Tests that don't need the real opener switch it off through
 * Headless.
 */
#include "host/platform/AppServices.h"

#include "PlatformTestSupport.h"
#include "host/core/Log.h"
#include "host/platform/PhoneBridge.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace
{
using host::AppEvent;
using host::AppServices;
using host::AppSettings;
using host::PhoneBridge;
using platform_test::ReadText;
using platform_test::ScopedEnv;
using platform_test::TempDir;
using platform_test::WriteText;

// With the opener switched off, an accepted link is still recorded and answered with true, but no
// browser is started on the machine running the tests.
AppSettings Headless()
{
    AppSettings settings;
    settings.linkOpenerEnabled = false;
    return settings;
}

TEST(AppServicesTest, PlatformNameIsTheBuildDefaultUnlessOverridden)
{
    PhoneBridge bridge;
    const AppServices desktop(bridge);
    EXPECT_EQ(desktop.PlatformName(), "LinuxPlayer");
    EXPECT_FALSE(desktop.IsAndroid());
    EXPECT_EQ(desktop.PackageIdentifier(), "com.stuntdrive.game");

    // The name is passed through unchanged and compared with regard to case, so "android" is
    // reported as given but doesn't count as Android.
    const std::pair<const char*, bool> overrides[] = {
        {"Android", true}, {"IPhonePlayer", false}, {"android", false}};
    for (const auto& [name, android] : overrides)
    {
        AppSettings settings;
        settings.platformName = name;
        const AppServices app(bridge, settings);
        EXPECT_EQ(app.PlatformName(), name);
        EXPECT_EQ(app.IsAndroid(), android) << name;
    }
}

struct LinkCase
{
    const char* url;
    bool opened;       // OpenLink's answer, and whether the link is recorded
    bool storeRequest; // recorded on the phone bridge
};

TEST(AppServicesTest, LinksOpenByScheme)
{
    // Both market forms reach the bridge, and the upper-case HTTP shows that the scheme is matched
    // without regard to case. The refused rows cover local files, script and intent schemes, text
    // that a command would take for an option, and the empty string.
    const LinkCase cases[] = {
        {"market://details?id=com.example.racer", true, true},
        {"market://search?q=pub:Example Studio", true, true},
        {"https://example.com/privacy", true, false},
        {"HTTP://example.com/", true, false},
        {"file:///etc/passwd", false, false},
        {"javascript:alert(1)", false, false},
        {"intent://scan/#Intent;end", false, false},
        {"-n", false, false},
        {"", false, false},
    };
    for (const LinkCase& c : cases)
    {
        // A fresh bridge and fresh services for each row keep the recorded links and calls at zero
        // or one; shared ones would add up over the loop.
        PhoneBridge bridge;
        AppServices app(bridge, Headless());
        host::LogCapture log;
        EXPECT_EQ(app.OpenLink(c.url), c.opened) << c.url;
        EXPECT_EQ(app.OpenedLinks(), c.opened ? std::vector<std::string>{c.url} : std::vector<std::string>{})
            << c.url;
        EXPECT_EQ(bridge.Calls().size(), c.storeRequest ? 1u : 0u) << c.url;
        if (c.storeRequest)
        {
            EXPECT_EQ(bridge.Calls()[0].args, std::vector<std::string>{c.url});
        }
        EXPECT_FALSE(log.Lines().empty()) << "every link, opened or refused, leaves a log line: " << c.url;
    }
}

// Puts a stand-in xdg-open first on PATH that writes its arguments, one per line, to a file.
class FakeOpener
{
public:
    // Members are built in declaration order, so dir exists before the two variables take paths
    // from it, and they are destroyed before the folder is. The system folders stay on PATH
    // because the script itself calls mv.
    FakeOpener()
        : m_path("PATH", (dir / "bin").string() + ":/usr/bin:/bin"),
          m_out("STUNT_FAKE_OPENER_OUT", Output().string())
    {
        // The script writes the argument count first, then the arguments. It writes to a .tmp name
        // and renames it at the end, so a waiter that looks for the final name can't read half the
        // output.
        WriteText(dir / "bin" / "xdg-open",
                  "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$STUNT_FAKE_OPENER_OUT.tmp\"\n"
                  "mv \"$STUNT_FAKE_OPENER_OUT.tmp\" \"$STUNT_FAKE_OPENER_OUT\"\n");
        // Without the execute permission the search along PATH would not run the script.
        std::filesystem::permissions(dir / "bin" / "xdg-open", std::filesystem::perms::owner_all);
    }

    std::filesystem::path Output() const { return dir / "opened.txt"; }

    // What the opener was given, once it has run (empty if it never did).
    std::string WaitForOutput() const
    {
        // The opener runs as a separate process, so its output may come after OpenLink has
        // returned. Polling ends as soon as the file appears, or after 500 waits of 10 ms, about
        // five seconds.
        for (int i = 0; i < 500 && !std::filesystem::exists(Output()); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return ReadText(Output());
    }

    TempDir dir;

private:
    ScopedEnv m_path;
    ScopedEnv m_out;
};

TEST(AppServicesTest, WebLinkGoesToTheDesktopOpenerAsOneArgumentWithoutAShell)
{
    FakeOpener opener;
    PhoneBridge bridge;
    AppServices app(bridge);
    // The address holds a semicolon, both forms of command substitution, both kinds of quotes and
    // a space. A shell would run the touch or split the text; the expected output is a count of 1
    // and then the address byte for byte.
    const std::string url = "https://example.com/a;touch pwned$(id)`id`?q='x' \"y\"";
    ASSERT_TRUE(app.OpenLink(url));
    EXPECT_EQ(opener.WaitForOutput(), "1\n" + url + "\n");
    EXPECT_FALSE(std::filesystem::exists("pwned"));
    EXPECT_FALSE(std::filesystem::exists(opener.dir / "pwned"));
}

TEST(AppServicesTest, MissingOpenerIsReportedNotFatal)
{
    TempDir empty;
    // PATH names nothing but an empty folder, so the lookup of xdg-open has to fail even on a
    // machine that has one installed.
    ScopedEnv path("PATH", empty.path().string());
    PhoneBridge bridge;
    AppServices app(bridge);
    host::LogCapture log;
    EXPECT_FALSE(app.OpenLink("https://example.com/"));
    EXPECT_EQ(log.Count(host::LogLevel::Warning), 1);
}

TEST(AppServicesTest, QuitOnlyRaisesTheFlag)
{
    PhoneBridge bridge;
    AppServices app(bridge, Headless());
    EXPECT_FALSE(app.QuitRequested());
    app.Quit();
    // The second call shows that quitting twice is harmless: the flag just stays up.
    app.Quit();
    EXPECT_TRUE(app.QuitRequested());
}

TEST(AppServicesTest, SubscribersHearEventsUntilTheirTokenGoes)
{
    PhoneBridge bridge;
    AppServices app(bridge, Headless());
    std::vector<AppEvent> first;
    std::vector<AppEvent> second;
    auto firstToken = app.Subscribe([&](AppEvent e) { first.push_back(e); });
    {
        // This token dies with the block, so the second listener gets two events, while the first
        // goes on to get four.
        auto secondToken = app.Subscribe([&](AppEvent e) { second.push_back(e); });
        app.Raise(AppEvent::FocusLost);
        app.Raise(AppEvent::WentToBackground);
    }
    app.Raise(AppEvent::CameBack);

    // A moved token keeps its subscription; Reset ends it.
    host::AppEventSubscription moved = std::move(firstToken);
    app.Raise(AppEvent::FocusGained);
    moved.Reset();
    app.Raise(AppEvent::FocusLost);

    EXPECT_EQ(first, (std::vector<AppEvent>{AppEvent::FocusLost, AppEvent::WentToBackground,
                                            AppEvent::CameBack, AppEvent::FocusGained}));
    EXPECT_EQ(second, (std::vector<AppEvent>{AppEvent::FocusLost, AppEvent::WentToBackground}));
}

TEST(AppServicesTest, ListenerMayUnsubscribeAnotherWhileEventsAreRaised)
{
    PhoneBridge bridge;
    AppServices app(bridge, Headless());
    int laterCalls = 0;
    host::AppEventSubscription later;
    // This listener is subscribed first and ends the other subscription in the middle of the same
    // Raise. The count stays 0 only if Raise looks again at whether a listener is still subscribed
    // before calling it, instead of working through a list fixed at the start.
    auto earlier = app.Subscribe([&](AppEvent) { later.Reset(); });
    later = app.Subscribe([&](AppEvent) { ++laterCalls; });
    app.Raise(AppEvent::FocusLost);
    EXPECT_EQ(laterCalls, 0);
}

TEST(AppServicesTest, TokenMayOutliveTheServices)
{
    PhoneBridge bridge;
    // Declared outside the block so that it is destroyed after the services; its link to them must
    // therefore notice that they are gone.
    host::AppEventSubscription token;
    {
        AppServices app(bridge, Headless());
        token = app.Subscribe([](AppEvent) {});
        EXPECT_TRUE(token.Active());
    }
    EXPECT_FALSE(token.Active());
    token.Reset(); // must not touch the destroyed services
}

} // namespace
