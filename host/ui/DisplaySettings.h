#pragma once
// DisplaySettings: how the game's window shows, as the player chose it on the settings panel and the
// host keeps it across runs in its settings file: "display-mode" ("windowed": a window of the chosen
// size; "borderless": the whole screen at the desktop's own resolution; "fullscreen": the whole
// screen at the chosen resolution), "window-width" and "window-height" (screen points). The window
// applies them when it opens and whenever they change (host/window/WindowSystem.h). A value out of
// range or of another kind keeps its default with one log line. Value type; Load/Save main thread.

#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace host
{

class HostSettings;

struct DisplaySettings
{
    enum class Mode
    {
        Windowed,
        Borderless,
        Fullscreen,
    };
    static constexpr int kModeCount = 3;

    Mode mode = Mode::Windowed;
    int width = 1280; // (screen points)
    int height = 720;

    // The sizes the settings panel offers, smallest first.
    static constexpr std::array<std::pair<int, int>, 6> kResolutions{
        {{960, 540}, {1280, 720}, {1600, 900}, {1920, 1080}, {2560, 1440}, {3840, 2160}}};
    static constexpr int kMinWidth = 320, kMaxWidth = 7680, kMinHeight = 240, kMaxHeight = 4320;

    // nullopt when the file names no display setting at all (the window then keeps how it opened).
    static std::optional<DisplaySettings> Load(const HostSettings& settings);
    bool Save(HostSettings& settings) const;

    static std::string_view ModeName(Mode mode);    // "windowed", "borderless", "fullscreen"
    static std::string_view ModeCaption(Mode mode); // "Window", "Borderless", "Fullscreen"

    bool operator==(const DisplaySettings&) const = default;
};

} // namespace host
