/*
 * Carries GET requests through two lists: curl transfers, and local jobs that need no network. Get
 * puts a request in one of them, and even a refused address waits in the local list, so callers
 * see each outcome arrive through Poll. For transfers, Poll steps curl, whose callbacks OnBody and
 * OnHeader collect data and enforce limits; Finish then turns curl's code and the HTTP status into
 * a WebResult, and Release frees the handle. Both lists, and the destructor, end a request through
 * Complete.
 */
#include "host/platform/WebClient.h"

#include "host/core/Log.h"
#include "host/platform/DataFolders.h"
#include "host/platform/FileHelpers.h"
#include "host/platform/WebAddress.h"

#include <curl/curl.h>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <optional>
#include <system_error>
#include <vector>

namespace host
{

// There is no default case, so a compiler can warn when a new WebResult is not handled; a value
// outside the enum falls through to "?".
const char* ToString(WebResult result)
{
    switch (result)
    {
    case WebResult::InProgress:
        return "InProgress";
    case WebResult::Success:
        return "Success";
    case WebResult::ConnectionError:
        return "ConnectionError";
    case WebResult::ProtocolError:
        return "ProtocolError";
    case WebResult::Timeout:
        return "Timeout";
    case WebResult::TooLarge:
        return "TooLarge";
    case WebResult::BadAddress:
        return "BadAddress";
    case WebResult::TlsError:
        return "TlsError";
    case WebResult::RedirectRefused:
        return "RedirectRefused";
    }
    return "?";
}

namespace
{
// One network transfer: the easy handle and what it has received so far.
struct Transfer
{
    std::shared_ptr<WebRequest> request;
    CURL* easy = nullptr;
    std::string body;
    std::size_t limit = 0;
    bool tooLarge = false;
    std::size_t headerBytes = 0;
    bool headersTooLarge = false;
    bool secure = false; // an https address: its redirects stay on https
    char errorText[CURL_ERROR_SIZE] = {};
};

// A request the client answers itself on the next Poll: a file address, or an address refused at once.
struct LocalJob
{
    std::shared_ptr<WebRequest> request;
    WebResult refusal = WebResult::InProgress; // InProgress: read file; anything else: fail with it
    std::string error;
    std::filesystem::path file;
    std::size_t limit = 0;
};

// Curl calls this for each piece of the body as it arrives. With a limit of 10 and 8 bytes held, a
// piece of 2 fits exactly, while a piece of 3 makes 11 and is dropped whole. The flag tells
// Classify that the resulting write error was the size limit.
std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user)
{
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    if (transfer->body.size() + bytes > transfer->limit)
    {
        transfer->tooLarge = true;
        return 0; // makes curl stop the transfer with a write error
    }
    transfer->body.append(data, bytes);
    return bytes;
}

// What ended a transfer, named for what happened. status is the last HTTP status seen (a 3xx while a
// redirect was being followed).
// (bytes) Headers of one response (every redirect's counted together) past which it is refused.
constexpr std::size_t kMaxHeaderBytes = 64u << 10;

// Counts header bytes without storing them, as the status is asked of curl later. The limit is 64
// * 1024 = 65536 bytes, and a total of exactly that still passes.
std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user)
{
    (void)data;
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    transfer->headerBytes += bytes;
    if (transfer->headerBytes > kMaxHeaderBytes)
    {
        transfer->headersTooLarge = true;
        return 0; // stops the transfer with a write error
    }
    return bytes;
}

// Translates curl's verdict only. CURLE_OK covers a 404 too, because curl is not told to fail on
// HTTP errors; Finish looks at the status afterwards.
WebResult Classify(CURLcode code, bool tooLarge, long status)
{
    switch (code)
    {
    case CURLE_OK:
        return WebResult::Success;
    case CURLE_FILESIZE_EXCEEDED:
        return WebResult::TooLarge;
    // Both callbacks stop a transfer with this code, so the flag is what separates a limit from a
    // genuine write failure.
    case CURLE_WRITE_ERROR:
        return tooLarge ? WebResult::TooLarge : WebResult::ConnectionError;
    case CURLE_OUT_OF_MEMORY:
        // What this curl reports for a header block past its limit; a real shortage of memory with
        // buffers this small is not a thing it meets.
        return WebResult::TooLarge;
    case CURLE_OPERATION_TIMEDOUT:
        return WebResult::Timeout;
    case CURLE_URL_MALFORMAT:
        return WebResult::BadAddress;
    case CURLE_UNSUPPORTED_PROTOCOL:
        // Every address reaches curl with an allowed scheme: a refused scheme is a redirect's, and
        // without a redirect it is an answer curl cannot take for HTTP.
        return status >= 300 && status < 400 ? WebResult::RedirectRefused : WebResult::ProtocolError;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
        return WebResult::TlsError;
    case CURLE_TOO_MANY_REDIRECTS:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
    case CURLE_HTTP3:
    case CURLE_BAD_CONTENT_ENCODING:
        return WebResult::ProtocolError;
    // Failed name lookups, refused connections and dropped ones land here, as does a code not
    // listed above, so an unfamiliar failure never passes for success.
    default:
        return WebResult::ConnectionError;
    }
}

