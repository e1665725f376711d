#pragma once
// AdsBridge: where the game flow and the menu call the ad dispatcher `Adscaller`.
//
// The game calls the dispatcher's registered instance at fixed points (resume from pause, the result
// panels, level selection, exit) and relies on nothing it returns. The dispatcher lives in the ad
// subsystem, which the game does not include: when the dispatcher registers its instance it installs
// these hooks, and when the instance goes away it clears them. While a hook is empty — no dispatcher
// yet, or none registered — a call does nothing, exactly as a call on an absent instance must.
// Main thread only.

#include <functional>

namespace game
{

struct AdsHooks
{
    std::function<void()> on_pause_AD; // the pause-placement ad (resume, pause home/restart)
    std::function<void()>
        on_fail_sucess_commercial_AD;        // the result-placement ad (success and failure panels)
    std::function<void()> on_levelselection; // the menu's play button
    std::function<void()> on_exit_AD;        // the menu's exit-ad control
};

class AdsBridge
{
public:
    // Installed by the ad dispatcher when it registers its instance; replaces any earlier hooks.
    static void Install(AdsHooks hooks);
    // Called by the dispatcher when its instance goes away.
    static void Clear();
    static bool Installed();

    static void on_pause_AD();
    static void on_fail_sucess_commercial_AD();
    static void on_levelselection();
    static void on_exit_AD();
};

} // namespace game
