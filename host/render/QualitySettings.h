#pragma once
// QualitySettings: the process-wide graphics quality level, 0 (lightest) to 5 (richest), and the
// table of what each level turns on (docs/quality-levels.md). SetQualityLevel takes effect at once:
// readers (the renderer each frame, particle effects on every emission) look the level up when they
// need it, and ChangeCount() tells a backend to rebuild what is costly to change (shadow maps,
// multisampled targets). Main thread only.

#include <cstdint>
#include <string_view>

namespace host
{

struct QualityLevel
{
    std::string_view name;
    float resolutionScale = 1.0f; // share of the window's pixels the 3D view renders at
    bool shadows = true;
    float shadowDistance = 0.0f;  // shadows are drawn up to this distance from the camera (m)
    int antiAliasing = 0;         // multisample count: 0 (off), 2, 4 or 8
    int particleBudget = 0;       // most live particles one effect may hold
    bool perPixelLighting = true; // false: surfaces are lit at their corners and blended between
    int shadowTaps = 1;           // filtered shadow-map lookups per pixel: 1 or 4
    bool smoothEdges = false;     // one full-screen edge-smoothing pass where multisampling is off
};

class QualitySettings
{
public:
    static constexpr int kLevelCount = 6;
    static constexpr int kDefaultLevel = 3;

    // Refused (false, logged, level unchanged) outside 0..5.
    [[nodiscard]] static bool SetQualityLevel(int level);
    static int GetQualityLevel();
    static const QualityLevel& Current();
    // The table row of a level; level clamped into 0..5.
    static const QualityLevel& Level(int level);
    // Moves whenever the level changes.
    static std::uint64_t ChangeCount();
};

} // namespace host
