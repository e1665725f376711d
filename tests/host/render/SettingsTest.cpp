/*
 * Checks the process-wide quality level and the fog curve of the render settings. The quality test
 * goes through static calls on shared state, so it puts the starting level back at its end. The
 * fog test works on a local settings object and compares FogFactor with values worked out by hand.
 */
#include "host/core/Log.h"
#include "host/render/QualitySettings.h"
#include "host/render/RenderSettings.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

TEST(QualitySettings, LevelsOutsideTheTableAreRefusedAndValidOnesApplyAtOnce)
{
    const int start = host::QualitySettings::GetQualityLevel();
    // Holds only if tests run earlier in the same process have put the level back.
    EXPECT_EQ(start, host::QualitySettings::kDefaultLevel);
    // Levels run from 0 to 5, so -1 and 6 are the nearest bad values on either side.
    for (int bad : {-1, 6, 100})
    {
        host::LogCapture log;
        EXPECT_FALSE(host::QualitySettings::SetQualityLevel(bad)) << bad;
        EXPECT_EQ(log.Count(host::LogLevel::Error), 1);
        EXPECT_EQ(host::QualitySettings::GetQualityLevel(), start);
    }

    const std::uint64_t before = host::QualitySettings::ChangeCount();
    ASSERT_TRUE(host::QualitySettings::SetQualityLevel(0));
    EXPECT_EQ(host::QualitySettings::Current().name, "Very Low");
    EXPECT_FALSE(host::QualitySettings::Current().shadows);
    EXPECT_NE(host::QualitySettings::ChangeCount(), before);
    const std::uint64_t afterLow = host::QualitySettings::ChangeCount();
    ASSERT_TRUE(host::QualitySettings::SetQualityLevel(0));
    EXPECT_EQ(host::QualitySettings::ChangeCount(), afterLow) << "setting the same level changes nothing";
    ASSERT_TRUE(host::QualitySettings::SetQualityLevel(start));
}

TEST(RenderSettings, FogCoversByModeAndNothingWhenOff)
{
    host::RenderSettings s;
    EXPECT_FLOAT_EQ(s.FogFactor(100.0f), 0.0f);
    s.fog = true;
    s.fogMode = host::FogMode::Linear;
    s.fogStartDistance = 50.0f;
    s.fogEndDistance = 150.0f;
    EXPECT_FLOAT_EQ(s.FogFactor(40.0f), 0.0f);
    // Halfway between start and end: (100 - 50) / (150 - 50) = 0.5.
    EXPECT_FLOAT_EQ(s.FogFactor(100.0f), 0.5f);
    EXPECT_FLOAT_EQ(s.FogFactor(500.0f), 1.0f);
    s.fogMode = host::FogMode::Exponential;
    s.fogDensity = 0.02f;
    EXPECT_NEAR(s.FogFactor(50.0f), 1.0f - std::exp(-1.0f), 1e-6f);
    s.fogMode = host::FogMode::ExponentialSquared;
    // Density times distance is 0.02 * 50 = 1, and squaring 1 changes nothing, so both exponential
    // modes agree here. At 100 the product is 2 and its square 4, which tells them apart.
    EXPECT_NEAR(s.FogFactor(50.0f), 1.0f - std::exp(-1.0f), 1e-6f);
    EXPECT_NEAR(s.FogFactor(100.0f), 1.0f - std::exp(-4.0f), 1e-6f);
}

} // namespace
