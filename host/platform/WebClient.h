#pragma once
// WebClient: HTTP(S) GET requests driven from the main loop, plus file addresses served locally.
//
// Get() starts a request and returns at once; Poll(), called once per frame by the main loop, moves
// every transfer on without ever blocking and completes the ones that finished. A routine awaits a
// request across frames (see WebAwait.h). Every transfer has a connect timeout, a total timeout and a
// size limit; certificates are verified unless the settings say otherwise. "file://" addresses are read
// by the client itself, only inside the streaming-assets or the data folder, and complete on the next
// Poll so code awaiting them behaves as it does with the network.
//
// Does not own the DataFolders it is given (they must outlive the client). Destroying the client
// cancels what is still in flight (those requests end as ConnectionError). curl types stay in the .cpp
// file, and curl itself is loaded with the first http or https request (detail/CurlEntryPoints.cpp):
// a client that only reads file addresses never loads it. Main thread only.

#include "host/platform/WebRequest.h"

#include <cstddef>
#include <memory>
#include <string>

namespace host
{

class DataFolders;

struct WebSettings
{
    long connectTimeoutSeconds = 10;         // (s)
    long totalTimeoutSeconds = 30;           // (s) whole request, redirects included
    std::size_t maxResponseBytes = 8u << 20; // larger bodies end as TooLarge
    bool verifyCertificates = true;          // only ever off for a local test server
    std::string userAgent = "stuntdrive/1.0";
    long maxRedirects = 5;
};

class WebClient
{
public:
    explicit WebClient(const DataFolders& folders, WebSettings settings = {});
    ~WebClient();
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    // Starts a GET and returns at once; never null. A bad address fails on the next Poll. maxBytes, when
    // not 0, lowers the size limit for this request below the settings' one.
    std::shared_ptr<WebRequest> Get(std::string url, std::size_t maxBytes = 0);

    // Moves every transfer on and completes finished requests. Never blocks; once per frame.
    void Poll();

    // Requests started and not yet completed.
    std::size_t InFlight() const;

    const WebSettings& Settings() const { return m_settings; }

private:
    struct Impl;
    static void Complete(WebRequest& request, WebResult result, long responseCode, std::string error,
                         std::string body);

    const DataFolders& m_folders;
    WebSettings m_settings;
    std::unique_ptr<Impl> m_impl;
};

} // namespace host
