#pragma once
// UiScale: how large the player wants the menus and the HUD drawn, kept by the host in its settings
// file as "ui-scale", one of kChoices (1 is the layout's own size). Every canvas multiplies its fit to
// the screen by it, a choice above 1 only as far as the canvas's layout still fits the window
// (host/ui/Canvas.h), so text stays readable on a large high-resolution screen. A
// stored value that is not one of the choices, or not a number, is refused: the default stands and
// one log line says so (once for each refused value, however often it is read). Main thread only.

#include <array>

namespace host
{

class HostSettings;

struct UiScale
{
    static constexpr std::array<float, 4> kChoices{0.8f, 1.0f, 1.25f, 1.5f};
    static constexpr float kDefault = 1.0f;

    // The stored choice, or kDefault when there is none or it is refused.
    static float Load(const HostSettings& settings);
    // Stores one of kChoices; false when the file could not be written (the value still stands).
    static bool Save(HostSettings& settings, float scale);
    // The choice after scale, round to the smallest after the largest.
    static float Next(float scale);
};

} // namespace host
