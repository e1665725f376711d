// MenuLinks: the build's configured addresses.
#include "menu/MenuLinks.h"

#ifndef STUNT_MORE_APPS_URL
#define STUNT_MORE_APPS_URL "market://search?q=pub:Stunt Drive Studio"
#endif
#ifndef STUNT_PRIVACY_POLICY_URL
#define STUNT_PRIVACY_POLICY_URL "https://stuntdrive.example/privacy-policy"
#endif

namespace menu
{

MenuLinks DefaultMenuLinks()
{
    // Filled by position: both fields are strings, so swapping the two macros would still compile
    // and exchange the links.
    return MenuLinks{STUNT_MORE_APPS_URL, STUNT_PRIVACY_POLICY_URL};
}

} // namespace menu