// What a file address yields: its bytes or why not, with the limits of a network response.
struct FileRead
{
    WebResult result = WebResult::Success;
    std::string error;
    std::string bytes;
};

FileRead ReadAddressedFile(const std::filesystem::path& file, std::size_t limit)
{
    std::error_code ec;
    // A missing file gets this far because path resolution accepts one; a directory is turned away
    // here as well.
    if (!std::filesystem::is_regular_file(file, ec))
        return {WebResult::ConnectionError, "no such file", {}};
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    // Checking first avoids loading a huge file only to reject it. If the size cannot be read, the
    // code goes on and the check after the read still applies the limit.
    if (!ec && size > limit)
        return {WebResult::TooLarge, "file larger than " + std::to_string(limit) + " bytes", {}};
    std::optional<std::string> bytes = ReadFile(file);
    if (!bytes)
        return {WebResult::ConnectionError, "cannot read the file", {}};
    if (bytes->size() > limit) // it grew since it was measured
        return {WebResult::TooLarge, "file larger than " + std::to_string(limit) + " bytes", {}};
    return {WebResult::Success, {}, std::move(*bytes)};
}

// The flag is shared by all clients in the process, as curl's global state is. A failed start is
// logged once and not tried again.
void InitCurlOnce()
{
    static std::once_flag once;
    std::call_once(once,
                   []
                   {
                       if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
                           LogError("web: libcurl failed to initialise; requests will fail");
                   });
}
} // namespace

struct WebClient::Impl
{
    CURLM* multi = nullptr; // made with the first network request: until then curl is not even loaded
    // Records the attempt rather than its success: after a failure, multi stays null and later
    // requests fail at once without another try or log line.
    bool multiTried = false;
    // Curl keeps raw pointers to each Transfer and its errorText. Holding them by unique_ptr keeps
    // those addresses fixed when the vector grows or is compacted.
    std::vector<std::unique_ptr<Transfer>> transfers;
    std::vector<LocalJob> local;

    CURLM* Multi()
    {
        if (!multiTried)
        {
            multiTried = true;
            InitCurlOnce();
            multi = curl_multi_init();
            if (!multi)
                LogError("web: cannot create the transfer set; requests will fail");
        }
        return multi;
    }

    // Needs a live easy handle, so it must run before Release. It moves the body out of the
    // transfer, so it may run only once for each.
    void Finish(Transfer& transfer, CURLcode code)
    {
        long status = 0;
        // Stays 0 when no response arrived, for example after a failed name lookup.
        curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
        WebResult result = Classify(code, transfer.tooLarge || transfer.headersTooLarge, status);
        std::string error;
        // Curl delivered the answer, but the server reported an error: a 404 becomes ProtocolError
        // with "HTTP status 404", and its page stays readable through Text().
        if (result == WebResult::Success && status >= 400)
        {
            result = WebResult::ProtocolError;
            error = "HTTP status " + std::to_string(status);
        }
        else if (result == WebResult::TooLarge)
        {
            // The request has one TooLarge result for headers and body, so the message is where
            // the two are told apart.
            error = transfer.headersTooLarge || code == CURLE_OUT_OF_MEMORY
                        ? "response headers larger than " + std::to_string(kMaxHeaderBytes) + " bytes"
                        : "response larger than " + std::to_string(transfer.limit) + " bytes";
        }
        else if (result == WebResult::RedirectRefused)
        {
            error = std::string("redirect refused: ") +
                    (transfer.secure ? "an https address may only lead to https"
                                     : "a redirect may only lead to http or https");
        }
        else if (result != WebResult::Success)
        {
            // Curl's own buffer is more specific but may be left empty; the general text for the
            // code is the fallback.
            error = transfer.errorText[0] ? transfer.errorText : curl_easy_strerror(code);
        }
        // A failed transfer's partial body is of no use to anyone; an HTTP error page is kept.
        const bool keepBody = result == WebResult::Success || result == WebResult::ProtocolError;
        if (result != WebResult::Success)
            LogWarning("web: GET " + LoggableAddress(transfer.request->url) + " failed: " + ToString(result) +
                       " (" + error + ")");
        Complete(*transfer.request, result, status, std::move(error),
                 keepBody ? std::move(transfer.body) : std::string());
    }

