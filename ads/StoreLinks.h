#pragma once
// StoreLinks: the store addresses the ad layer opens ("market://details?id=" of an app,
// "market://search?q=pub:" of a publisher) and the one way it opens them, through the app services
// (never a shell). Main thread only.

#include <string>
#include <string_view>

namespace ads
{

std::string StorePageOf(std::string_view package);        // "market://details?id=" + package
std::string PublisherPageOf(std::string_view accountName); // "market://search?q=pub:" + name

// Opens link through the app services. Throws when there are none (callers log "ex-" + the text);
// a link the app services refuse is logged by them and is not an error here.
void OpenStoreLink(const std::string& link);

} // namespace ads
