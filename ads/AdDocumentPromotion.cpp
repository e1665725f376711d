// Cross-promotion lists of the ad configuration document (see AdDocument.h).
#include "ads/AdDocument.h"

namespace ads
{

bool IsSafePackageFileName(std::string_view name)
{
    // The name becomes a file of the data folder: only plain characters, never a hidden file or one
    // that walks out of the folder, and short enough for any file system.
    if (name.empty() || name.size() > kMaxPackageNameLength || name.front() == '.')
        return false;
    for (const char c : name)
    {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '.' || c == '_' || c == '-';
        if (!plain)
            return false;
    }
    return true;
}

std::optional<std::string> PackageFromAddress(std::string_view address, std::string_view endKey)
{
    const std::size_t slash = address.rfind('/');
    if (slash == std::string_view::npos || endKey.empty() || address.find(endKey) == std::string_view::npos)
        return std::nullopt;
    const std::string_view segment = address.substr(slash + 1);
    const std::size_t end = segment.rfind(endKey);
    // No end key in the last segment: the one found belongs to an earlier part ("http://host.com/icon"),
    // so the address names no package.
    if (end == std::string_view::npos || end == 0)
        return std::nullopt;
    // A segment that is not safe as a file name ("%2F..", "\\..", "?q=", a hidden name, one far too
    // long) names no package: the image could not be cached under it.
    const std::string_view package = segment.substr(0, end);
    if (!IsSafePackageFileName(package))
        return std::nullopt;
    return std::string(package);
}

void RebuildPromotionLists(AdConfigProperties& p, const IsAppPresentFn& isAppPresent)
{
    p.Iconlist.clear();
    p.FullInst_list.clear();
    // An app the player already has is not worth promoting; an address without a package name cannot
    // be checked, nor cached under a name, so it is left out too.
    auto promotable = [&](const std::string& address)
    {
        const std::optional<std::string> package = PackageFromAddress(address, ".");
        return package && !(isAppPresent && isAppPresent(*package));
    };
    for (const std::string* icon : {&p.ICON_AdA, &p.ICON_AdB, &p.ICON_AdC, &p.ICON_AdD, &p.ICON_AdE,
                                    &p.ICON_AdF, &p.ICON_AdG, &p.ICON_AdH, &p.ICON_AdI, &p.ICON_AdJ})
    {
        if (promotable(*icon))
            p.Iconlist.push_back(*icon);
    }
    // The first house image doubles as an icon; only the others are full-screen ads.
    if (promotable(p.Fullscreen_AdA))
        p.Iconlist.push_back(p.Fullscreen_AdA);
    for (const std::string* full :
         {&p.Fullscreen_AdB, &p.Fullscreen_AdC, &p.Fullscreen_AdD, &p.Fullscreen_AdE, &p.Fullscreen_AdF})
    {
        if (promotable(*full))
            p.FullInst_list.push_back(*full);
    }
}

} // namespace ads
