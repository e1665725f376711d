/*
 * Checks how a car's JSON text becomes a CarDefinition, and which message comes back when it is
 * refused. The tests share one valid document from ValidCar: they parse it as it stands, or spoil
 * one thing and expect an error made of file name, JSON path and reason. A table covers the
 * single-value rules, while separate tests build text that a table of JSON edits cannot express,
 * such as broken syntax, extreme nesting and an oversized file. The eight car files in the source
 * assets are loaded as well, so a rule that becomes stricter than the data shows up here.
 */
#include "host/platform/AuthoredFile.h"
#include "game/data/CarFile.h"

#include "GameTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>

namespace
{
using nlohmann::json;

// Returns a newly parsed document on each call, so a test can change its copy without affecting
// another. The rows of the table below rely on its layout: wheel 0 is FL, wheel 1 is FR, and
// collider 1 is the capsule of radius 0.3.
json ValidCar()
{
    return json::parse(R"({
      "format": "stuntdrive.car", "version": 1, "index": 2, "name": "Ridge", "price": 1000,
      "body": {"mass": 1400, "parts": [{"name": "Chassis", "center": [0, 0.8, 0], "size": [1.9, 0.85, 4.4]}]},
      "colliders": [{"name": "Box", "shape": "box", "center": [0, 0.8, 0], "size": [1.9, 0.85, 4.4]},
                    {"name": "Roll", "shape": "capsule", "center": [0, 1.4, 0], "radius": 0.3, "height": 1.6, "direction": 0},
                    {"name": "Nose", "shape": "sphere", "center": [0, 0.6, 2], "radius": 0.4}],
      "wheels": [{"name": "FL", "position": [-0.8, 0.4, 1.3], "radius": 0.38, "width": 0.3, "mass": 20,
                  "suspensionDistance": 0.25, "spring": 34000, "damper": 3600, "targetPosition": 0.5},
                 {"name": "FR", "position": [0.8, 0.4, 1.3], "radius": 0.38, "width": 0.3, "mass": 20,
                  "suspensionDistance": 0.25, "spring": 34000, "damper": 3600, "targetPosition": 0.5}],
      "paints": [{"name": "Olive", "color": [0.4, 0.45, 0.2, 1]}],
      "controller": {"maxDriveForce": 4000, "wheels": [{"wheel": "FL", "steer": true}]}
    })");
}

TEST(CarFileTest, ValidFileGivesEveryValue)
{
    std::string error;
    std::optional<game::CarDefinition> car = game::ParseCarFile(ValidCar().dump(), "car2.json", 2, error);
    // The assertion ends the test on a refusal, before the empty optional would be dereferenced
    // below.
    ASSERT_TRUE(car) << error;
    EXPECT_EQ(car->name, "Ridge");
    EXPECT_EQ(car->price, 1000);
    EXPECT_FLOAT_EQ(car->mass, 1400.0f);
    EXPECT_FLOAT_EQ(car->drag, 0.05f) << "optional drag keeps its default";
    ASSERT_EQ(car->colliders.size(), 3u);
    EXPECT_EQ(car->colliders[1].shape, game::CarColliderShape::Capsule);
    EXPECT_EQ(car->colliders[1].direction, 0);
    EXPECT_EQ(car->colliders[2].shape, game::CarColliderShape::Sphere);
    ASSERT_EQ(car->wheels.size(), 2u);
    EXPECT_FLOAT_EQ(car->wheels[1].position.x, 0.8f);
    // Both sides are compared as parsed JSON, so spacing and key order in controllerJson do not
    // matter.
    EXPECT_EQ(json::parse(car->controllerJson), ValidCar()["controller"])
        << "the controller section is handed on as it stands";
}

// One way to break the valid car: spoil edits the document in place, path is the JSON path the
// error must name, and reason is a fragment of its wording.
struct BadCar
{
    const char* what;
    std::function<void(json&)> spoil;
    const char* path;
    const char* reason;
};

class BadCarTable : public ::testing::TestWithParam<BadCar>
{
};

