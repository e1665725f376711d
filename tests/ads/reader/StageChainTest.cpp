// The whole stage chain against a local HTTP server on 127.0.0.1: every way it can end, with the log
// lines it writes, while the game loop keeps running its frames.
#include "ReaderTestSupport.h"


#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <map>
#include <mutex>

namespace
{

using namespace std::chrono_literals;
using reader_test::Attributes;
using reader_test::Document;
using reader_test::Encipher;
using reader_test::HarnessOptions;
using reader_test::ListOf;
using reader_test::Pieces;
using reader_test::ReaderHarness;

// Serves fixed bodies by path; "/stall" answers only after the test lets it go (or 5 s).
class DocumentServer
{
public:
    // Registers both handlers, then binds, then listens on a thread of its own. It returns only
    // once the server runs, so a test can use Url at once.
    DocumentServer()
    {
        // One request per connection: no worker stays tied to an idle connection that a finished
        // test left behind.
        m_server.set_keep_alive_max_count(1);
        m_server.Get(R"(/docs/(.+))",
                     [this](const httplib::Request& request, httplib::Response& response)
                     {
                         // Counted before the lookup, so a request answered with 404 is a hit too.
                         ++m_hits;
                         // Handlers run on the server's threads while a test may be replacing
                         // bodies through Serve; the lock is held until the body has been handed
                         // to the response.
                         std::lock_guard lock(m_mutex);
                         const auto it = m_bodies.find(request.matches[1]);
                         if (it == m_bodies.end())
                         {
                             response.status = 404;
                             response.set_content("not here", "text/plain");
                             return;
                         }
                         response.set_content(it->second, "text/plain");
                     });
        m_server.Get("/stall",
                     [this](const httplib::Request&, httplib::Response& response)
                     {
                         ++m_hits;
                         const auto until = std::chrono::steady_clock::now() + 5s;
                         while (!m_release && std::chrono::steady_clock::now() < until)
                             std::this_thread::sleep_for(5ms);
                         response.set_content("late", "text/plain");
                     });
        // Binding apart from listening makes the system-chosen port known before the thread
        // starts, and a free port lets several test runs share one machine.
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running())
            std::this_thread::sleep_for(1ms);
    }
    // The order matters: the release ends a handler still waiting in "/stall", stop ends the
    // listening, and only then can the join return. Without the release the join could wait for
    // the rest of the 5 s.
    ~DocumentServer()
    {
        m_release = true;
        m_server.stop();
        m_thread.join();
    }

    // The name is the part after "/docs/": "account.xml" is answered at "/docs/account.xml".
    // Serving a name again replaces its body, and a name never served gives 404.
    void Serve(const std::string& name, std::string body)
    {
        std::lock_guard lock(m_mutex);
        m_bodies[name] = std::move(body);
    }
    std::string Url(const std::string& path) const
    {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }
    int Hits() const { return m_hits; }

private:
    httplib::Server m_server;
    std::mutex m_mutex;
    std::map<std::string, std::string> m_bodies;
    std::atomic<bool> m_release{false};
    std::atomic<int> m_hits{0};
    int m_port = 0;
    std::thread m_thread;
};

// Counts the frames the game runs.
class FrameCounter : public host::ComponentOf<FrameCounter>
{
public:
    int frames = 0;
    void Update() override { ++frames; }
};

enum class Ending
{
    Complete,      // all three copies: "globalcomplete"
    Offline,       // local copy only, dispatcher made at once
    AccountFailed, // stopped at the account stage
    GameFailed,    // stopped at the game stage
};

// One row of the table below: what the reader is given, and how its chain has to end. The ending
// picks the block of state checks; the lines and the prefix decide when the test may stop waiting.
struct ChainCase
{
    const char* name;
    host::Reachability reachability;
    std::string accountPath; // on the server; "" leaves the address empty
    std::string gamePath;
    long timeoutSeconds;
    Ending ending;
    std::vector<std::string> lines; // expected log lines, in order, among the chain's own
    std::string exPrefix;           // an "ex-" line that must appear ("" for none)
};

// Cases print by name in test output.
void PrintTo(const ChainCase& c, std::ostream* os)
{
    *os << c.name;
}

