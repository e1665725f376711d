#pragma once
// WebRequest: one HTTP(S) or file GET started by WebClient, read by the code that awaits it.
//
// The client fills the fields, body included, all at once when the request completes, always inside
// WebClient::Poll, so a request never changes under the caller in the middle of a frame. The caller
// holds a shared_ptr; the client keeps its own until the request is done. Main thread only.

#include <cstdint>
#include <span>
#include <string>
#include <utility>

namespace host
{

enum class WebResult
{
    InProgress,
    Success,
    ConnectionError, // no connection, DNS failure, connection dropped, client shut down
    ProtocolError,   // HTTP status >= 400, too many redirects, or an answer that is not HTTP
    Timeout,         // the connect or total timeout ran out
    TooLarge,        // the response (its body or its headers) was larger than the client's limit
    BadAddress,      // malformed address, a scheme other than http/https/file, or a file out of bounds
    TlsError,        // the secure connection failed: an untrusted certificate or a refused handshake
    RedirectRefused, // a redirect from https to plain http, or to a scheme other than http/https
};

const char* ToString(WebResult result);

class WebRequest
{
public:
    explicit WebRequest(std::string address) : url(std::move(address)) {}

    bool IsDone() const { return result != WebResult::InProgress; }
    bool Succeeded() const { return result == WebResult::Success; }

    // The response body as text and as bytes (one buffer, two views).
    const std::string& Text() const { return m_body; }
    std::span<const std::uint8_t> Bytes() const
    {
        return {reinterpret_cast<const std::uint8_t*>(m_body.data()), m_body.size()};
    }

    std::string url;
    WebResult result = WebResult::InProgress;
    long responseCode = 0; // HTTP status; 0 for file addresses and when no response came
    std::string error;     // why it failed, for the log; empty on success

private:
    friend class WebClient;
    std::string m_body; // empty unless the request succeeded or ended with an HTTP error page
};

} // namespace host
