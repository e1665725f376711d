// ReaderXMLController: store links, the installed-app test and the image cache fills.
#include "ads/AdDocument.h"
#include "ads/AdImageCache.h"
#include "ads/AdLog.h"
#include "ads/AdPlatform.h"
#include "ads/ReaderXMLController.h"
#include "ads/StoreLinks.h"
#include "host/platform/AppServices.h"
#include "host/platform/PhoneBridge.h"
#include "host/platform/Services.h"

#include <stdexcept>

std::string ReaderXMLController::Get_package(std::string_view getstring, std::string_view endkey) const
{
    return ads::PackageFromAddress(getstring, endkey).value_or(std::string());
}

bool ReaderXMLController::isapppresent(const std::string& app_packagename) const
{
    // Only the phone can say; elsewhere every promoted app counts as absent.
    if (!ads::IsAndroid())
        return false;
    host::PhoneBridge* phone = host::Platform().phone;
    // A missing phone bridge counts as "not installed", the same answer as off the phone.
    return phone != nullptr && phone->IsPackageInstalled(app_packagename);
}

void ReaderXMLController::moreapps_Link()
{
    try
    {
        // Account_Name is read at each call, so the link follows the value that is current at that
        // moment.
        ads::OpenStoreLink(ads::PublisherPageOf(Account_Name));
    }
    catch (...)
    {
        ads::LogCurrentException();
    }
}

void ReaderXMLController::rateus_Link()
{
    try
    {
        const host::AppServices* app = host::Platform().app;
        // Thrown to reach the catch below, so missing services leave a line in the log and the
        // caller sees no exception.
        if (app == nullptr)
            throw std::runtime_error("no app services for the rate link");
        ads::OpenStoreLink(ads::StorePageOf(app->PackageIdentifier()));
    }
    catch (...)
    {
        ads::LogCurrentException();
    }
}

void ReaderXMLController::save_Adicon()
{
    try
    {
        // An empty imageCache turns the fill off without a log line. parsing_done schedules this
        // fill after 1 second and the full-screen one after 3, so they start 2 seconds apart.
        if (imageCache)
            imageCache->save_Adicon(*this);
    }
    catch (...)
    {
        ads::LogCurrentException();
    }
}

void ReaderXMLController::save_FullInterstAd()
{
    try
    {
        // The cache receives the whole reader because it keeps its progress in the reader's
        // fields, such as iteratefullinters.
        if (imageCache)
            imageCache->save_FullInterstAd(*this);
    }
    catch (...)
    {
        // parsing_done runs this as a delayed call, so an exception is stopped here before it can
        // reach the scheduler.
        ads::LogCurrentException();
    }
}