// Each case starts from a valid document and applies one edit, so the expected path and reason can
// only come from that edit.
TEST_P(BadCarTable, IsRefusedWithFilePathAndReason)
{
    const BadCar& c = GetParam();
    json doc = ValidCar();
    c.spoil(doc);
    std::string error;
    EXPECT_FALSE(game::ParseCarFile(doc.dump(), "assets/cars/car2.json", 2, error)) << c.what;
    // A search backwards from position 0 can only match at the start, so this checks that the
    // message begins with the file name.
    EXPECT_EQ(error.rfind("assets/cars/car2.json: ", 0), 0u) << error;
    // The colons on both sides make the path match as a whole: an error at /wheels/0/radius does
    // not satisfy a row that expects /wheels.
    EXPECT_NE(error.find(std::string(": ") + c.path + ": "), std::string::npos) << c.what << " -> " << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << " -> " << error;
}

// Some rows depend on numbers in ValidCar. The capsule has radius 0.3, so its height of 0.5 is
// less than the diameter of 0.6. Erasing wheel 1 leaves FL, the one wheel the controller names, so
// only the count is wrong. A mass of 1e300 fits a double but not a float, so it must be refused
// before it is narrowed.
INSTANTIATE_TEST_SUITE_P(
    Rules, BadCarTable,
    ::testing::Values(
        BadCar{"other format", [](json& d) { d["format"] = "stuntdrive.level"; }, "/format", "expected"},
        BadCar{"newer version", [](json& d) { d["version"] = 2; }, "/version", "unsupported version 2"},
        BadCar{"index of another file", [](json& d) { d["index"] = 3; }, "/index", "expected 2"},
        BadCar{"negative price", [](json& d) { d["price"] = -1; }, "/price", "out of range"},
        BadCar{"misspelt key", [](json& d) { d["wheels"][0]["radious"] = 0.3; }, "/wheels/0/radious",
               "unknown key"},
        BadCar{"zero radius", [](json& d) { d["wheels"][1]["radius"] = 0; }, "/wheels/1/radius",
               "out of range"},
        BadCar{"target outside [0, 1]", [](json& d) { d["wheels"][0]["targetPosition"] = 1.5; },
               "/wheels/0/targetPosition", "out of range"},
        BadCar{"duplicate wheel name", [](json& d) { d["wheels"][1]["name"] = "FL"; }, "/wheels/1/name",
               "another wheel"},
        BadCar{"one wheel only", [](json& d) { d["wheels"].erase(1); }, "/wheels", "expected 2 to 8 entries"},
        BadCar{"position with two numbers",
               [](json& d) {
                   // Both entries are numbers within the position limits, which leaves the length
                   // as the only thing to refuse.
                   d["wheels"][0]["position"] = json::array({1, 2});
               },
               "/wheels/0/position", "array of 3 numbers"},
        BadCar{"string as a number", [](json& d) { d["body"]["mass"] = "heavy"; }, "/body/mass",
               "finite number"},
        BadCar{"boolean as a number", [](json& d) { d["body"]["mass"] = true; }, "/body/mass",
               "finite number"},
        BadCar{"flat body part", [](json& d) { d["body"]["parts"][0]["size"][1] = 0; }, "/body/parts/0/size",
               "greater than 0"},
        BadCar{"unknown collider shape", [](json& d) { d["colliders"][0]["shape"] = "cone"; },
               "/colliders/0/shape", "expected \"box\""},
        BadCar{"short capsule", [](json& d) { d["colliders"][1]["height"] = 0.5; }, "/colliders/1/height",
               "diameter"},
        BadCar{"name with a slash", [](json& d) { d["colliders"][0]["name"] = "a/b"; }, "/colliders/0/name",
               "'/'"},
        BadCar{"colour channel above 1", [](json& d) { d["paints"][0]["color"][0] = 2; }, "/paints/0/color",
               "[0, 1]"},
        BadCar{"no controller section", [](json& d) { d.erase("controller"); }, "/controller", "missing"},
        BadCar{"controller not an object", [](json& d) { d["controller"] = 3; }, "/controller",
               "expected an object"},
        BadCar{"collider the size of a galaxy", [](json& d) { d["colliders"][0]["size"][0] = 1e30; },
               "/colliders/0/size", "at most 50"},
        BadCar{"wheel far off the car", [](json& d) { d["wheels"][0]["position"][2] = -1e30; },
               "/wheels/0/position", "within -50 and 50"},
        BadCar{"sphere larger than a car", [](json& d) { d["colliders"][2]["radius"] = 1e30; },
               "/colliders/2/radius", "out of range"},
        BadCar{"mass past a double float", [](json& d) { d["body"]["mass"] = 1e300; }, "/body/mass",
               "out of range"},
        BadCar{"body part far away", [](json& d) { d["body"]["parts"][0]["center"][1] = 1e6; },
               "/body/parts/0/center", "within"},
        BadCar{"huge wheel", [](json& d) { d["wheels"][1]["radius"] = 1e9; }, "/wheels/1/radius",
               "out of range"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(CarFileTest, SyntaxErrorAndNonFreeCarZeroAreRefused)
{
    std::string error;
    // The text stops in the middle of an object, so there is no element to point at and the error
    // names the root path.
    EXPECT_FALSE(game::ParseCarFile("{\"format\": ", "car0.json", 0, error));
    EXPECT_NE(error.find("car0.json: /: not valid JSON"), std::string::npos) << error;

    json doc = ValidCar();
    // Index and expected index now agree on 0, so the price of 1000 is the only thing left to
    // refuse: car 0 has to be free.
    doc["index"] = 0;
    EXPECT_FALSE(game::ParseCarFile(doc.dump(), "car0.json", 0, error));
    EXPECT_NE(error.find("/price: car 0"), std::string::npos) << error;
}

TEST(CarFileTest, EveryShippedCarLoads)
{
    // Starting at -1 lets the free car 0 pass the strict comparison. After that, equal prices for
    // two neighbouring cars fail as well.
    int previousPrice = -1;
    for (int i = 0; i < 8; ++i)
    {
        std::string error;
        const auto file = game_test::SourceAssets() / "cars" / ("car" + std::to_string(i) + ".json");
        std::optional<game::CarDefinition> car = game::LoadCarFile(file, i, error);
        ASSERT_TRUE(car) << error;
        EXPECT_GT(car->price, previousPrice) << "the garage lists the cars from cheap to dear";
        previousPrice = car->price;
        EXPECT_EQ(car->wheels.size(), 4u);
    }
}

// Text a table of JSON values cannot hold: a section nested 100,000 deep (printing it, as an error
// message would, overflows the stack) and a file past the size cap.
TEST(CarFileTest, DeepNestingAndOversizedFilesAreRefusedBeforeAnythingWalksThem)
{
    std::string deep = ValidCar().dump();
    // The brackets are balanced, so the text is valid JSON and the depth alone is the reason to
    // refuse it.
    const std::string nest = std::string(100000, '[') + std::string(100000, ']');
    // The offset 13 is the length of the quoted key with its colon. The text goes in just before
    // the old section, which becomes the value of x inside a new object.
    deep.replace(deep.find("\"controller\":") + 13, 0, "{\"settings\": " + nest + ", \"x\": ");
    // The library writes object keys in sorted order, so format, index and the other later keys
    // now sit inside the controller section. The expected error is still the one about depth,
    // which shows that depth is checked before the keys are.
    deep.insert(deep.end() - 1, '}'); // closes the section opened above
    std::string error;
    EXPECT_FALSE(game::ParseCarFile(deep, "car2.json", 2, error));
    EXPECT_EQ(error, "car2.json: /: nested deeper than 32 levels");

    std::string nestedString = ValidCar().dump();
    // A thousand brackets would break the limit of 32 levels if they were counted, so an error
    // about the length of the name proves that strings are skipped.
    nestedString.replace(nestedString.find("\"Ridge\""), 7, "\"" + std::string(1000, '[') + "\"");
    EXPECT_FALSE(game::ParseCarFile(nestedString, "car2.json", 2, error));
    EXPECT_NE(error.find("/name: a name must have 1 to 64"), std::string::npos)
        << "brackets inside a string do not nest: " << error;

    game_test::TempDir dir;
    const auto file = dir / "car2.json";
    std::string big = ValidCar().dump();
    // JSON allows trailing spaces, so the content stays valid and only the size, the cap plus the
    // length of the document, is wrong.
    big.append(host::kMaxAuthoredFileBytes, ' ');
    game_test::WriteText(file, big);
    EXPECT_FALSE(game::LoadCarFile(file, 2, error));
    EXPECT_EQ(error, file.string() + ": larger than " + std::to_string(host::kMaxAuthoredFileBytes) + " bytes");
}

TEST(CarFileTest, MissingFileNamesIt)
{
    std::string error;
    EXPECT_FALSE(game::LoadCarFile("/nonexistent/car9.json", 9, error));
    EXPECT_NE(error.find("/nonexistent/car9.json"), std::string::npos);
}

} // namespace