// Each copy carries its own banner identifier, so the value left in the reader tells which copy
// set it last.
const std::string kBannerLocal = "banner-local";
const std::string kBannerGame = "banner-game";

// The server is shared by all tests of a suite, so its hit count and its served bodies carry over
// from one test to the next. Tests compare hits with a count taken earlier and serve what they
// need again.
class StageChainTest : public ::testing::TestWithParam<ChainCase>
{
protected:
    static void SetUpTestSuite() { server = new DocumentServer(); }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }

    // Cases hold paths, not addresses, because the port is unknown until the suite is set up. An
    // empty path stays empty; otherwise it would become the address of the server's root and the
    // missing-address case would never occur.
    static std::string Address(const std::string& path) { return path.empty() ? "" : server->Url(path); }

    static inline DocumentServer* server = nullptr;
};

// The chain's own log lines, in order.
std::vector<std::string> ChainLines(const host::LogCapture& log)
{
    // Whole lines are compared, so "ex-" lines and all other output are dropped here and have to
    // be checked separately.
    static const std::set<std::string, std::less<>> chain = {
        ReaderXMLController::kLocalComplete, ReaderXMLController::kAccountComplete,
        ReaderXMLController::kGlobalComplete, ReaderXMLController::kFileNotFound,
        ReaderXMLController::kPathIsNull};
    std::vector<std::string> lines;
    for (const host::LogLine& line : log.Lines())
        if (chain.contains(line.text))
            lines.push_back(line.text);
    return lines;
}

