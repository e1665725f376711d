// AdsBridge: hooks into the ad dispatcher; empty hooks do nothing.
#include "game/AdsBridge.h"

namespace game
{

namespace
{
AdsHooks& Hooks()
{
    static AdsHooks hooks;
    return hooks;
}

void Call(const std::function<void()>& hook)
{
    if (hook)
    {
        // A copy, so a hook that clears or replaces the hooks while it runs stays alive until it returns.
        std::function<void()> call = hook;
        call();
    }
}
} // namespace

void AdsBridge::Install(AdsHooks hooks)
{
    Hooks() = std::move(hooks);
}
void AdsBridge::Clear()
{
    Hooks() = AdsHooks{};
}
bool AdsBridge::Installed()
{
    const AdsHooks& h = Hooks();
    return h.on_pause_AD || h.on_fail_sucess_commercial_AD || h.on_levelselection || h.on_exit_AD;
}

void AdsBridge::on_pause_AD()
{
    Call(Hooks().on_pause_AD);
}
void AdsBridge::on_fail_sucess_commercial_AD()
{
    Call(Hooks().on_fail_sucess_commercial_AD);
}
void AdsBridge::on_levelselection()
{
    Call(Hooks().on_levelselection);
}
void AdsBridge::on_exit_AD()
{
    Call(Hooks().on_exit_AD);
}

} // namespace game
