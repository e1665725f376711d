// The web client against servers that misbehave in every way we know of, all on the loopback: each
// request ends with the error named for what happened, within its timeout, while frames keep running
// and each frame's polls stay cheap: their cost is counted in this thread's CPU time, which a busy
// machine does not inflate the way it does wall time.
#include "host/platform/WebClient.h"

#include "PlatformTestSupport.h"
#include "host/core/Log.h"
#include "host/platform/DataFolders.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <ctime>
#include <functional>
#include <map>
#include <mutex>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
using namespace std::chrono_literals;
using host::DataFolders;
using host::WebClient;
using host::WebRequest;
using host::WebResult;
using host::WebSettings;
using platform_test::TempDir;

int ListenOnLoopback()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(fd, 32);
    return fd;
}

int PortOf(int fd)
{
    sockaddr_in address{};
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);
}

bool SendAll(int fd, const std::string& bytes)
{
    return ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
}

// A server that speaks just enough of HTTP to break it: it reads a request line, then answers as the
// path asks. Each connection has a thread of its own; every one ends when the server goes.
class FaultServer
{
public:
    FaultServer() : m_listener(ListenOnLoopback()), m_port(PortOf(m_listener))
    {
        m_accept = std::thread([this] { AcceptLoop(); });
    }
    ~FaultServer()
    {
        m_stop = true;
        ::shutdown(m_listener, SHUT_RDWR);
        ::close(m_listener);
        m_accept.join();
        for (std::thread& t : m_connections)
            t.join();
    }
    std::string Url(const std::string& path) const
    {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }
    int Port() const { return m_port; }

private:
    void AcceptLoop()
    {
        for (;;)
        {
            const int fd = ::accept(m_listener, nullptr, nullptr);
            if (fd < 0)
                return;
            std::lock_guard<std::mutex> lock(m_mutex);
            m_connections.emplace_back([this, fd] { Serve(fd); });
        }
    }

    void Hold() const
    {
        const auto until = std::chrono::steady_clock::now() + 5s;
        while (!m_stop && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(5ms);
    }

    void Serve(int fd)
    {
        std::string request;
        char buffer[1024];
        while (request.find("\r\n\r\n") == std::string::npos)
        {
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0)
            {
                ::close(fd);
                return;
            }
            request.append(buffer, static_cast<std::size_t>(n));
        }
        const std::size_t start = request.find(' ') + 1;
        const std::string path = request.substr(start, request.find(' ', start) - start);
        const std::string partial = "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n" + std::string(10, 'x');
        if (path == "/stall-headers")
            Hold();
        else if (path == "/stall-body")
        {
            SendAll(fd, partial);
            Hold();
        }
        else if (path == "/close-body")
            SendAll(fd, partial);
        else if (path == "/endless")
        {
            SendAll(fd, "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n\r\n");
            const std::string chunk(16384, 'e');
            while (!m_stop && SendAll(fd, chunk))
            {
            }
        }
        else if (path == "/header-flood")
        {
            SendAll(fd, "HTTP/1.1 200 OK\r\n");
            const std::string line = "X-Flood: " + std::string(1000, 'h') + "\r\n";
            for (int i = 0; i < 2000 && !m_stop && SendAll(fd, line); ++i)
            {
            }
        }
        else if (path == "/header-line-flood")
        {
            SendAll(fd, "HTTP/1.1 200 OK\r\nX-Flood: ");
            const std::string piece(4096, 'h');
            for (int i = 0; i < 256 && !m_stop && SendAll(fd, piece); ++i)
            {
            }
            Hold();
        }
        else if (path == "/not-http")
        {
            SendAll(fd, "SSH-2.0-OpenSSH_9.2p1\r\nProtocol mismatch.\r\n");
            Hold();
        }
        else if (path == "/redirect-other-scheme")
            SendAll(fd, "HTTP/1.1 302 Found\r\nLocation: ftp://127.0.0.1/Data.xml\r\nContent-Length: 0\r\n\r\n");
        ::close(fd);
    }