TEST_P(StageChainTest, EndsAsTheChainPrescribes)
{
    const ChainCase& c = GetParam();
    // The account copy changes order list 1 from "fb,admob" to "irns,fb". Its banner identifier is
    // a probe: the value "ignored" must never reach the reader.
    server->Serve("account.xml",
                  Encipher(Document({{{"Inster_GPAdOrder", "irns,fb"}, {"AdmbBan_ID", "ignored"}}})));
    // The icon address is only data here, since the harness's image cache counts fills and fetches
    // nothing.
    server->Serve("game.xml", Encipher(Document({{{"CheckAdmb", "true"},
                                                  {"AdmbBan_ID", kBannerGame},
                                                  {"Inster_GPAdOrder", "applovin"},
                                                  {"PakgeA", "http://127.0.0.1:1/i/com.example.a.png"},
                                                  {"CheckAdIcon", "true"}}})));
    // Enciphered with the right phrase, so deciphering works and the failure comes from the text
    // not being XML.
    server->Serve("garbage.xml", Encipher("\x01\x02 definitely <not xml"));
    // The reverse case: the document is well formed, but its phrase is not the build's.
    server->Serve("foreign.xml",
                  EncryptStringSample::StringCipher::Encrypt(Document({{}}), "SomeOther1Phrase"));
    // Found, but with no bytes: this must end differently from "/docs/missing.xml", which is never
    // served and gives 404.
    server->Serve("empty.xml", "");

    HarnessOptions options;
    options.reachability = c.reachability;
    options.totalTimeoutSeconds = c.timeoutSeconds;
    ReaderHarness harness(options);
    // The local copy supplies the addresses of both later stages, so it must be written before the
    // reader is created.
    harness.ShipLocalDocument({{{"AdmbBan_ID", kBannerLocal},
                                {"AO_UR", Address(c.accountPath)},
                                {"GO_UR", Address(c.gamePath)},
                                {"Inster_GPAdOrder", "fb,admob"}}});
    FrameCounter& counter = harness.World().CreateObject("loop").AddComponent<FrameCounter>();
    const int hitsBefore = server->Hits();
    // Capturing starts before the reader exists because the local stage already logs while the
    // reader is being created.
    host::LogCapture log;
    ReaderXMLController& reader = harness.CreateReader();

    const std::size_t expectedLines = c.lines.size();
    const bool settled = harness.RunUntil(
        [&]
        {
            // At least, not exactly: a surplus line also ends the wait and then fails the exact
            // comparison below, instead of running into the deadline.
            const bool linesDone = ChainLines(log).size() >= expectedLines;
            const bool exDone = c.exPrefix.empty() || log.ContainsSubstring(c.exPrefix);
            // The three conditions cover each other. With a garbage game copy both expected lines
            // are there while the game copy is still being fetched, so only the "ex-" line shows
            // the end. Offline all three hold before the first frame, and it is the game time run
            // afterwards that would expose a late fetch.
            return linesDone && exDone && harness.Runtime().Web().InFlight() == 0;
        });
    ASSERT_TRUE(settled) << "the chain did not end within the deadline";
    const int framesAtEnd = counter.frames;
    harness.RunGameTime(4.0f); // long enough for the cache fills, and for anything that should not happen

    EXPECT_EQ(ChainLines(log), c.lines);
    if (!c.exPrefix.empty())
    {
        EXPECT_TRUE(log.ContainsSubstring(c.exPrefix)) << c.exPrefix;
    }
    else
    {
        EXPECT_FALSE(log.ContainsSubstring("ex-"));
    }

    const auto& rows = ReaderXMLController::adorderhandler.instance.ad_list;
    switch (c.ending)
    {
    case Ending::Complete:
        EXPECT_TRUE(reader.is_ParsingDone);
        // The type names the stage last entered, not one that succeeded: it is Global after a
        // failed game stage as well, and is_ParsingDone tells the two apart.
        EXPECT_EQ(reader.type_xml, XMLType::Global);
        EXPECT_EQ(harness.DispatcherCount(), 1u);
        EXPECT_EQ(reader.Admobbanner, kBannerGame);
        // Each copy replaces the list and does not add to it: "fb,admob", then "irns,fb", then
        // "applovin" alone.
        EXPECT_EQ(ListOf(rows, 1), Pieces({"applovin"}));
        EXPECT_TRUE(reader.checkAdIcon);
        EXPECT_EQ(reader.Iconlist, std::vector<std::string>{"http://127.0.0.1:1/i/com.example.a.png"});
        EXPECT_EQ(harness.imageCache->iconFills, 1);
        EXPECT_EQ(harness.imageCache->fullscreenFills, 1);
        break;
    case Ending::Offline:
        EXPECT_FALSE(reader.is_ParsingDone);
        EXPECT_EQ(reader.type_xml, XMLType::local);
        EXPECT_EQ(harness.DispatcherCount(), 1u);
        // Compared with the count from before the reader was made, because earlier cases have
        // already raised it.
        EXPECT_EQ(server->Hits(), hitsBefore) << "nothing is fetched offline";
        EXPECT_EQ(ListOf(rows, 1), Pieces({"fb", "admob"}));
        break;
    case Ending::AccountFailed:
        EXPECT_FALSE(reader.is_ParsingDone);
        EXPECT_EQ(reader.type_xml, XMLType::Acount);
        EXPECT_EQ(harness.DispatcherCount(), 0u) << "a stopped chain leaves the dispatcher to the loaders";
        EXPECT_EQ(ListOf(rows, 1), Pieces({"fb", "admob"})) << "the local values stay in force";
        EXPECT_EQ(reader.Admobbanner, kBannerLocal);
        break;
    case Ending::GameFailed:
        EXPECT_FALSE(reader.is_ParsingDone);
        EXPECT_EQ(reader.type_xml, XMLType::Global);
        EXPECT_EQ(harness.DispatcherCount(), 0u);
        // A mixed state is expected here: the order list comes from the account copy, the banner
        // still from the local one.
        EXPECT_EQ(ListOf(rows, 1), Pieces({"irns", "fb"})) << "the account copy's lists stay in force";
        EXPECT_EQ(reader.Admobbanner, kBannerLocal) << "the account copy cannot set identifiers";
        break;
    }
    if (c.ending != Ending::Complete)
    {
        EXPECT_EQ(harness.imageCache->iconFills, 0);
    }
    // The count was taken when the chain settled, so this compares only frames run after its end.
    EXPECT_GT(counter.frames, framesAtEnd) << "the game loop runs on after the chain";
}