    // The handle must leave the set before it is destroyed. The null pointer left behind is the
    // mark by which Poll finds transfers to erase.
    void Release(Transfer& transfer)
    {
        curl_multi_remove_handle(multi, transfer.easy);
        curl_easy_cleanup(transfer.easy);
        transfer.easy = nullptr;
    }
};

WebClient::WebClient(const DataFolders& folders, WebSettings settings)
    : m_folders(folders), m_settings(std::move(settings)), m_impl(std::make_unique<Impl>())
{
    // Reads m_settings because the parameter has already been moved from.
    if (!m_settings.verifyCertificates)
        LogWarning("web: certificate verification is OFF (test settings)");
}

// Callers may still hold these requests, so each one is completed; otherwise a routine awaiting it
// would wait for ever. The set is cleaned up last, after its handles are gone, and is null if no
// http or https request was ever made.
WebClient::~WebClient()
{
    for (auto& transfer : m_impl->transfers)
    {
        m_impl->Release(*transfer);
        Complete(*transfer->request, WebResult::ConnectionError, 0, "cancelled: the web client shut down",
                 {});
    }
    for (LocalJob& job : m_impl->local)
        Complete(*job.request, WebResult::ConnectionError, 0, "cancelled: the web client shut down", {});
    if (m_impl->multi)
        curl_multi_cleanup(m_impl->multi);
}

// Setting result is what makes IsDone() true, so it comes after the other fields. A request must
// be completed with something other than InProgress, or its waiter never wakes.
void WebClient::Complete(WebRequest& request, WebResult result, long responseCode, std::string error,
                         std::string body)
{
    request.responseCode = responseCode;
    request.error = std::move(error);
    request.m_body = std::move(body);
    request.result = result;
}

