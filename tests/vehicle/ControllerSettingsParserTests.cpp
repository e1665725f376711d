// Parsing of a car file's "controller" section: values land in the right fields, bad data is
// refused with the file, the path inside it and the reason, and every shipped car file parses.

#include "vehicle/VehicleSetup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace Kestrel
{
namespace
{

// Feeds JSON text to the controller section parser and checks the filled fields, the exact wording
// of the errors and the car files on disk. Two tests parse literals and read the resulting
// ControllerSettings, and a third runs a table of broken sections. The last test parses whole car
// files itself and hands their controller object to ParseControllerSection, which takes parsed
// JSON instead of text. Output and error objects are created anew for each parse, so no case
// depends on an earlier one.
constexpr const char* kMinimal = R"({"wheels": [{"name": "WheelFL", "steer": true}]})";

TEST(ControllerSettingsParser, ReadsEverySection)
{
    // Enum settings are written as integers: brakeMode 1 must become Ratio and wheelUpdateRate 2
    // Disabled. maxBrakeForce and handbrakeAxis are left out of sections that are otherwise
    // present, so the checks below see defaults surviving next to values that were read.
    const char* text = R"({
        "settings": {"maxDriveForce": 4500, "forceCurveShape": 0.7, "brakeMode": 1, "steeringLimit": true,
                     "wheelUpdateRate": 2, "driveForceToMaxSlip": 0.5},
        "wheels": [{"name": "WheelFL", "steer": true, "drive": true},
                   {"name": "WheelRL", "brake": false, "handbrake": true}],
        "input": {"resetVehicleKey": 8, "BoostVehicleKey": 98, "steerAxis": "Steer",
                  "continuousForwardAndReverse": false, "throttleAndBrakeInput": 1},
        "boost": false
    })";
    ControllerSettings out;
    std::string error;
    ASSERT_TRUE(ParseControllerSettings(text, "car9.json", out, error)) << error;
    EXPECT_FLOAT_EQ(out.vehicle.maxDriveForce, 4500.0f);
    EXPECT_FLOAT_EQ(out.vehicle.forceCurveShape, 0.7f);
    EXPECT_EQ(out.vehicle.brakeMode, BrakeMode::Ratio);
    EXPECT_TRUE(out.vehicle.steeringLimit);
    EXPECT_EQ(out.vehicle.wheelUpdateRate, UpdateRate::Disabled);
    // The text gives 0.5, which is corrected upwards and not refused, unlike a maxDriveForce of -5
    // in the table of bad data.
    EXPECT_FLOAT_EQ(out.vehicle.driveForceToMaxSlip, 1.0f) << "validation raises force-to-slip ratios to 1";
    EXPECT_FLOAT_EQ(out.vehicle.maxBrakeForce, 3000.0f) << "unset values keep their defaults";
    // Must be an ASSERT: the lines below index wheels[0] and wheels[1], which is undefined
    // behaviour on a shorter vector.
    ASSERT_EQ(out.wheels.size(), 2u);
    EXPECT_EQ(out.wheels[0].name, "WheelFL");
    // WheelFL names just steer and drive, so this also fixes the defaults of absent roles: brake
    // is on, handbrake is off.
    EXPECT_TRUE(out.wheels[0].steer && out.wheels[0].drive && out.wheels[0].brake &&
                !out.wheels[0].handbrake);
    EXPECT_TRUE(!out.wheels[1].brake && out.wheels[1].handbrake);
    EXPECT_EQ(out.input.resetVehicleKey, 8);
    EXPECT_EQ(out.input.BoostVehicleKey, 98);
    EXPECT_EQ(out.input.steerAxis, "Steer");
    EXPECT_EQ(out.input.handbrakeAxis, "Jump");
    EXPECT_FALSE(out.input.continuousForwardAndReverse);
    EXPECT_EQ(out.input.throttleAndBrakeInput, ThrottleAndBrakeInput::SeparateAxes);
    EXPECT_FALSE(out.boost);
}

// Only wheels is required. The settings, input and boost entries may be absent, and boost then
// comes out true.
TEST(ControllerSettingsParser, DefaultsForAMinimalSection)
{
    ControllerSettings out;
    std::string error;
    ASSERT_TRUE(ParseControllerSettings(kMinimal, "car0.json", out, error)) << error;
    EXPECT_FLOAT_EQ(out.vehicle.maxSpeedForward, 27.78f);
    EXPECT_EQ(out.input.resetVehicleKey, 8);
    EXPECT_EQ(out.input.BoostVehicleKey, 98);
    EXPECT_TRUE(out.boost);
}

struct BadCase
{
    const char* text;
    const char* expectedError;
};

