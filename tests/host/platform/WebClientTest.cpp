/*
 * Runs HTTP transfers against a server on the loopback address, along with requests that must fail
 * without one, and checks what a polling main loop sees of them. A test gets an unfinished request
 * from Get and passes it to RunFramesUntilDone, which calls Poll until the request is done and
 * times the calls. The server runs in its own thread and is shared by a suite through a static
 * pointer, while the client and its folders are new for each test. The routes' body sizes and
 * delays are chosen against TestSettings, so changing a limit there changes what the routes prove.
 */
#include "host/platform/WebClient.h"

#include "PlatformTestSupport.h"
#include "host/core/Log.h"
#include "host/platform/DataFolders.h"
#include "host/platform/WebAwait.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>

namespace
{
using namespace std::chrono_literals;
using host::DataFolders;
using host::WebClient;
using host::WebRequest;
using host::WebResult;
using host::WebSettings;
using platform_test::TempDir;
using platform_test::WriteText;

constexpr std::size_t kLimit = 64 * 1024; // the test client's response limit (bytes)

// A local HTTP server on 127.0.0.1 and a free port, serving in its own thread.
class LocalServer
{
public:
    // Routes are registered before the thread starts, and the constructor returns only when the
    // server is running, so a test can connect at once.
    LocalServer()
    {
        m_server.set_keep_alive_max_count(1); // no idle connections to wait for at shutdown
        m_server.Get("/hello", [](const httplib::Request&, httplib::Response& res)
                     { res.set_content("hello body", "text/plain"); });
        m_server.Get("/missing",
                     [](const httplib::Request&, httplib::Response& res)
                     {
                         res.status = 404;
                         res.set_content("nope", "text/plain");
                     });
        m_server.Get("/broken", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
        m_server.Get("/redirect",
                     [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
        // Redirects to itself, so the transfer can end only when the client gives up following.
        m_server.Get("/loop",
                     [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
        // The length is passed because the body has NULs inside; without it the string would stop
        // after "PNG".
        m_server.Get("/binary", [](const httplib::Request&, httplib::Response& res)
                     { res.set_content(std::string("\x89PNG\0\0\x01\xff", 8), "image/png"); });
        m_server.Get("/exactly-limit", [](const httplib::Request&, httplib::Response& res)
                     { res.set_content(std::string(kLimit, 'a'), "application/octet-stream"); });
        m_server.Get("/too-large-declared", [](const httplib::Request&, httplib::Response& res)
                     { res.set_content(std::string(kLimit + 1, 'a'), "application/octet-stream"); });
        m_server.Get("/too-large-chunked",
                     [](const httplib::Request&, httplib::Response& res)
                     {
                         // No Content-Length: the client only finds out while the body arrives.
                         res.set_chunked_content_provider("application/octet-stream",
                                                          [](size_t offset, httplib::DataSink& sink)
                                                          {
                                                              // offset is the number of body bytes sent so far.
                                                              // With chunks of 4096 the stream would end after 64
                                                              // of them (262144 bytes), but the 17th already
                                                              // passes the limit of 65536, so the client has to
                                                              // stop long before the end.
                                                              if (offset >= 4 * kLimit)
                                                              {
                                                                  sink.done();
                                                                  return true;
                                                              }
                                                              const std::string chunk(4096, 'b');
                                                              // A failed write, as when the client has hung up,
                                                              // returns false and ends the stream.
                                                              return sink.write(chunk.data(), chunk.size());
                                                          });
                     });
        m_server.Get("/slow",
                     [this](const httplib::Request&, httplib::Response& res)
                     {
                         // Holds the answer back for up to 5 s, well past the client's total
                         // timeout of 1 s. The short sleeps let the handler notice m_release soon
                         // after the destructor sets it.
                         const auto until = std::chrono::steady_clock::now() + 5s;
                         while (!m_release && std::chrono::steady_clock::now() < until)
                             std::this_thread::sleep_for(5ms);
                         res.set_content("late", "text/plain");
                     });

        // Binding happens here and not in the thread, so that the port is known before Url can be
        // called.
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        // Without this wait a short test could reach stop() in the destructor before the listening
        // loop has begun.
        while (!m_server.is_running())
            std::this_thread::sleep_for(1ms);
    }
    ~LocalServer()
    {
        // Must come before the join: a /slow handler may still be sleeping, and the server thread
        // does not finish until its handlers have returned.
        m_release = true;
        m_server.stop();
        m_thread.join();
    }

    std::string Url(const std::string& path) const
    {
        // The path must start with a slash, since it directly follows the port number.
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }

private:
    httplib::Server m_server;
    // Written by the thread that destroys the server and read by handler threads, hence atomic.
    std::atomic<bool> m_release{false};
    int m_port = 0;
    std::thread m_thread;
};

// What the main loop saw while a request was in flight.
struct Frames
{
    int polls = 0;
    // The longest single Poll. A client that waited for the network inside Poll would show up
    // here.
    std::chrono::steady_clock::duration longestPoll{};
};

// Runs "frames" of ~1 ms, one Poll each, until the request is done.
Frames RunFramesUntilDone(WebClient& client, const WebRequest& request)
{
    Frames frames;
    // Keeps a request that never ends from hanging the test run. The loop then returns with the
    // request unfinished, so the caller's own checks have to catch that.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!request.IsDone() && std::chrono::steady_clock::now() < deadline)
    {
        const auto start = std::chrono::steady_clock::now();
        client.Poll();
        // Taken before the sleep, so the pause between frames does not count as time spent in
        // Poll.
        frames.longestPoll = std::max(frames.longestPoll, std::chrono::steady_clock::now() - start);
        ++frames.polls;
        std::this_thread::sleep_for(1ms);
    }
    return frames;
}

// A port on which nothing listens.
int UnusedPort()
{
    // Finds the port by binding a socket and asking which number it was given. Closing the socket
    // frees the port again, so that a connection to it is refused.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zeroed, so the port is 0 and the system picks a free one at bind.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

// Holds one server for the suite and a client for each test. The members build on each other in
// the order declared: the folders need dir, and the client needs the folders.
class WebClientTest : public ::testing::Test
{
protected:
    // Runs once for each suite, so the parameterized suite derived from this fixture starts a
    // server of its own. Both use the same pointer, which works because suites run one after
    // another and the teardown clears it.
    static void SetUpTestSuite() { server = new LocalServer(); }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }

    static WebSettings TestSettings()
    {
        WebSettings settings;
        settings.connectTimeoutSeconds = 2;
        // Shorter than the 5 s of /slow, so that route times out, yet long enough for the other
        // local routes to finish.
        settings.totalTimeoutSeconds = 1;
        settings.maxResponseBytes = kLimit;
        return settings;
    }

    static inline LocalServer* server = nullptr;
    TempDir dir;
    DataFolders folders{{dir / "data", dir / "streaming"}};
    WebClient client{folders, TestSettings()};
};

struct NetworkCase
{
    const char* name;
    const char* path;
    WebResult result;
    // The status of the last response received. It stays 200 for a body that is too large, because
    // the headers had arrived before the transfer was cut off.
    long responseCode;
    std::size_t bodySize; // checked on success and on HTTP errors
};

class WebClientNetworkTest : public WebClientTest, public ::testing::WithParamInterface<NetworkCase>
{
};

// Checks the result of one route and also that the loop kept running meanwhile. Status, body and
// error text are read only after the request is done.
TEST_P(WebClientNetworkTest, CompletesWhileFramesKeepRunning)
{
    const NetworkCase& c = GetParam();
    auto request = client.Get(server->Url(c.path));
    ASSERT_NE(request, nullptr);
    EXPECT_FALSE(request->IsDone()) << "Get must return before the transfer has happened";

    const Frames frames = RunFramesUntilDone(client, *request);
    ASSERT_TRUE(request->IsDone());
    EXPECT_EQ(request->result, c.result) << host::ToString(request->result) << ": " << request->error;
    EXPECT_EQ(request->responseCode, c.responseCode);
    // An HTTP error still delivers the server's page, as with the 4 bytes of "nope" for a 404.
    // Other failures must leave nothing.
    if (c.result == WebResult::Success || c.result == WebResult::ProtocolError)
    {
        EXPECT_EQ(request->Text().size(), c.bodySize);
    }
    else
    {
        EXPECT_TRUE(request->Text().empty()) << "a failed transfer must not leave a partial body";
    }
    // Ties the two together: the error text is empty exactly when the request succeeded.
    EXPECT_EQ(request->result == WebResult::Success, request->error.empty());

    EXPECT_GE(frames.polls, 1);
    EXPECT_LT(frames.longestPoll, 100ms) << "a Poll must never wait for the network";
    // A finished request is no longer counted, although the test still holds it.
    EXPECT_EQ(client.InFlight(), 0u);
}

// Sizes are those of the final body: /redirect ends at /hello and so gives the 10 bytes of "hello
// body", while the endless loop ends with its last 302. The limit is inclusive: kLimit bytes pass
// and kLimit + 1 do not.
INSTANTIATE_TEST_SUITE_P(
    Results, WebClientNetworkTest,
    ::testing::Values(NetworkCase{"Success", "/hello", WebResult::Success, 200, 10},
                      NetworkCase{"NotFound", "/missing", WebResult::ProtocolError, 404, 4},
                      NetworkCase{"ServerError", "/broken", WebResult::ProtocolError, 500, 0},
                      NetworkCase{"RedirectFollowed", "/redirect", WebResult::Success, 200, 10},
                      NetworkCase{"RedirectLoop", "/loop", WebResult::ProtocolError, 302, 0},
                      NetworkCase{"BinaryBody", "/binary", WebResult::Success, 200, 8},
                      NetworkCase{"ExactlyTheLimit", "/exactly-limit", WebResult::Success, 200, kLimit},
                      NetworkCase{"TooLargeDeclared", "/too-large-declared", WebResult::TooLarge, 200, 0},
                      NetworkCase{"TooLargeChunked", "/too-large-chunked", WebResult::TooLarge, 200, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WebClientTest, BodyIsReadableAsTextAndAsBytes)
{
    auto request = client.Get(server->Url("/binary"));
    RunFramesUntilDone(client, *request);
    ASSERT_EQ(request->result, WebResult::Success);
    // Covers NULs in the middle and bytes above 0x7f, so both cutting at a NUL and converting
    // characters would be noticed.
    const std::vector<std::uint8_t> expected = {0x89, 'P', 'N', 'G', 0, 0, 0x01, 0xff};
    EXPECT_EQ(std::vector<std::uint8_t>(request->Bytes().begin(), request->Bytes().end()), expected);
    EXPECT_EQ(request->Text(), std::string("\x89PNG\0\0\x01\xff", 8));
}

TEST_F(WebClientTest, SlowServerTimesOutWhileFramesKeepRunning)
{
    auto request = client.Get(server->Url("/slow"));
    const auto start = std::chrono::steady_clock::now();
    const Frames frames = RunFramesUntilDone(client, *request);
    const auto waited = std::chrono::steady_clock::now() - start;

    EXPECT_EQ(request->result, WebResult::Timeout) << request->error;
    // The total timeout is 1 s, and 900 ms leaves room for timer error. The upper bound of 4 s
    // lies below the 5 s after which the server would answer by itself.
    EXPECT_GE(waited, 900ms);
    EXPECT_LT(waited, 4s);
    // About one frame per millisecond for a second: far more than a handful of polls.
    EXPECT_GE(frames.polls, 100);
    EXPECT_LT(frames.longestPoll, 100ms);
}

TEST_F(WebClientTest, RefusedConnectionIsAConnectionError)
{
    auto request = client.Get("http://127.0.0.1:" + std::to_string(UnusedPort()) + "/hello");
    RunFramesUntilDone(client, *request);
    EXPECT_EQ(request->result, WebResult::ConnectionError);
    // No HTTP response was received, so there is no status to report.
    EXPECT_EQ(request->responseCode, 0);
    EXPECT_FALSE(request->error.empty());
}

TEST_F(WebClientTest, SchemeIsCaseInsensitive)
{
    // Cuts the lower-case scheme and host off the server's address and keeps the rest,
    // ":port/hello", behind an upper-case scheme.
    auto request =
        client.Get("HTTP://127.0.0.1" + server->Url("/hello").substr(std::string("http://127.0.0.1").size()));
    RunFramesUntilDone(client, *request);
    EXPECT_EQ(request->result, WebResult::Success) << request->error;
}

TEST_F(WebClientTest, RequestsRunSideBySide)
{
    // The slow request is started first, so a client that worked through its requests in order
    // would finish it before the fast one.
    auto slow = client.Get(server->Url("/slow"));
    auto fast = client.Get(server->Url("/hello"));
    EXPECT_EQ(client.InFlight(), 2u);
    // Waits for the fast request only, but each Poll also moves the slow one along.
    RunFramesUntilDone(client, *fast);
    EXPECT_EQ(fast->result, WebResult::Success);
    EXPECT_FALSE(slow->IsDone()) << "the slow request must not hold up the fast one";
    RunFramesUntilDone(client, *slow);
    EXPECT_EQ(slow->result, WebResult::Timeout);
}

TEST_F(WebClientTest, BadAddressesFailOnTheNextPoll)
{
    // Schemes the client does not serve, then text without a scheme, an empty address and an IPv6
    // host with no closing bracket.
    for (const char* url : {"ftp://127.0.0.1/file", "gopher://example.com/", "javascript:alert(1)",
                            "market://details?id=x", "no scheme at all", "", "http://[::1"})
    {
        // A new capture for each address, so that a warning about an earlier one cannot satisfy
        // the check below.
        host::LogCapture log;
        auto request = client.Get(url);
        EXPECT_FALSE(request->IsDone()) << url;
        RunFramesUntilDone(client, *request);
        EXPECT_EQ(request->result, WebResult::BadAddress) << url << ": " << host::ToString(request->result);
        EXPECT_FALSE(request->error.empty()) << url;
        EXPECT_GE(log.Count(host::LogLevel::Warning), 1) << url;
    }
}

TEST_F(WebClientTest, ShutdownWithRequestsInFlightEndsThem)
{
    WriteText(dir / "streaming" / "Data.xml", "<doc/>");
    // Held by pointer so that the test can destroy the client and still look at its requests.
    auto owned = std::make_unique<WebClient>(folders, TestSettings());
    auto slow = owned->Get(server->Url("/slow"));
    // Gets the slow transfer under way, so shutdown meets one request that has been polled and one
    // that has not.
    for (int i = 0; i < 5; ++i)
        owned->Poll();
    auto file = owned->Get("file://" + (dir / "streaming" / "Data.xml").string()); // never polled
    // Destroying the client has to settle both requests; otherwise a caller still waiting on one
    // would never see it finish.
    owned.reset();

    for (const auto& request : {slow, file})
    {
        EXPECT_EQ(request->result, WebResult::ConnectionError);
        EXPECT_NE(request->error.find("shut down"), std::string::npos) << request->error;
    }
}

TEST_F(WebClientTest, AwaitEndsOnceTheRequestIsDone)
{
    auto request = client.Get(server->Url("/hello"));
    // The same wait object is asked before and after the transfer, so it must look at the
    // request's state each time and not remember the first answer.
    host::WaitUntil wait = host::Await(request);
    EXPECT_FALSE(wait.await_ready());
    RunFramesUntilDone(client, *request);
    EXPECT_TRUE(wait.await_ready());
    // Waiting on no request at all is over at once.
    EXPECT_TRUE(host::Await(nullptr).await_ready());
}

} // namespace
