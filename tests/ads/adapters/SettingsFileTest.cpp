// The settings file of the simulated networks: the shipped file reads; broken ones are refused with
// the file, the path inside it and the reason.
#include "ads/adapters/SimulatedNetworkSettings.h"

#include "game/GameTestSupport.h"

#include <gtest/gtest.h>

namespace
{

// Checks the reader of the simulated network settings from both sides: the shipped file must load
// with usable values, and broken documents must be refused with a helpful error. The refused cases
// are built from one valid template in which a single part is spoilt, then run through one
// parameterized test. The assertion on the result comes before it is dereferenced, so a failed
// load reports its error text instead of crashing.
TEST(SimulatedAdSettingsFile, TheShippedFileReads)
{
    std::string error;
    const auto settings =
        ads::LoadSimulatedAdSettings(game_test::SourceAssets() / "ads" / "simulated_networks.json", error);
    ASSERT_TRUE(settings) << error;
    for (const auto& network : settings->networks)
    {
        EXPECT_GE(network.fillRate, 0.0f);
        EXPECT_FALSE(network.failures.empty());
    }
    EXPECT_EQ(settings->Find("fb")->failures[0].text, "code 1001: No fill");
}

// fbBody replaces the whole "fb" object, while extra is pasted in after the last network and so
// must bring its own leading comma.
std::string Document(const std::string& fbBody, const std::string& extra = "")
{
    const std::string plain =
        R"({"fillRate": 1, "loadSeconds": 0.1, "failures": [{"code": 3, "message": "No fill"}]})";
    return std::string(R"({"format": "stuntdrive-simulated-ads", "version": 1, "seed": 5, "networks": {)") +
           R"("admob": )" + plain + R"(, "fb": )" + fbBody + R"(, "unityad": )" + plain +
           R"(, "applovin": )" + plain + R"(, "irns": )" + plain + extra + "}}";
}

struct RefusedCase
{
    // Also becomes the test name suffix, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    std::string text;
    const char* expected; // part of the error
};

class RefusedSettingsTest : public ::testing::TestWithParam<RefusedCase>
{
};

TEST_P(RefusedSettingsTest, NamesFilePathAndReason)
{
    std::string error;
    EXPECT_FALSE(ads::ParseSimulatedAdSettings(GetParam().text, "ads.json", error));
    EXPECT_NE(error.find(GetParam().expected), std::string::npos) << error;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(error.rfind("ads.json: ", 0), 0u) << error;
}

// A bad value is reported at its own path, down to the array index, but a misspelt key at the
// object that holds it. For "NotJson" the slash can come only from the path, since "ads.json: "
// has none.
const RefusedCase kRefused[] = {
    {"FillAboveOne",
     Document(R"({"fillRate": 1.5, "loadSeconds": 0, "failures": [{"code": 1, "message": "x"}]})"),
     "/networks/fb/fillRate"},
    {"NoFailures", Document(R"({"fillRate": 1, "loadSeconds": 0, "failures": []})"), "/networks/fb/failures"},
    {"EmptyMessage",
     Document(R"({"fillRate": 1, "loadSeconds": 0, "failures": [{"code": 1, "message": ""}]})"),
     "/networks/fb/failures/0/message"},
    {"MisspeltKey",
     Document(R"({"fillrate": 1, "loadSeconds": 0, "failures": [{"code": 1, "message": "x"}]})"),
     "/networks/fb"},
    {"UnknownNetwork",
     Document(R"({"fillRate": 1, "loadSeconds": 0, "failures": [{"code": 1, "message": "x"}]})",
              R"(, "adcolony": {})"),
     "/networks/adcolony"},
    {"NotJson", "{", "/"},
};

INSTANTIATE_TEST_SUITE_P(Cases, RefusedSettingsTest, ::testing::ValuesIn(kRefused),
                         [](const ::testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

} // namespace
