// The whole chain on the phone platform against a loopback server: the reader reads the shipped copy
// and both online copies, whose tier list is "no,no,no", and creates the dispatcher; the performance
// check reports its tier; the gate opens every network; the result placement then reaches "admob".
#include "reader/ReaderTestSupport.h"

#include "ads/adapters/SimulatedAdNetworks.h"
#include "ads/dispatch/AdsCallerTemplate.h"
#include "ads/dispatch/Adscaller.h"
#include "ads/dispatch/MainAdsManagerController.h"
#include "game/AdsBridge.h"
#include "menu/GM_FPS_Decider.h"

#include "host/ui/UiSystem.h"

#include <httplib.h>

#include <atomic>
#include <map>
#include <mutex>
#include <thread>

namespace
{
using reader_test::Document;
using reader_test::Encipher;

// Serves fixed bodies under /docs/ on 127.0.0.1.
class DocumentServer
{
public:
    // The constructor returns only once the server answers, so Url() carries a real port and the
    // first download cannot arrive before anyone listens.
    DocumentServer()
    {
        // The part after /docs/ is the key into m_bodies: a request for /docs/game.xml looks up
        // "game.xml". An unknown name gets 404, not an empty document.
        m_server.Get(R"(/docs/(.+))",
                     [this](const httplib::Request& request, httplib::Response& response)
                     {
                         // This handler runs on the server's threads while Serve() runs on the
                         // test's, so both hold m_mutex around the map.
                         std::lock_guard lock(m_mutex);
                         const auto it = m_bodies.find(request.matches[1]);
                         if (it == m_bodies.end())
                         {
                             response.status = 404;
                             return;
                         }
                         response.set_content(it->second, "text/plain");
                     });
        // Binding happens before the thread starts, so m_port is written while no other thread
        // exists. The system picks a free port, which keeps parallel test runs apart.
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~DocumentServer()
    {
        // stop() makes listen_after_bind() return; without it join() would wait forever. The join
        // must come before the members go, because destroying a joinable std::thread terminates
        // the program.
        m_server.stop();
        m_thread.join();
    }
    // May be called while the server is running; a second body under the same name replaces the
    // first.
    void Serve(const std::string& name, std::string body)
    {
        std::lock_guard lock(m_mutex);
        m_bodies[name] = std::move(body);
    }
    std::string Url(const std::string& name) const
    {
        return "http://127.0.0.1:" + std::to_string(m_port) + "/docs/" + name;
    }

private:
    httplib::Server m_server;
    std::mutex m_mutex;
    std::map<std::string, std::string> m_bodies;
    int m_port = 0;
    std::thread m_thread;
};

TEST(ChainToDispatcher, TierNoNoNoOpensEveryNetworkAndThePlacementReachesAdmob)
{
    host::SetLogEchoLevel(host::LogLevel::Warning);
    DocumentServer server;
    reader_test::HarnessOptions options;
    options.platformName = "Android";
    reader_test::ReaderHarness harness(options);
    host::World& world = harness.World();
    // This static outlives a test. A tier left by an earlier one would be applied as soon as this
    // test's dispatcher appears; -1 means none is waiting.
    MainAdsManagerController::pendingPerformanceTier = -1;
    // The two online copies give different values for "Inster_GPAdOrder"; the card expected at the
    // end is the second one's.
    server.Serve("account.xml", Encipher(Document({{{"Inster_GPAdOrder", "fb"}}})));
    server.Serve("game.xml", Encipher(Document({{{"CheckAdmb", "true"},
                                                 {"AdmbInter_ID", "admob-inter"},
                                                 {"FbInter_ID", "fb-first"},
                                                 {"Inster_GPAdOrder", "admob"},
                                                 {"ADPF_AdOrder", "no,no,no"},
                                                 {"FPS_AdOrder", "12,22,27"}}})));
    // The shipped copy holds the addresses of the online ones, port included, so the server has to
    // be running before it is written.
    harness.ShipLocalDocument({{{"AO_UR", server.Url("account.xml")},
                                {"GO_UR", server.Url("game.xml")},
                                {"FbInter_ID", "fb-first"}}});
    ads::SimulatedAdSettings settings = ads::SimulatedAdSettings::Defaults();
    for (ads::SimulatedNetworkSettings& network : settings.networks)
        network.loadSeconds = 0.0f;
    ads::SimulatedAdNetworks::Create(world, settings);

    host::LogCapture log;
    host::GameObject& checkObject = world.CreateObject("FPSDecider");
    // The object stays inactive until count_wait is set, so the check starts with two samples and
    // not its default.
    checkObject.SetActive(false);
    checkObject.AddComponent<GM_FPS_Decider>().count_wait = 2;
    checkObject.SetActive(true);
    ReaderXMLController& reader = harness.CreateReader(
        [&](ReaderXMLController& r) { r.AdsCaller = ads::CreateAdsCallerTemplate(world).GetHandle(); });

    // The average may be logged before or after the dispatcher exists: a tier measured early waits
    // in pendingPerformanceTier, so the two waits work in either case.
    ASSERT_TRUE(harness.RunUntil([&] { return log.Contains(ReaderXMLController::kGlobalComplete); }));
    ASSERT_NE(Adscaller::instance.Get(), nullptr) << "the chain's end made the dispatcher";
    ASSERT_TRUE(harness.RunUntil([&] { return log.ContainsSubstring("average_val"); }));
    // Three equal tokens give tiers 0, 1 and 2 the same switches, so the measured rate does not
    // matter as long as it reaches the lowest threshold, 12.
    EXPECT_TRUE(reader.Check_AB);
    EXPECT_TRUE(reader.Check_AP);
    EXPECT_FALSE(reader.Check_AllOff);

    // The start interstitial of "fb" came up 1.5 s after the shipped copy; the player closes it.
    harness.RunGameTime(2.0f);
    // The "fb" card has to be gone first, or the card read further down could still be this one.
    ASSERT_TRUE(host::UiSystem::PressButton(world, ads::SimulatedAdScreen::kCloseButtonName));
    harness.RunGameTime(0.1f);

    game::AdsBridge::on_fail_sucess_commercial_AD(); // "admob" was off until the gate opened: asked to load
    harness.RunGameTime(0.1f);
    // The first call found nothing loaded and only started the load; 0.1 s later the ad is there
    // and this second call shows it.
    game::AdsBridge::on_fail_sucess_commercial_AD();
    const ads::SimulatedNetwork* card = ads::SimulatedAdNetworks::instance->Screen().CardNetwork();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->Token(), "admob");

    // The chain's lines, in order, among the others.
    std::vector<std::string> order;
    for (const host::LogLine& line : log.Lines())
        for (const char* wanted : {"localcomplete", "Interstitial ad fb loaded.", "Accountcomplete",
                                   "globalcomplete", "HandleInterstitialLoaded admob event received."})
            if (line.text == wanted)
                order.push_back(line.text);
    EXPECT_EQ(order.front(), "localcomplete");
    // If "Accountcomplete" is missing, find() returns end(), which is not less than any position,
    // so its absence fails here too.
    EXPECT_LT(std::find(order.begin(), order.end(), "Accountcomplete"),
              std::find(order.begin(), order.end(), "globalcomplete"));
    EXPECT_EQ(order.back(), "HandleInterstitialLoaded admob event received.");
    MainAdsManagerController::pendingPerformanceTier = -1;
    host::SetLogEchoLevel(host::LogLevel::Info);
}

} // namespace