    std::atomic<bool> m_stop{false};
    int m_listener;
    int m_port;
    std::thread m_accept;
    std::mutex m_mutex;
    std::vector<std::thread> m_connections;
};

// A self-signed certificate for 127.0.0.1, made for the run.
struct SelfSigned
{
    SelfSigned()
    {
        key = EVP_EC_gen("P-256");
        cert = X509_new();
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        X509_gmtime_adj(X509_getm_notBefore(cert), -60);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                                   -1, -1, 0);
        X509_set_issuer_name(cert, name);
        X509_sign(cert, key, EVP_sha256());
    }
    ~SelfSigned()
    {
        X509_free(cert);
        EVP_PKEY_free(key);
    }
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;
};

// An ordinary server for the plain HTTP answers, and a TLS one with a self-signed certificate.
class WebServers
{
public:
    WebServers() : m_tls(m_certificate.cert, m_certificate.key)
    {
        m_plain.Get("/hello", [](const httplib::Request&, httplib::Response& res)
                    { res.set_content("hello", "text/plain"); });
        m_plain.Get("/broken", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
        m_plainPort = m_plain.bind_to_any_port("127.0.0.1");
        m_tls.Get("/hello", [](const httplib::Request&, httplib::Response& res)
                  { res.set_content("secure hello", "text/plain"); });
        m_tls.Get("/downgrade", [this](const httplib::Request&, httplib::Response& res)
                  { res.set_redirect(PlainUrl("/hello")); });
        m_tls.Get("/stay-secure", [](const httplib::Request&, httplib::Response& res)
                  { res.set_redirect("/hello"); });
        m_tlsPort = m_tls.bind_to_any_port("127.0.0.1");
        m_threads.emplace_back([this] { m_plain.listen_after_bind(); });
        m_threads.emplace_back([this] { m_tls.listen_after_bind(); });
        while (!m_plain.is_running() || !m_tls.is_running())
            std::this_thread::sleep_for(1ms);
    }
    ~WebServers()
    {
        m_plain.stop();
        m_tls.stop();
        for (std::thread& t : m_threads)
            t.join();
    }
    std::string PlainUrl(const std::string& path) const
    {
        return "http://127.0.0.1:" + std::to_string(m_plainPort) + path;
    }
    std::string TlsUrl(const std::string& path) const
    {
        return "https://127.0.0.1:" + std::to_string(m_tlsPort) + path;
    }

private:
    SelfSigned m_certificate;
    httplib::Server m_plain;
    httplib::SSLServer m_tls;
    int m_plainPort = 0;
    int m_tlsPort = 0;
    std::vector<std::thread> m_threads;
};

int UnusedPort()
{
    const int fd = ListenOnLoopback();
    const int port = PortOf(fd);
    ::close(fd);
    return port;
}

double ThreadCpuMilliseconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

struct FaultCase
{
    const char* name;
    std::function<std::string(const FaultServer&, const WebServers&)> url;
    bool trustsAnyCertificate; // the lenient client (a local test server's certificate) or the strict one
    WebResult result;
    std::chrono::milliseconds within; // of wall time from the start
};

TEST(WebClientFaultTable, EachFaultEndsWithItsNamedErrorWithinItsTimeoutWithoutHoldingUpAFrame)
{
    FaultServer faults;
    WebServers servers;
    TempDir dir;
    DataFolders folders{{dir / "data", dir / "streaming"}};
    WebSettings settings;
    settings.connectTimeoutSeconds = 1;
    settings.totalTimeoutSeconds = 1;
    settings.maxResponseBytes = 64 * 1024;
    WebClient strict(folders, settings);
    settings.verifyCertificates = false;
    WebClient lenient(folders, settings);

    const int closed = UnusedPort();
    const std::vector<FaultCase> cases = {
        {"refused connection",
         [closed](const FaultServer&, const WebServers&) { return "http://127.0.0.1:" + std::to_string(closed) + "/"; },
         false, WebResult::ConnectionError, 500ms},
        {"404", [](const FaultServer&, const WebServers& s) { return s.PlainUrl("/missing"); }, false,
         WebResult::ProtocolError, 500ms},
        {"500", [](const FaultServer&, const WebServers& s) { return s.PlainUrl("/broken"); }, false,
         WebResult::ProtocolError, 500ms},
        {"stall before headers", [](const FaultServer& f, const WebServers&) { return f.Url("/stall-headers"); },
         false, WebResult::Timeout, 1600ms},
        {"stall mid-body", [](const FaultServer& f, const WebServers&) { return f.Url("/stall-body"); }, false,
         WebResult::Timeout, 1600ms},
        {"close mid-body", [](const FaultServer& f, const WebServers&) { return f.Url("/close-body"); }, false,
         WebResult::ConnectionError, 500ms},
        {"endless body", [](const FaultServer& f, const WebServers&) { return f.Url("/endless"); }, false,
         WebResult::TooLarge, 1000ms},
        {"header flood", [](const FaultServer& f, const WebServers&) { return f.Url("/header-flood"); }, false,
         WebResult::TooLarge, 1000ms},
        {"one endless header line", [](const FaultServer& f, const WebServers&) { return f.Url("/header-line-flood"); },
         false, WebResult::TooLarge, 1000ms},
        {"not HTTP", [](const FaultServer& f, const WebServers&) { return f.Url("/not-http"); }, false,
         WebResult::ProtocolError, 1000ms},
        {"self-signed TLS", [](const FaultServer&, const WebServers& s) { return s.TlsUrl("/hello"); }, false,
         WebResult::TlsError, 1000ms},
        {"https to http redirect", [](const FaultServer&, const WebServers& s) { return s.TlsUrl("/downgrade"); },
         true, WebResult::RedirectRefused, 1000ms},
        {"redirect to another scheme",
         [](const FaultServer& f, const WebServers&) { return f.Url("/redirect-other-scheme"); }, false,
         WebResult::RedirectRefused, 1000ms},
        {"https to https redirect (allowed)",
         [](const FaultServer&, const WebServers& s) { return s.TlsUrl("/stay-secure"); }, true, WebResult::Success,
         1000ms},
    };

    // Every request at once, as a frame loop would have them: one poll of each client per ~1 ms frame.
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::shared_ptr<WebRequest>> requests;
    std::vector<std::chrono::steady_clock::duration> ended(cases.size());
    for (const FaultCase& c : cases)
        requests.push_back((c.trustsAnyCertificate ? lenient : strict).Get(c.url(faults, servers)));
    std::vector<double> pollCost; // (ms of this thread's CPU time) both clients' polls in one frame
    const auto deadline = start + 5s;
    std::size_t done = 0;
    while (done < requests.size() && std::chrono::steady_clock::now() < deadline)
    {
        const double cpu = ThreadCpuMilliseconds();
        strict.Poll();
        lenient.Poll();
        pollCost.push_back(ThreadCpuMilliseconds() - cpu);
        done = 0;
        for (std::size_t i = 0; i < requests.size(); ++i)
        {
            if (!requests[i]->IsDone())
                continue;
            ++done;
            if (ended[i] == std::chrono::steady_clock::duration{})
                ended[i] = std::chrono::steady_clock::now() - start;
        }
        std::this_thread::sleep_for(1ms);
    }

    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        const FaultCase& c = cases[i];
        const WebRequest& r = *requests[i];
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(r.IsDone());
        EXPECT_EQ(r.result, c.result) << host::ToString(r.result) << ": " << r.error;
        EXPECT_LE(ended[i], c.within);
        EXPECT_EQ(r.error.empty(), r.result == WebResult::Success) << r.error;
    }
    std::sort(pollCost.begin(), pollCost.end());
    ASSERT_FALSE(pollCost.empty());
    EXPECT_LE(pollCost[pollCost.size() / 2], 1.0) << "median CPU time of a frame's polls (ms)";
    // A poll that waited for the network would hold the loop for a whole stall: frames kept coming.
    EXPECT_GE(pollCost.size(), 100u) << "frames run while requests stall for a second";
}

} // namespace
