#pragma once
// MusicRenderer: turns a MusicPattern into one seamless loop of mono samples — a soft pad playing
// the bar's chord, a plucked bass, a bell-like arpeggio, and kick, snare and hat — all made here,
// nothing recorded. Every note is written into the loop with its tail wrapped round to the start, so
// the loop is periodic: the last sample leads into the first exactly as any two neighbours do, and
// playing it on repeat has no seam. The same pattern always gives the same samples. Main thread only.

#include "content/music/MusicPattern.h"

#include <vector>

namespace content
{

constexpr int kMusicSampleRate = 44100; // (Hz)

// Samples in [-1, 1], peak at about -3 dBFS; LoopSeconds() x kMusicSampleRate of them.
std::vector<float> RenderMusicLoop(const MusicPattern& pattern);

} // namespace content
