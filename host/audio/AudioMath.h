#pragma once
// AudioMath: the level arithmetic every audio device shares: decibels, distance attenuation and the
// blend between a 2D and a 3D sound. Pure functions, any thread.

namespace host::AudioMath
{

// Below this a level counts as silence.
inline constexpr float kSilenceDecibels = -80.0f;

// 0 dB = 1; kSilenceDecibels and below = 0.
float DecibelsToGain(float decibels);
// The inverse; kSilenceDecibels for a gain of 1e-4 or less.
float GainToDecibels(float gain);

// Inverse-distance attenuation, clamped: full level up to minDistance, minDistance / d beyond it,
// and no further fall beyond maxDistance (distances in m). 1 when minDistance is not positive.
float DistanceGain(float distance, float minDistance, float maxDistance);

// spatialBlend 0 is a flat 2D sound at full level, 1 a fully 3D one attenuated by distance.
float SpatialGain(float distance, float spatialBlend, float minDistance, float maxDistance);

} // namespace host::AudioMath
