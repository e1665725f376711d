/*
 * Checks the level file parser and the scene loader that builds on it. One valid JSON document is
 * the base: the first test reads it unchanged, the table of bad levels spoils one thing in a fresh
 * copy per case, and a scene test writes it to disk with a parented start. Further tests cover
 * nesting depth, rotated boxes and the scenes in the source assets. Errors are compared as text of
 * the form file, JSON path, reason, so a change of wording in the parser shows up here.
 */
#include "game/data/LevelFile.h"
#include "game/data/SceneLevels.h"

#include "GameTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>

namespace
{
using nlohmann::json;

// The table below depends on this document being accepted as it stands; if a new rule refuses it,
// the cases fail on reasons they do not name. Its parts are tied together: the path begins exactly
// at the start position, and its last point has the x and z of the finish. Move one and the other
// has to follow.
json ValidLevel()
{
    return json::parse(R"({
      "format": "stuntdrive.level", "version": 1, "level": 4, "name": "Hump", "parTime": 30,
      "start": {"position": [0, 0.5, 0], "rotation": [0, 90, 0]},
      "mission": {
        "props": [{"name": "Ramp", "kind": "ramp", "position": [0, 0, 20], "size": [8, 1.5, 7]},
                  {"name": "Loop", "kind": "loop", "position": [0, 0, 60], "size": [6, 8, 0.4], "segments": 32},
                  {"name": "Lift", "kind": "platform", "position": [0, 1, 80], "size": [6, 0.5, 6],
                   "travel": [0, 4, 0], "period": 6, "surface": "concrete"}],
        "surfaces": [{"surface": "ice", "position": [0, -0.04, 40], "size": [10, 0.1, 10]}],
        "checkpoints": [{"name": "CP", "position": [0, 2, 45], "size": [10, 4, 1], "resetPoint": [0, -1.4, 0]}],
        "coins": [{"position": [0, 1, 30]}],
        "failZones": [{"name": "Fail", "position": [0, -10, 50], "size": [40, 5, 200]}],
        "finish": {"position": [0, 2, 100], "size": [10, 4, 4]},
        "cameraZones": [{"name": "Cam", "position": [0, 2, 10], "size": [10, 4, 4]}]
      },
      "path": [[0, 0.5, 0], [0, 0.5, 50], [0, 0.5, 100]]
    })");
}

TEST(LevelFileTest, ValidFileGivesEveryValue)
{
    std::string error;
    // The number 4 is the level the caller expects to find, and it has to equal the "level" value
    // in the document; the table has a case where the two differ.
    std::optional<game::LevelDefinition> level =
        game::ParseLevelFile(ValidLevel().dump(), "level04.json", 4, error);
    ASSERT_TRUE(level) << error;
    EXPECT_FLOAT_EQ(level->startRotation.y, 90.0f);
    ASSERT_EQ(level->props.size(), 3u);
    EXPECT_EQ(level->props[0].kind, game::PropKind::Ramp);
    EXPECT_EQ(level->props[1].segments, 32);
    EXPECT_EQ(level->props[2].kind, game::PropKind::Platform);
    EXPECT_FLOAT_EQ(level->props[2].travel.y, 4.0f);
    EXPECT_EQ(level->props[2].surface, "concrete");
    ASSERT_EQ(level->surfaces.size(), 1u);
    // A surface entry has no name in the file, so its surface word ends up as the name of the box.
    EXPECT_EQ(level->surfaces[0].name, "ice");
    // The finish in the file is unnamed as well; this name comes from the parser.
    EXPECT_EQ(level->finish.name, "Finish");
    EXPECT_EQ(level->coins.size(), 1u);
    EXPECT_FLOAT_EQ(level->checkpoints[0].resetPoint.y, -1.4f);
    EXPECT_EQ(level->path.size(), 3u);
}

struct BadLevel
{
    const char* what;
    // Edits a copy of the valid document in place, so one case cannot leak into the next.
    std::function<void(json&)> spoil;
    // JSON path the parser has to report. For a missing key it is the path the key would have had,
    // such as /mission/finish.
    const char* path;
    // Fragment looked for anywhere in the message, so the rest of the wording may change freely.
    const char* reason;
};

class BadLevelTable : public ::testing::TestWithParam<BadLevel>
{
};

TEST_P(BadLevelTable, IsRefusedWithFilePathAndReason)
{
    const BadLevel& c = GetParam();
    json doc = ValidLevel();
    c.spoil(doc);
    std::string error;
    EXPECT_FALSE(game::ParseLevelFile(doc.dump(), "levels/level04.json", 4, error)) << c.what;
    // With a start position of 0, rfind can match at the very beginning and nowhere else, so this
    // tests for a prefix, not for mere presence.
    EXPECT_EQ(error.rfind("levels/level04.json: ", 0), 0u) << error;
    // The separators on both sides pin the complete path: an error at /path/0 does not satisfy a
    // case that expects /path, because a colon must follow directly.
    EXPECT_NE(error.find(std::string(": ") + c.path + ": "), std::string::npos) << c.what << " -> " << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << " -> " << error;
}

