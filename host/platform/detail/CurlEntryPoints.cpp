// The libcurl functions the web client calls, defined here as forwarders into libcurl opened on the
// first call (host/core/LazyLibrary.h). The web client makes its first call when the first http or
// https request starts, so a run that never goes online (headless runs, tests without a server, a
// level started from the command line) never loads curl and the TLS, Kerberos, LDAP and SSH libraries
// behind it. Without the library, curl_global_init and the handle constructors fail and the requests
// end as connection errors that say why.
#include "host/core/LazyLibrary.h"

#include <curl/curl.h>

#include <cstdarg>

namespace
{
host::LazyLibrary g_curl("libcurl.so.4");

const char* MissingError()
{
    return "the curl library (libcurl.so.4) could not be loaded";
}
} // namespace

STUNT_LAZY_ENTRY(g_curl, CURLcode, curl_global_init, (long flags), (flags), CURLE_FAILED_INIT)
STUNT_LAZY_ENTRY(g_curl, CURLM*, curl_multi_init, (void), (), nullptr)
STUNT_LAZY_ENTRY(g_curl, CURLMcode, curl_multi_cleanup, (CURLM * multi), (multi), CURLM_BAD_HANDLE)
STUNT_LAZY_ENTRY(g_curl, CURLMcode, curl_multi_add_handle, (CURLM * multi, CURL* easy), (multi, easy),
                 CURLM_BAD_HANDLE)
STUNT_LAZY_ENTRY(g_curl, CURLMcode, curl_multi_remove_handle, (CURLM * multi, CURL* easy), (multi, easy),
                 CURLM_BAD_HANDLE)
STUNT_LAZY_ENTRY(g_curl, CURLMcode, curl_multi_perform, (CURLM * multi, int* running), (multi, running),
                 CURLM_BAD_HANDLE)
STUNT_LAZY_ENTRY(g_curl, CURLMsg*, curl_multi_info_read, (CURLM * multi, int* left), (multi, left), nullptr)
STUNT_LAZY_ENTRY(g_curl, const char*, curl_multi_strerror, (CURLMcode code), (code), MissingError())
STUNT_LAZY_ENTRY(g_curl, CURL*, curl_easy_init, (void), (), nullptr)
STUNT_LAZY_VOID_ENTRY(g_curl, curl_easy_cleanup, (CURL * easy), (easy))
STUNT_LAZY_ENTRY(g_curl, const char*, curl_easy_strerror, (CURLcode code), (code), MissingError())

// The two variadic calls take exactly one argument after the option, whose type the option's number
// range tells (curl reads it the same way): long, a data or function pointer, a file offset, or a blob
// pointer. Data and function pointers travel alike on every platform we build for.
extern "C" CURLcode curl_easy_setopt(CURL* easy, CURLoption option, ...)
{
    static const auto forward = g_curl.Find<CURLcode (*)(CURL*, CURLoption, ...)>("curl_easy_setopt");
    if (forward == nullptr)
        return CURLE_FAILED_INIT;
    va_list args;
    va_start(args, option);
    CURLcode result;
    if (option < CURLOPTTYPE_OBJECTPOINT)
        result = forward(easy, option, va_arg(args, long));
    else if (option < CURLOPTTYPE_OFF_T)
        result = forward(easy, option, va_arg(args, void*));
    else if (option < CURLOPTTYPE_BLOB)
        result = forward(easy, option, va_arg(args, curl_off_t));
    else
        result = forward(easy, option, va_arg(args, void*));
    va_end(args);
    return result;
}

// Every information query takes a pointer to where the answer goes.
extern "C" CURLcode curl_easy_getinfo(CURL* easy, CURLINFO info, ...)
{
    static const auto forward = g_curl.Find<CURLcode (*)(CURL*, CURLINFO, ...)>("curl_easy_getinfo");
    if (forward == nullptr)
        return CURLE_FAILED_INIT;
    va_list args;
    va_start(args, info);
    const CURLcode result = forward(easy, info, va_arg(args, void*));
    va_end(args);
    return result;
}
