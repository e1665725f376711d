// The background-music loops: every shipped pattern renders a loop that repeats without a seam, the
// same on every run, and bad pattern files are refused with the field and the reason.

#include "content/music/MusicPattern.h"
#include "content/music/MusicRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace
{

std::filesystem::path MusicDir()
{
    const char* source = std::getenv("STUNT_SOURCE_DIR");
    return std::filesystem::path(source ? source : ".") / "assets" / "music";
}

// The largest step between neighbouring samples and the largest change of that step anywhere
// inside the loop, and the same two at the loop point (last sample -> first).
struct Seam
{
    float innerStep = 0, innerBend = 0, seamStep = 0, seamBend = 0;
};

Seam Measure(const std::vector<float>& s)
{
    Seam m;
    const std::size_t n = s.size();
    auto at = [&](std::size_t i) { return s[i % n]; };
    for (std::size_t i = 2; i < n; ++i)
    {
        m.innerStep = std::max(m.innerStep, std::fabs(at(i) - at(i - 1)));
        m.innerBend = std::max(m.innerBend, std::fabs(at(i) - 2 * at(i - 1) + at(i - 2)));
    }
    // Playing on repeat, sample n-1 is followed by sample 0.
    m.seamStep = std::fabs(at(0) - at(n - 1));
    m.seamBend = std::max(std::fabs(at(0) - 2 * at(n - 1) + at(n - 2)), std::fabs(at(1) - 2 * at(0) + at(n - 1)));
    return m;
}

TEST(Music, EveryShippedLoopRepeatsWithoutASeam)
{
    int loops = 0;
    for (const char* name : {"menu", "easy", "hard", "impossible", "classic", "lab"})
    {
        std::string error;
        const auto pattern = content::LoadMusicPattern(MusicDir() / (std::string(name) + ".json"), error);
        ASSERT_TRUE(pattern) << error;
        const std::vector<float> loop = content::RenderMusicLoop(*pattern);
        ASSERT_EQ(loop.size(), static_cast<std::size_t>(std::lround(pattern->BarSeconds() * content::kMusicSampleRate)) *
                                   pattern->chords.size())
            << name;
        const float peak = std::fabs(*std::max_element(loop.begin(), loop.end(), [](float a, float b) {
            return std::fabs(a) < std::fabs(b);
        }));
        EXPECT_NEAR(peak, 0.708f, 0.01f) << name << ": peak at -3 dBFS";
        // At the loop point the wave moves no more, and bends no more, than between any two
        // neighbours inside the loop, and far less than a click would (a jump of a tenth of full scale).
        const Seam seam = Measure(loop);
        EXPECT_LE(seam.seamStep, seam.innerStep) << name;
        EXPECT_LE(seam.seamBend, seam.innerBend) << name;
        EXPECT_LT(seam.seamStep, 0.1f) << name;
        // Every note starts from silence, so the first sample holds only the tails of the last bar's
        // notes wrapped round: a loop that cut them off at its end would start at exactly 0.
        EXPECT_GT(std::fabs(loop.front()), 0.0f) << name << ": tails wrap round to the start";
        ++loops;
    }
    EXPECT_EQ(loops, 6);
}

TEST(Music, ALoopIsTheSameOnEveryRender)
{
    std::string error;
    const auto pattern = content::LoadMusicPattern(MusicDir() / "menu.json", error);
    ASSERT_TRUE(pattern) << error;
    EXPECT_EQ(content::RenderMusicLoop(*pattern), content::RenderMusicLoop(*pattern));
}

TEST(Music, BadPatternsAreRefusedWithFieldAndReason)
{
    const std::string good = R"("name": "t", "tempo": 100, "root": 57, "stepsPerBar": 8, "chords": [1, 6])";
    struct Case
    {
        std::string text;
        std::string expected; // part of the error
    };
    const Case cases[] = {
        {"[1, 2]", "not a JSON object"},
        {"{" + good + R"(, "tempo": 300})", "/tempo: outside"},
        {R"({"name": "t", "root": 57, "chords": [1]})", "/tempo: missing"},
        {"{" + good + R"(, "stepsPerBar": 12})", "/stepsPerBar: must be 8 or 16"},
        {"{" + good + R"(, "scale": "dorian"})", "/scale"},
        {R"({"name": "t", "tempo": 100, "root": 57, "chords": []})", "/chords"},
        {R"({"name": "t", "tempo": 100, "root": 57, "chords": [1, 8]})", "/chords/1: not a scale degree"},
        {"{" + good + R"(, "bass": "x..x"})", "/bass: has 4 steps, stepsPerBar is 8"},
        {"{" + good + R"(, "kick": "x..y...."})", "/kick: step 'y'"},
        {"{" + good + R"(, "padLevel": 2})", "/padLevel: outside"},
        {"{" + good + R"(, "deep": [[[[[[1]]]]]]})", "nested deeper"},
        {"{" + good + R"(, "tempo": "fast"})", "/tempo: not a number"},
    };
    for (const Case& c : cases)
    {
        std::string error;
        EXPECT_FALSE(content::ParseMusicPattern(c.text, "t.json", error)) << c.text;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.text << " -> " << error;
        EXPECT_EQ(error.rfind("t.json: ", 0), 0u) << error;
    }
    std::string error;
    EXPECT_TRUE(content::ParseMusicPattern("{" + good + "}", "t.json", error)) << error;
}

} // namespace
