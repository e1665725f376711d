/*
 * Keeps the dispatcher's banner operation in one process-wide slot; a filled slot is the sole sign
 * that a dispatcher exists.
 */
#include "ads/DispatcherLink.h"

#include <utility>

namespace ads
{

namespace
{
std::function<void()>& BannerRequest()
{
    static std::function<void()> request;
    return request;
}
int g_bannerRequests = 0;
} // namespace

void DispatcherLink::Install(std::function<void()> show_smartbanner)
{
    BannerRequest() = std::move(show_smartbanner);
}

void DispatcherLink::Clear()
{
    BannerRequest() = nullptr;
}

bool DispatcherLink::DispatcherExists()
{
    return static_cast<bool>(BannerRequest());
}

int DispatcherLink::BannerRequests() { return g_bannerRequests; }

void DispatcherLink::show_smartbanner()
{
    if (const std::function<void()>& request = BannerRequest())
    {
        // Counted before the call, so a request whose operation throws is counted too.
        ++g_bannerRequests;
        request();
    }
}

} // namespace ads