std::shared_ptr<WebRequest> WebClient::Get(std::string url, std::size_t maxBytes)
{
    // A caller can lower the limit but not raise it: with the default of 8 MiB, asking for 1 MiB
    // gives 1 MiB and asking for 16 MiB gives 8 MiB. Zero means the settings' limit.
    const std::size_t limit =
        maxBytes != 0 ? std::min(maxBytes, m_settings.maxResponseBytes) : m_settings.maxResponseBytes;
    auto request = std::make_shared<WebRequest>(std::move(url));
    // The url parameter has been moved into the request, so from here on the address is read from
    // there.
    const std::string scheme = AddressScheme(request->url);

    if (scheme == "file")
    {
        LocalJob job;
        job.request = request;
        const FileAddressCheck check =
            ResolveFileAddress(request->url, {m_folders.StreamingAssetsDir(), m_folders.DataDir()});
        if (!check.ok)
        {
            job.refusal = WebResult::BadAddress;
            job.error = check.reason;
            LogWarning("web: refused " + request->url + ": " + check.reason);
        }
        // For a refused address this path is empty, and Poll never reads it because refusal is
        // set.
        job.file = check.file;
        job.limit = limit;
        m_impl->local.push_back(std::move(job));
        return request;
    }
    if (scheme != "http" && scheme != "https")
    {
        const std::string reason =
            scheme.empty() ? "not an address" : "scheme '" + scheme + "' is not allowed";
        LogWarning("web: refused " + LoggableAddress(request->url) + ": " + reason);
        m_impl->local.push_back({request, WebResult::BadAddress, reason, {}});
        return request;
    }

    CURLM* multi = m_impl->Multi();
    auto transfer = std::make_unique<Transfer>();
    transfer->request = request;
    transfer->limit = limit;
    // Without a transfer set no handle is made, so one null test covers both failures.
    transfer->easy = multi != nullptr ? curl_easy_init() : nullptr;
    if (!transfer->easy)
    {
        if (transfer->easy)
            curl_easy_cleanup(transfer->easy);
        m_impl->local.push_back({request, WebResult::ConnectionError, "cannot create a transfer", {}});
        return request;
    }
    CURL* easy = transfer->easy;
    curl_easy_setopt(easy, CURLOPT_URL, request->url.c_str());
    // Curl hands back only the easy handle when a transfer ends; this pointer lets Poll find the
    // Transfer it belongs to.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());
    // Only the web: a redirect must never lead curl to a local file or another protocol, nor an https
    // address down to plain http.
    transfer->secure = scheme == "https";
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, transfer->secure ? "https" : "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, m_settings.maxRedirects);
    // Curl takes milliseconds, so the default 10 s becomes 10000. The total timeout below includes
    // the time spent connecting.
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, m_settings.connectTimeoutSeconds * 1000L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, m_settings.totalTimeoutSeconds * 1000L);
    // Lets curl refuse early when the server announces too large a size. A response without a
    // stated length is held to the same limit by OnBody.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limit));
    // Keeps curl from using signals for timeouts, which would affect the whole process.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, m_settings.userAgent.c_str());
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, m_settings.verifyCertificates ? 1L : 0L);
    // 2 requires the certificate to match the host name; the peer check above covers only whether
    // its issuer is trusted.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, m_settings.verifyCertificates ? 2L : 0L);

    // On failure the handle was never in the set, so it is cleaned up directly rather than through
    // Release, and the request ends through the local list.
    if (curl_multi_add_handle(multi, easy) != CURLM_OK)
    {
        curl_easy_cleanup(easy);
        m_impl->local.push_back({request, WebResult::ConnectionError, "cannot start the transfer", {}});
        return request;
    }
    // Only a transfer that has joined the set is stored, so everything in this list can be given
    // to Release.
    m_impl->transfers.push_back(std::move(transfer));
    return request;
}

void WebClient::Poll()
{
    // A stored transfer implies that the set exists, so multi is not null inside this block. With
    // no transfers, curl is not called at all.
    if (!m_impl->transfers.empty())
    {
        int running = 0;
        // Non-blocking by design: it does what the sockets allow right now and returns.
        const CURLMcode status = curl_multi_perform(m_impl->multi, &running);
        if (status != CURLM_OK)
            LogError(std::string("web: transfer step failed: ") + curl_multi_strerror(status));

        int left = 0;
        // Several transfers may finish in one step, so the queue is read until it is empty.
        while (CURLMsg* message = curl_multi_info_read(m_impl->multi, &left))
        {
            if (message->msg != CURLMSG_DONE)
                continue;
            Transfer* transfer = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            const CURLcode code = message->data.result;
            // Read what is needed before the handle (and with it the message) goes away.
            m_impl->Finish(*transfer, code);
            m_impl->Release(*transfer);
        }
        // Erasing waits until the queue is drained, then removes in one pass the transfers whose
        // handle Release set to null.
        auto& transfers = m_impl->transfers;
        transfers.erase(std::remove_if(transfers.begin(), transfers.end(),
                                       [](const std::unique_ptr<Transfer>& t) { return t->easy == nullptr; }),
                        transfers.end());
    }

    if (m_impl->local.empty())
        return;
    std::vector<LocalJob> jobs;
    // Taking the whole list first leaves the member empty, so the loop works on a fixed set and a
    // job added meanwhile would wait for the next Poll.
    jobs.swap(m_impl->local);
    for (LocalJob& job : jobs)
    {
        if (job.refusal != WebResult::InProgress)
        {
            // The response code is 0 because no server was asked.
            Complete(*job.request, job.refusal, 0, std::move(job.error), {});
            continue;
        }
        FileRead read = ReadAddressedFile(job.file, job.limit);
        if (read.result != WebResult::Success)
            LogWarning("web: GET " + job.request->url + " failed: " + ToString(read.result) + " (" +
                       read.error + ")");
        Complete(*job.request, read.result, 0, std::move(read.error), std::move(read.bytes));
    }
}

// Counts local jobs as well, so a refused address or a file request is in flight until the next
// Poll.
std::size_t WebClient::InFlight() const
{
    return m_impl->transfers.size() + m_impl->local.size();
}

} // namespace host
