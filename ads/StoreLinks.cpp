/*
 * Builds store addresses by joining a fixed prefix to the text as given, and hands a link to the
 * platform's app services, throwing an error that names it when there are none.
 */
#include "ads/StoreLinks.h"

#include "host/platform/AppServices.h"
#include "host/platform/Services.h"

#include <stdexcept>

namespace ads
{

std::string StorePageOf(std::string_view package) { return "market://details?id=" + std::string(package); }

std::string PublisherPageOf(std::string_view accountName) { return "market://search?q=pub:" + std::string(accountName); }

void OpenStoreLink(const std::string& link)
{
    host::AppServices* app = host::Platform().app;
    if (app == nullptr)
        throw std::runtime_error("no app services to open " + link);
    (void)app->OpenLink(link);
}

} // namespace ads
