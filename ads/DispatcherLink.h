#pragma once
// DispatcherLink: what the splash loaders and the house interstitial ask of the dispatcher object
// (`Adscaller.instance`): whether it exists, and the banner request `show_smartbanner()`.
//
// The dispatcher installs its operation when it registers its instance and clears it when the
// instance goes, so these calls never reach a dispatcher that is gone; with nothing installed the
// dispatcher counts as absent and a banner request does nothing. Main thread only.

#include <functional>

namespace ads
{

class DispatcherLink
{
public:
    // Installed by the dispatcher when it registers; replaces an earlier one.
    static void Install(std::function<void()> show_smartbanner);
    // Called by the dispatcher when its instance goes away.
    static void Clear();

    // The dispatcher object exists.
    static bool DispatcherExists();
    // Adscaller.instance.show_smartbanner(), when there is an instance.
    static void show_smartbanner();
    // How many banner requests reached a dispatcher since the process started (the log and tests
    // read it; the dispatcher decides what a request does).
    static int BannerRequests();
};

} // namespace ads