// Indexes in the paths count from 0, so /mission/props/2 is the platform named Lift. The cases
// with 1e30 and 1e300 are well-formed JSON numbers, the last one beyond the largest float of about
// 3.4e38, and still have to end in a range message. Test names come from the position in this
// list: a case inserted in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Rules, BadLevelTable,
    ::testing::Values(
        BadLevel{"parented start marker", [](json& d) { d["start"]["parent"] = "Mission"; }, "/start/parent",
                 "scene root"},
        BadLevel{"level number out of place", [](json& d) { d["level"] = 5; }, "/level", "expected 4"},
        BadLevel{"zero par time", [](json& d) { d["parTime"] = 0; }, "/parTime", "out of range"},
        BadLevel{"no finish", [](json& d) { d["mission"].erase("finish"); }, "/mission/finish", "missing"},
        BadLevel{"unknown prop kind", [](json& d) { d["mission"]["props"][0]["kind"] = "tunnel"; },
                 "/mission/props/0/kind", "expected \"block\""},
        BadLevel{"platform without period", [](json& d) { d["mission"]["props"][2].erase("period"); },
                 "/mission/props/2/period", "missing"},
        BadLevel{"segments on a ramp", [](json& d) { d["mission"]["props"][0]["segments"] = 8; },
                 "/mission/props/0/segments", "unknown key"},
        BadLevel{"too few loop segments", [](json& d) { d["mission"]["props"][1]["segments"] = 3; },
                 "/mission/props/1/segments", "out of range"},
        BadLevel{"unknown surface", [](json& d) { d["mission"]["surfaces"][0]["surface"] = "lava"; },
                 "/mission/surfaces/0/surface", "unknown surface"},
        BadLevel{"coin without position", [](json& d) { d["mission"]["coins"][0] = json::object(); },
                 "/mission/coins/0/position", "missing"},
        BadLevel{"coin far outside the world", [](json& d) { d["mission"]["coins"][0]["position"][0] = 1e7; },
                 "/mission/coins/0/position", "5000 m"},
        BadLevel{"checkpoint without reset point",
                 [](json& d) { d["mission"]["checkpoints"][0].erase("resetPoint"); },
                 "/mission/checkpoints/0/resetPoint", "missing"},
        BadLevel{"fail zone with a hole in its size",
                 [](json& d) { d["mission"]["failZones"][0]["size"][2] = -1; }, "/mission/failZones/0/size",
                 "greater than 0"},
        BadLevel{"path away from the start",
                 [](json& d) {
                     // Moves the point 20 m along x and keeps it a proper vector inside the world,
                     // so its distance from the start marker is what gets it refused.
                     d["path"][0] = json::array({20, 0.5, 0});
                 },
                 "/path/0", "start marker"},
        BadLevel{"path ending outside the finish",
                 [](json& d) {
                     // The finish is at z 100 and 4 long in z, so z 90 falls short of it by a
                     // clear margin.
                     d["path"][2] = json::array({0, 0.5, 90});
                 },
                 "/path/2", "inside the finish"},
        BadLevel{"path point not a vector", [](json& d) { d["path"][1] = "x"; }, "/path/1",
                 "array of 3 numbers"},
        BadLevel{"single path point",
                 [](json& d) {
                     // The nested arrays keep the one remaining point well formed; the length of
                     // the list is what is wrong.
                     d["path"] = json::array({json::array({0, 0.5, 0})});
                 },
                 "/path", "expected 2 to"},
        BadLevel{"unknown mission key", [](json& d) { d["mission"]["bonus"] = 1; }, "/mission/bonus",
                 "unknown key"},
        BadLevel{"prop the size of a galaxy", [](json& d) { d["mission"]["props"][0]["size"][0] = 1e30; },
                 "/mission/props/0/size", "at most 10000"},
        BadLevel{"prop turned 1e30 degrees", [](json& d) { d["mission"]["props"][1]["rotation"] = {0, 1e30, 0}; },
                 "/mission/props/1/rotation", "within -10000 and 10000"},
        BadLevel{"platform travelling past the world", [](json& d) { d["mission"]["props"][2]["travel"][1] = 1e30; },
                 "/mission/props/2/travel", "within"},
        BadLevel{"reset point far away", [](json& d) { d["mission"]["checkpoints"][0]["resetPoint"][0] = -1e20; },
                 "/mission/checkpoints/0/resetPoint", "within"},
        BadLevel{"path point past a double float", [](json& d) { d["path"][1][2] = 1e300; }, "/path/1",
                 "within"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// A reader that recursed into each brace could run out of stack here, so the depth has to be found
// out before any such walk.
TEST(LevelFileTest, DeepNestingIsRefusedBeforeAnythingWalksIt)
{
    std::string deep = ValidLevel().dump();
    std::string extra = ", \"extra\": ";
    // A brace straight after a brace is not valid JSON, since an object needs a key first. The
    // error expected below still names the depth, so depth is judged ahead of syntax.
    extra.append(100000, '{').append(100000, '}');
    // The last closing brace belongs to the root object, so the text inserted before it becomes
    // one more member of the root.
    deep.insert(deep.rfind('}'), extra);
    std::string error;
    EXPECT_FALSE(game::ParseLevelFile(deep, "level04.json", 4, error));
    EXPECT_EQ(error, "level04.json: /: nested deeper than 32 levels");
}

TEST(LevelFileTest, BoxContainsRespectsRotation)
{
    // Both answers would swap if the rotation were ignored. The first point is 4 off in x, beyond
    // the unturned width of 2; the second is 4 off in z, which the unturned length of 10 would
    // cover.
    game::LevelBox box{"b", {10, 0, 0}, {0, 90, 0}, {2, 2, 10}};
    EXPECT_TRUE(game::BoxContains(box, {14, 0, 0})) << "turned 90 degrees its long side lies along x";
    EXPECT_FALSE(game::BoxContains(box, {10, 0, 4}));
}

struct ShippedScene
{
    const char* scene;
    // An exact count: adding a level to a shipped scene means changing this table too.
    std::size_t levels;
    const char* why;
};

TEST(SceneLevelsTest, ShippedScenesListEveryLevelTheirMenusCanChoose)
{
    const ShippedScene scenes[] = {
        {"MyStuntMobile", 30, "levels 0-29 can be chosen from the three tiers"},
        {"MySceneMobile", 12, "the twelve classic levels"},
    };
    for (const ShippedScene& s : scenes)
    {
        std::string error;
        std::optional<game::SceneLevels> levels =
            game::LoadSceneLevels(game_test::SourceAssets() / "levels", s.scene, error);
        // The list is dereferenced next, so a failed load has to end the test here; the scenes
        // after it are then not checked.
        ASSERT_TRUE(levels) << error;
        ASSERT_EQ(levels->levels.size(), s.levels) << s.scene << ": " << s.why;
        for (std::size_t i = 0; i < levels->levels.size(); ++i)
        {
            const game::LevelDefinition& level = levels->levels[i];
            // Numbers have to run from 0 without a gap or a repeat, in the order of the scene's
            // list.
            EXPECT_EQ(level.level, static_cast<int>(i)) << s.scene << ": the stored number indexes the list";
            ASSERT_FALSE(level.failZones.empty()) << s.scene << " level " << i << ": falling off must count";
            for (const game::LevelBox& zone : level.failZones)
            {
                // The car templates wait at the origin: a fail volume there would fire on every
                // template, and one round the start marker would put the car back forever.
                EXPECT_FALSE(game::BoxContains(zone, {0.0f, 0.5f, 0.0f})) << s.scene << " level " << i;
                EXPECT_FALSE(game::BoxContains(zone, level.startPosition)) << s.scene << " level " << i;
            }
        }
    }
}

TEST(SceneLevelsTest, RefusesEscapingPathsAndBadLevels)
{
    game_test::TempDir dir;
    // The target of this path is never created. The refusal rests on the form of the path, which
    // climbs out of the folder, and not on a file that cannot be found.
    game_test::WriteText(
        dir / "Escape.json",
        R"({"format": "stuntdrive.scene", "version": 1, "scene": "Escape", "levels": ["../x.json"]})");
    std::string error;
    EXPECT_FALSE(game::LoadSceneLevels(dir.path(), "Escape", error));
    EXPECT_NE(error.find("/levels/0: expected a relative file path"), std::string::npos) << error;

    json level = ValidLevel();
    // The level is first in its scene, so its number has to be 0. Left at 4 it would be a second
    // fault, and the error might name that instead of the parent.
    level["level"] = 0;
    level["start"]["parent"] = "Group";
    game_test::WriteText(dir / "l0.json", level.dump());
    game_test::WriteText(
        dir / "Bad.json",
        R"({"format": "stuntdrive.scene", "version": 1, "scene": "Bad", "levels": ["l0.json"]})");
    EXPECT_FALSE(game::LoadSceneLevels(dir.path(), "Bad", error));
    // The message names the level file and not the scene file that lists it.
    EXPECT_NE(error.find("l0.json: /start/parent"), std::string::npos) << error;

    // The string still holds the previous message, so finding the new file name also shows that it
    // was replaced.
    EXPECT_FALSE(game::LoadSceneLevels(dir.path(), "Missing", error));
    EXPECT_NE(error.find("Missing.json"), std::string::npos) << error;
}

} // namespace