// The first two rows differ only in the kind of network and must end alike. A 404 and a timeout
// both log "filenotfound", an empty address logs "xml path is null" instead, and a body that
// arrives but cannot be read gives an "ex-" line. The stalling row allows 1 s, well under the
// server's 5 s, so the client gives up first. Rows that fail at the account stage still name a
// good game address, to show that it is not used.
const ChainCase kChainCases[] = {
    {"AllReachable",
     host::Reachability::ViaLocalAreaNetwork,
     "/docs/account.xml",
     "/docs/game.xml",
     5,
     Ending::Complete,
     {"localcomplete", "Accountcomplete", "globalcomplete"},
     ""},
    {"AllReachableOverCarrierData",
     host::Reachability::ViaCarrierDataNetwork,
     "/docs/account.xml",
     "/docs/game.xml",
     5,
     Ending::Complete,
     {"localcomplete", "Accountcomplete", "globalcomplete"},
     ""},
    {"UnreachableAtStart",
     host::Reachability::NotReachable,
     "/docs/account.xml",
     "/docs/game.xml",
     5,
     Ending::Offline,
     {},
     ""},
    {"AccountNotFound",
     host::Reachability::ViaLocalAreaNetwork,
     "/docs/missing.xml",
     "/docs/game.xml",
     5,
     Ending::AccountFailed,
     {"localcomplete", "filenotfound"},
     ""},
    {"AccountAddressEmpty",
     host::Reachability::ViaLocalAreaNetwork,
     "",
     "/docs/game.xml",
     5,
     Ending::AccountFailed,
     {"localcomplete", "xml path is null"},
     ""},
    {"GameStallsPastTheTimeout",
     host::Reachability::ViaLocalAreaNetwork,
     "/docs/account.xml",
     "/stall",
     1,
     Ending::GameFailed,
     {"localcomplete", "Accountcomplete", "filenotfound"},
     ""},
    {"GameDeciphersToGarbage",
     host::Reachability::ViaLocalAreaNetwork,
     "/docs/account.xml",
     "/docs/garbage.xml",
     5,
     Ending::GameFailed,
     {"localcomplete", "Accountcomplete"},
     "ex-"},
    {"GameWithAnotherPassPhrase",
     host::Reachability::ViaLocalAreaNetwork,
     "/docs/account.xml",
     "/docs/foreign.xml",
     5,
     Ending::GameFailed,
     {"localcomplete", "Accountcomplete"},
     "ex-"},
    {"AccountEmptyBody",
     host::Reachability::ViaLocalAreaNetwork,
     "/docs/empty.xml",
     "/docs/game.xml",
     5,
     Ending::AccountFailed,
     {"localcomplete"},
     "ex-No document element found"},
};

// The case name becomes part of the test's name, so names must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, StageChainTest, ::testing::ValuesIn(kChainCases),
                         [](const ::testing::TestParamInfo<ChainCase>& info) { return info.param.name; });

// Uses the fixture for its server only; GetParam has no value in a TEST_F. GoogleTest treats this
// as a suite apart from the parameterized one, with its own set-up and therefore its own server.
TEST_F(StageChainTest, FramesKeepComingWhileAFetchStalls)
{
    HarnessOptions options;
    options.totalTimeoutSeconds = 1;
    ReaderHarness harness(options);
    // No game address is needed, as the chain stops at the account stage.
    harness.ShipLocalDocument({{{"AO_UR", server->Url("/stall")}}});
    FrameCounter& counter = harness.World().CreateObject("loop").AddComponent<FrameCounter>();
    host::LogCapture log;
    harness.CreateReader();
    // Asserted without running a frame: the local stage is finished when CreateReader returns.
    ASSERT_TRUE(log.Contains(ReaderXMLController::kLocalComplete));
    const int framesAtStart = counter.frames;
    // RunUntil's own deadline of 10 s leaves ample room for the 1 s timeout. Over that second, 100
    // frames means one per 10 ms, which a slow machine can still reach but a loop blocked by the
    // fetch cannot.
    ASSERT_TRUE(harness.RunUntil([&] { return log.Contains(ReaderXMLController::kFileNotFound); }));
    // The stalled request took at least the timeout of real time; at one frame per ~0.5 ms of sleep
    // the loop has run far more than a handful of frames meanwhile.
    EXPECT_GT(counter.frames - framesAtStart, 100);
}

} // namespace
