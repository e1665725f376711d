// Vehicle and stunt-settings files: the shipped ones load, and a bad file is refused with its name,
// the path inside it and the reason.
#include "FamilyRig.h"

#include "vehicle2/VehicleFile.h"

#include "game/AssetPaths.h"
#include "host/platform/AuthoredFile.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>

namespace
{
// Loads the shipped vehicle and stunt files, then feeds the parsers damaged input and compares the
// error text. CarText supplies the shipped car as a valid starting point, and each case spoils one
// thing in a fresh copy, so the reported error can be traced to that edit. These tests therefore
// depend on the contents of car.json: a change there can alter which error a case produces.
std::string CarText()
{
    std::string error;
    std::optional<std::string> text =
        host::ReadAuthoredFile(game::AssetsRoot() / "vehicles2" / "car.json", error);
    // EXPECT is used because ASSERT cannot return from a function that has a result. After a
    // failure the empty text makes the JSON parse in the caller throw, so the test still fails.
    EXPECT_TRUE(text) << error;
    return text.value_or("");
}
} // namespace

TEST(VehicleFiles, ShippedFilesLoad)
{
    for (const char* name : {"car", "truck", "trailer", "buggy"})
    {
        const VehicleFile f = family_test::LoadAsset(name);
        EXPECT_FALSE(f.wheels.empty()) << name;
    }
    std::string error;
    std::optional<StuntSettingsFile> stunts =
        LoadStuntSettings(game::AssetsRoot() / "vehicles2" / "stunts.json", error);
    ASSERT_TRUE(stunts) << error;
    std::vector<std::string> names;
    for (const Stunt& s : stunts->stunts)
        names.push_back(s.name);
    // Only presence is checked, so the catalogue may hold more stunts and in another order.
    for (const char* expected :
         {"Front Flip", "Back Flip", "Barrel Roll Left", "Barrel Roll Right", "Spin Left", "Spin Right"})
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
}

TEST(VehicleFiles, BadValuesAreRefusedWithFilePathAndReason)
{
    struct Case
    {
        const char* what;
        std::function<void(nlohmann::json&)> edit;
        // Matched as a prefix: an entry that gives only a path accepts any reason after it, while
        // one with a reason pins the wording too.
        const char* error; // expected after "car.json: "
    };
    const Case cases[] = {
        {"wrong format", [](nlohmann::json& j) { j["format"] = "stuntdrive.car"; },
         "/format: expected \"stuntdrive.vehicle2\""},
        {"no wheels", [](nlohmann::json& j) { j["wheels"] = nlohmann::json::array(); },
         "/wheels: expected 1 to 16 entries, found 0"},
        {"negative radius", [](nlohmann::json& j) { j["wheels"][1]["tireRadius"] = -0.1; },
         "/wheels/1/tireRadius"},
        {"rim bigger than tire", [](nlohmann::json& j) { j["wheels"][0]["rimRadius"] = 0.5; },
         "/wheels/0/rimRadius: larger than tireRadius"},
        {"nothing driven",
         [](nlohmann::json& j)
         {
             // Every wheel has to be cleared, since a single driven wheel would satisfy the rule.
             for (auto& w : j["wheels"])
                 w["driven"] = false;
         },
         "/wheels: a vehicle with an engine needs at least one driven wheel"},
        {"curve out of order",
         [](nlohmann::json& j) {
             // Two points, at times 2 and then 1. The second breaks the order, so the error names
             // index 1.
             j["engine"]["torqueCurve"] = {{2, 1}, {1, 1}};
         },
         "/engine/torqueCurve/1: times must increase"},
        {"unknown transmission", [](nlohmann::json& j) { j["transmission"]["kind"] = "belt"; },
         "/transmission/kind: expected \"gearbox\" or \"continuous\""},
        {"unknown key", [](nlohmann::json& j) { j["wheels"][2]["grip"] = 3; }, "/wheels/2"},
        {"tow without hitch", [](nlohmann::json& j) { j["trailer"] = "trailer"; },
         "/hitch: a vehicle that tows needs its hitch point"},
    };
    for (const Case& c : cases)
    {
        // Parsed anew for each case, so that edits do not pile up and an earlier fault cannot hide
        // a later one.
        nlohmann::json j = nlohmann::json::parse(CarText());
        c.edit(j);
        std::string error;
        EXPECT_FALSE(ParseVehicleFile(j.dump(), "car.json", error)) << c.what;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test; a mismatch yields npos, not 0.
        EXPECT_EQ(error.rfind(std::string("car.json: ") + c.error, 0), 0u) << c.what << ": " << error;
    }
}

TEST(VehicleFiles, StuntCatalogueLimits)
{
    const std::string base =
        R"({"format":"stuntdrive.stunts","version":1,"driftScoreRate":1,"driftConnectDelay":10,
        "driftBoostAdd":1,"jumpScoreRate":10,"jumpBoostAdd":1,"stunts":[STUNT]})";
    struct Case
    {
        const char* stunt;
        const char* error;
    };
    // Each entry has one bad value: a threshold of 0 in the first, and in the second an axis of
    // zero length, which gives no direction to turn about.
    for (const Case c :
         {Case{R"({"name":"Flip","rotationAxis":[1,0,0],"scoreRate":1,"angleThreshold":0,"boostAdd":1})",
               "stunts.json: /stunts/0/angleThreshold"},
          Case{R"({"name":"Flip","rotationAxis":[0,0,0],"scoreRate":1,"angleThreshold":360,"boostAdd":1})",
               "stunts.json: /stunts/0/rotationAxis: must not be zero"}})
    {
        std::string text = base;
        // The search is case-sensitive, so it skips the lowercase "stunt" in the format name and
        // the key and finds the placeholder, whose length is 5.
        text.replace(text.find("STUNT"), 5, c.stunt);
        std::string error;
        EXPECT_FALSE(ParseStuntSettings(text, "stunts.json", error));
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}