// Rows that test settings, input or an unknown section still list a valid wheel "A", because
// missing wheels would be an error of their own. The whole message is compared, so rewording an
// error in the parser means editing this table.
TEST(ControllerSettingsParser, RefusesBadDataWithFilePathAndReason)
{
    // Wheel indices in the paths count from 0, and a duplicate is blamed on the later entry, hence
    // wheels[1]. Type and range are separate refusals: brakeMode 2 is an integer out of range,
    // while 0.5 lies inside [0, 1] but is no integer.
    const BadCase cases[] = {
        {"{", "cars/car3.json: controller: not valid JSON"},
        {"[]", "cars/car3.json: controller: expected an object"},
        {"{}", "cars/car3.json: controller.wheels: missing"},
        {R"({"wheels": []})", "cars/car3.json: controller.wheels: expected a non-empty array of wheel roles"},
        {R"({"wheels": [{"steer": true}]})", "cars/car3.json: controller.wheels[0].name: missing"},
        {R"({"wheels": [{"name": "A"}, {"name": "A"}]})",
         "cars/car3.json: controller.wheels[1].name: wheel \"A\" is listed twice"},
        {R"({"wheels": [{"name": "A", "steer": 1}]})",
         "cars/car3.json: controller.wheels[0].steer: expected true or false"},
        {R"({"wheels": [{"name": "A", "spin": true}]})",
         "cars/car3.json: controller.wheels[0].spin: unknown wheel key"},
        {R"({"wheels": [{"name": "A"}], "settings": {"maxSpedForward": 3}})",
         "cars/car3.json: controller.settings.maxSpedForward: unknown setting"},
        {R"({"wheels": [{"name": "A"}], "settings": {"maxDriveForce": "fast"}})",
         "cars/car3.json: controller.settings.maxDriveForce: expected a number"},
        {R"({"wheels": [{"name": "A"}], "settings": {"maxDriveForce": -5}})",
         "cars/car3.json: controller.settings.maxDriveForce: must lie in [0, 10000000]"},
        {R"({"wheels": [{"name": "A"}], "settings": {"driveBalance": 1.5}})",
         "cars/car3.json: controller.settings.driveBalance: must lie in [0, 1]"},
        {R"({"wheels": [{"name": "A"}], "settings": {"brakeMode": 2}})",
         "cars/car3.json: controller.settings.brakeMode: must lie in [0, 1]"},
        {R"({"wheels": [{"name": "A"}], "settings": {"brakeMode": 0.5}})",
         "cars/car3.json: controller.settings.brakeMode: expected an integer"},
        {R"({"wheels": [{"name": "A"}], "input": {"BoostVehicleKey": "B"}})",
         "cars/car3.json: controller.input.BoostVehicleKey: expected an integer"},
        {R"({"wheels": [{"name": "A"}], "input": {"steerAxis": ""}})",
         "cars/car3.json: controller.input.steerAxis: expected a non-empty string"},
        {R"({"wheels": [{"name": "A"}], "input": {"jumpKey": 3}})",
         "cars/car3.json: controller.input.jumpKey: unknown input setting"},
        {R"({"wheels": [{"name": "A"}], "engine": {}})",
         "cars/car3.json: controller.engine: unknown section"},
    };
    for (const BadCase& c : cases)
    {
        ControllerSettings out;
        std::string error;
        // EXPECT lets the loop go on to the remaining rows after a failure, and the streamed text
        // tells which row failed.
        EXPECT_FALSE(ParseControllerSettings(c.text, "cars/car3.json", out, error)) << c.text;
        EXPECT_EQ(error, c.expectedError) << c.text;
    }
}

TEST(ControllerSettingsParser, EveryShippedCarParses)
{
    // The environment variable takes precedence over the compiled-in default. getenv returns null
    // when it is unset, and building a std::string from null is undefined, hence the test below.
    const char* root = std::getenv("STUNT_SOURCE_DIR");
    const std::string folder =
        std::string(root != nullptr ? root : STUNT_SOURCE_DIR_DEFAULT) + "/assets/cars/";
    // Covers car0.json to car7.json. A car file with a higher number is not checked until this
    // bound is raised.
    for (int i = 0; i < 8; ++i)
    {
        const std::string path = folder + "car" + std::to_string(i) + ".json";
        std::ifstream file(path);
        ASSERT_TRUE(file) << path;
        std::stringstream text;
        text << file.rdbuf();
        // The false argument turns exceptions off, so malformed text yields a discarded value,
        // which the next line must catch before the document is used.
        const nlohmann::json document = nlohmann::json::parse(text.str(), nullptr, false);
        ASSERT_FALSE(document.is_discarded()) << path;
        // Needed before the lookup below: operator[] on a const JSON object does not insert a
        // missing key, and its behaviour is then undefined.
        ASSERT_TRUE(document.contains("controller")) << path;
        ControllerSettings out;
        std::string error;
        EXPECT_TRUE(ParseControllerSection(document["controller"], path, out, error)) << error;
        EXPECT_EQ(out.wheels.size(), 4u) << path;
        EXPECT_EQ(out.input.BoostVehicleKey, 98) << path;
        EXPECT_EQ(out.input.resetVehicleKey, 8) << path;
    }
}

} // namespace
} // namespace Kestrel
