// A repeating log line: the first few go out, then only the counts at each power of ten.
#include "host/core/Log.h"
#include "host/core/LogLimiter.h"

#include <gtest/gtest.h>

namespace
{

TEST(LogLimiterTest, AMillionRepeatsLogAHandfulOfLinesWithTheirCount)
{
    host::LogLimiter limiter;
    host::LogCapture log;
    for (int i = 0; i < 1000000; ++i)
        if (limiter.Allow())
            host::LogError("wheel settings refused" + limiter.Note());
    ASSERT_EQ(log.Lines().size(), 3u + 5u) << "3 plain, then at 100, 1000, ..., 1000000";
    EXPECT_EQ(log.Lines()[0].text, "wheel settings refused");
    EXPECT_EQ(log.Lines()[2].text, "wheel settings refused (repeats of this line are counted from now on)");
    EXPECT_EQ(log.Lines()[3].text, "wheel settings refused (100 times so far)");
    EXPECT_EQ(log.Lines()[7].text, "wheel settings refused (1000000 times so far)");
    EXPECT_EQ(limiter.count(), 1000000u);
}

} // namespace
