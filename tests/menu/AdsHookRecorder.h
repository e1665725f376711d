#pragma once
// AdsHookRecorder: installs ad-dispatcher hooks that count the menu's two ad calls, and clears them
// again when it goes away (the hooks are process-wide).

#include "game/AdsBridge.h"

namespace menu_test
{

struct AdsHookRecorder
{
    int levelSelection = 0;
    int exitAd = 0;

    AdsHookRecorder()
    {
        game::AdsHooks hooks;
        hooks.on_levelselection = [this] { ++levelSelection; };
        hooks.on_exit_AD = [this] { ++exitAd; };
        game::AdsBridge::Install(std::move(hooks));
    }
    ~AdsHookRecorder() { game::AdsBridge::Clear(); }
    AdsHookRecorder(const AdsHookRecorder&) = delete;
    AdsHookRecorder& operator=(const AdsHookRecorder&) = delete;
};

} // namespace menu_test
