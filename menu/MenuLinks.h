#pragma once
// MenuLinks: the outside addresses the main menu opens, fixed per build. The more-apps link goes to the
// publisher's listing in the app store; the privacy-policy address is the publisher's web page (the
// consent panel of the first scene shows the same page). Both are build settings: CMake cache entries
// STUNT_MORE_APPS_URL and STUNT_PRIVACY_POLICY_URL, with the defaults listed in docs/menu.md, so a
// publisher sets them without touching game code. The menu hands them to host AppServices::OpenLink,
// which never goes through a shell and refuses schemes other than http(s) and market.
// Plain values; safe from any thread.

#include <string>

namespace menu
{

struct MenuLinks
{
    std::string moreAppsUrl;      // "market://search?q=pub:" + publisher, as the store expects
    std::string privacyPolicyUrl; // an https:// page
};

// The addresses this build was configured with.
MenuLinks DefaultMenuLinks();

} // namespace menu
