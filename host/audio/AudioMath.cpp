/*
 * Converts between decibels and linear gain and turns distance into a level.
 */
#include "host/audio/AudioMath.h"

#include "host/core/math/Mathf.h"

namespace host::AudioMath
{

float DecibelsToGain(float decibels)
{
    // The negated test also sends NaN to silence.
    if (!(decibels > kSilenceDecibels))
        return 0.0f;
    return Mathf::Pow(10.0f, decibels / 20.0f);
}

float GainToDecibels(float gain)
{
    if (!(gain > 1e-4f))
        return kSilenceDecibels;
    return 20.0f * Mathf::Log10(gain);
}

float DistanceGain(float distance, float minDistance, float maxDistance)
{
    if (!(minDistance > 0.0f))
        return 1.0f;
    // A maxDistance below minDistance is raised to it. With 1 and 500, a distance of 4 gives 0.25
    // and 1000 gives 0.002.
    const float far = Mathf::Max(minDistance, maxDistance);
    const float d = Mathf::Clamp(distance, minDistance, far);
    return minDistance / d;
}

float SpatialGain(float distance, float spatialBlend, float minDistance, float maxDistance)
{
    return Mathf::Lerp(1.0f, DistanceGain(distance, minDistance, maxDistance), spatialBlend);
}

} // namespace host::AudioMath
