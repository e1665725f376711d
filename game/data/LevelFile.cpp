// LevelFile: the level file reader; the rules are those of docs/data-formats.md.
#include "game/data/LevelFile.h"

#include "host/platform/AuthoredFile.h"
#include "game/data/SurfaceKinds.h"
#include "host/core/text/JsonReader.h"

#include "host/core/math/Quaternion.h"

#include <cmath>
#include <limits>

namespace game
{

namespace
{
using host::Json;
using host::JsonReader;

// Turns the JSON text of a level into a LevelDefinition, or into one error string. A single
// JsonReader passes through all the Read helpers and remembers failures, so most helpers return
// nothing and reading goes on past a bad field; ParseLevelFile asks Ok() at the end and drops the
// half-filled level if anything failed. The start and the mission must be read before the path,
// because ReadPath measures the path against the start position and the finish box. LoadLevelFile
// only adds the disk read in front.
constexpr float kPositive = std::numeric_limits<float>::min();
constexpr float kWorldLimit = 5000.0f; // metres from the origin; physics stays accurate well inside it
constexpr float kAnyFinite = std::numeric_limits<float>::max(); // positions: InsideWorld says more
constexpr std::size_t kMaxItems = 512; // of each kind of mission content
constexpr std::size_t kMaxPathPoints = 4096;
constexpr float kPathStartTolerance = 5.0f; // (m) the path must begin at the start marker

// The limit holds for each axis on its own, so the permitted space is a cube: (5000, 5000, 0)
// passes and (5001, 0, 0) fails. Callers may ignore the result, since the failure is already
// recorded in r.
bool InsideWorld(JsonReader& r, const std::string& path, host::Vector3 p)
{
    if (std::fabs(p.x) > kWorldLimit || std::fabs(p.y) > kWorldLimit || std::fabs(p.z) > kWorldLimit)
        return r.Fail(path, "further than 5000 m from the origin");
    return true;
}

// Shared by every box-shaped item; keys differs because each kind permits different fields. Pass
// named as false when the name does not come from a "name" key: surfaces take theirs from
// "surface" and the finish has a fixed one.
void ReadBox(JsonReader& r, const Json& item, const std::string& path, LevelBox& box,
             std::initializer_list<std::string_view> keys, bool named)
{
    r.OnlyKeys(item, path, keys);
    if (named)
        r.Name(item, path, "name", box.name);
    if (r.Vec3(item, path, "position", box.position, kAnyFinite))
        InsideWorld(r, path + "/position", box.position);
    r.OptionalVec3(item, path, "rotation", box.rotation);
    r.Size3(item, path, "size", box.size);
}

// Returns nullptr both for an absent list, which is allowed, and for one of the wrong type or
// length, which is an error. Callers skip the list either way; only the state of r tells the two
// cases apart. An empty array is accepted.
const Json* List(JsonReader& r, const Json& mission, std::string_view key)
{
    const Json* list = r.Member(mission, "/mission", key, false);
    if (list != nullptr && !r.ExpectArray(*list, JsonReader::Join("/mission", key), 0, kMaxItems))
        return nullptr;
    return list;
}

// With required false, a missing key leaves out untouched, so a prop keeps the empty name that
// stands for the scene's ground surface. A name that is present must be in the surface table in
// both modes.
void ReadSurfaceName(JsonReader& r, const Json& item, const std::string& path, std::string& out,
                     bool required)
{
    if (!required && r.Member(item, path, "surface", false) == nullptr)
        return;
    if (r.String(item, path, "surface", out) && !FindSurfaceKind(out))
        r.Fail(path + "/surface", "unknown surface; expected one of " + std::string(SurfaceKindList()));
}

// Block doubles as the fallback after an error, so that the caller can go on checking the other
// fields. The failure held in r keeps such a made-up block from reaching a finished level.
PropKind ReadPropKind(JsonReader& r, const Json& item, const std::string& path)
{
    std::string kind;
    if (!r.String(item, path, "kind", kind))
        return PropKind::Block;
    if (kind == "block")
        return PropKind::Block;
    if (kind == "ramp")
        return PropKind::Ramp;
    if (kind == "loop")
        return PropKind::Loop;
    if (kind == "bridge")
        return PropKind::Bridge;
    if (kind == "platform")
        return PropKind::Platform;
    r.Fail(path + "/kind", "expected \"block\", \"ramp\", \"loop\", \"bridge\" or \"platform\"");
    return PropKind::Block;
}

void ReadProps(JsonReader& r, const Json& mission, LevelDefinition& level)
{
    const Json* list = List(r, mission, "props");
    if (list == nullptr)
        return;
    for (std::size_t i = 0; i < list->size(); ++i)
    {
        const std::string path = JsonReader::Join("/mission/props", i);
        const Json& item = (*list)[i];
        LevelProp prop;
        prop.kind = ReadPropKind(r, item, path);
        // The kind has to be known before the keys are checked, because it decides which ones are
        // allowed: "segments" belongs to a loop alone, "travel" and "period" to a platform alone.
        switch (prop.kind)
        {
        case PropKind::Loop:
            r.OnlyKeys(item, path, {"name", "kind", "position", "rotation", "size", "surface", "segments"});
            // A loop without "segments" keeps the default of 24 from LevelProp.
            r.OptionalInt(item, path, "segments", prop.segments, 6, 128);
            break;
        case PropKind::Platform:
            r.OnlyKeys(item, path,
                       {"name", "kind", "position", "rotation", "size", "surface", "travel", "period"});
            r.Vec3(item, path, "travel", prop.travel);
            // The lower bound keeps the period above zero, so a platform always has a real time
            // for its there-and-back motion.
            r.Float(item, path, "period", prop.period, 0.1f, 3600.0f);
            break;
        default:
            r.OnlyKeys(item, path, {"name", "kind", "position", "rotation", "size", "surface"});
            break;
        }
        r.Name(item, path, "name", prop.name);
        if (r.Vec3(item, path, "position", prop.position, kAnyFinite))
            InsideWorld(r, path + "/position", prop.position);
        r.OptionalVec3(item, path, "rotation", prop.rotation);
        r.Size3(item, path, "size", prop.size);
        ReadSurfaceName(r, item, path, prop.surface, false);
        // Added even when one of its fields failed; ParseLevelFile then discards the whole level.
        level.props.push_back(prop);
    }
}

void ReadBoxes(JsonReader& r, const Json& mission, std::string_view key, std::vector<LevelBox>& out,
               bool withSurface)
{
    const Json* list = List(r, mission, key);
    if (list == nullptr)
        return;
    for (std::size_t i = 0; i < list->size(); ++i)
    {
        // Gives the place used in error texts, such as "/mission/failZones/2" for the third fail
        // zone.
        const std::string path = JsonReader::Join(JsonReader::Join("/mission", key), i);
        LevelBox box;
        if (withSurface)
        {
            // A surface's name is its material: the object is named after it.
            ReadBox(r, (*list)[i], path, box, {"surface", "position", "rotation", "size"}, false);
            ReadSurfaceName(r, (*list)[i], path, box.name, true);
        }
        else
        {
            ReadBox(r, (*list)[i], path, box, {"name", "position", "rotation", "size"}, true);
        }
        out.push_back(box);
    }
}

void ReadCheckpoints(JsonReader& r, const Json& mission, LevelDefinition& level)
{
    const Json* list = List(r, mission, "checkpoints");
    if (list == nullptr)
        return;
    for (std::size_t i = 0; i < list->size(); ++i)
    {
        const std::string path = JsonReader::Join("/mission/checkpoints", i);
        LevelCheckpoint cp;
        ReadBox(r, (*list)[i], path, cp.volume, {"name", "position", "rotation", "size", "resetPoint"}, true);
        // This is an offset from the checkpoint and not a place in the world, so it does not go
        // through InsideWorld.
        r.Vec3((*list)[i], path, "resetPoint", cp.resetPoint);
        level.checkpoints.push_back(cp);
    }
}

// Each coin is an object whose one permitted key is "position", not a bare vector.
void ReadCoins(JsonReader& r, const Json& mission, LevelDefinition& level)
{
    const Json* list = List(r, mission, "coins");
    if (list == nullptr)
        return;
    for (std::size_t i = 0; i < list->size(); ++i)
    {
        const std::string path = JsonReader::Join("/mission/coins", i);
        host::Vector3 p;
        r.OnlyKeys((*list)[i], path, {"position"});
        if (r.Vec3((*list)[i], path, "position", p, kAnyFinite))
            InsideWorld(r, path + "/position", p);
        level.coins.push_back(p);
    }
}

void ReadMission(JsonReader& r, const Json& root, LevelDefinition& level)
{
    const Json* mission = r.Member(root, "/", "mission", true);
    // An unknown key here ends the mission at once, whereas the item readers carry on after one.
    // Without a mission the finish stays at its defaults, which is one reason ReadPath checks Ok()
    // before using it.
    if (mission == nullptr ||
        !r.OnlyKeys(*mission, "/mission",
                    {"props", "surfaces", "checkpoints", "coins", "failZones", "finish", "cameraZones"}))
        return;
    ReadProps(r, *mission, level);
    ReadBoxes(r, *mission, "surfaces", level.surfaces, true);
    ReadCheckpoints(r, *mission, level);
    ReadCoins(r, *mission, level);
    ReadBoxes(r, *mission, "failZones", level.failZones, false);
    ReadBoxes(r, *mission, "cameraZones", level.cameraZones, false);
    // The finish is the one required part of a mission; the lists may all be left out.
    if (const Json* finish = r.Member(*mission, "/mission", "finish", true))
        ReadBox(r, *finish, "/mission/finish", level.finish, {"position", "rotation", "size"}, false);
    // The finish does not accept a "name" key, so its name is set here.
    level.finish.name = "Finish";
}

void ReadStart(JsonReader& r, const Json& root, LevelDefinition& level)
{
    const Json* start = r.Member(root, "/", "start", true);
    if (start == nullptr || !r.ExpectObject(*start, "/start"))
        return;
    // Tested before OnlyKeys so that a "parent" gets this explanation and not the general
    // complaint about an unknown key.
    if (start->contains("parent"))
    {
        r.Fail("/start/parent", "the start marker must sit at the scene root, where its local rotation (the "
                                "spawn orientation) and its world rotation (the first reset pose) agree");
        return;
    }
    r.OnlyKeys(*start, "/start", {"position", "rotation"});
    if (r.Vec3(*start, "/start", "position", level.startPosition, kAnyFinite))
        InsideWorld(r, "/start/position", level.startPosition);
    r.OptionalVec3(*start, "/start", "rotation", level.startRotation);
}

void ReadPath(JsonReader& r, const Json& root, LevelDefinition& level)
{
    const Json* path = r.Member(root, "/", "path", true);
    // Two points are the least that can give both a beginning and an end to check.
    if (path == nullptr || !r.ExpectArray(*path, "/path", 2, kMaxPathPoints))
        return;
    for (std::size_t i = 0; i < path->size(); ++i)
    {
        host::Vector3 p;
        if (!r.Vec3Value((*path)[i], JsonReader::Join("/path", i), p))
            return;
        level.path.push_back(p);
    }
    // Ok() also covers failures from the earlier readers. With a bad start or finish the tests
    // below would compare against default values and blame the path for it.
    if (!r.Ok())
        return;
    // The distance is a straight line in 3D and the limit itself is allowed: with the start at the
    // origin, a first point of (3, 0, 4) is exactly 5 m away and passes, while (4, 0, 4) at about
    // 5.66 m is refused.
    if ((level.path.front() - level.startPosition).Magnitude() > kPathStartTolerance)
        r.Fail("/path/0", "the path must begin within 5 m of the start marker");
    else if (!BoxContains(level.finish, level.path.back()))
        r.Fail(JsonReader::Join("/path", level.path.size() - 1), "the path must end inside the finish");
}
} // namespace

// Takes the point into the box's own frame by subtracting the centre and undoing the rotation,
// then compares each axis with half the size. For a box at the origin of size (4, 2, 6) turned 90
// degrees about y, the point (2.5, 0, 0) lands 2.5 m along local z, within the half extent of 3,
// so it is inside; unturned, it would exceed the 2 m half extent in x.
bool BoxContains(const LevelBox& box, host::Vector3 point)
{
    const host::Quaternion inverse = host::Quaternion::Inverse(host::Quaternion::Euler(box.rotation));
    const host::Vector3 local = inverse * (point - box.position);
    const host::Vector3 half = box.size * 0.5f;
    // A tenth of a millimetre of tolerance, so that rounding in the rotation does not push a point
    // on a face outside.
    const float slack = 1e-4f;
    return std::fabs(local.x) <= half.x + slack && std::fabs(local.y) <= half.y + slack &&
           std::fabs(local.z) <= half.z + slack;
}

std::optional<LevelDefinition> ParseLevelFile(std::string_view text, std::string_view file, int expectedLevel,
                                              std::string& error)
{
    JsonReader r{std::string(file)};
    Json root;
    LevelDefinition level;
    // Bad JSON or a wrong header skips all field checks, as their errors would mean little in a
    // file of another format or version.
    if (r.Parse(text, root) && r.Header(root, "stuntdrive.level", 1))
    {
        r.OnlyKeys(root, "/", {"format", "version", "level", "name", "parTime", "start", "mission", "path"});
        // The comparison runs only if the number itself was read, so a malformed level number is
        // not reported as a wrong place too.
        if (r.Int(root, "/", "level", level.level, 0, std::numeric_limits<int>::max()) &&
            level.level != expectedLevel)
            r.Fail("/level",
                   "expected " + std::to_string(expectedLevel) + " (its place in the scene's level list)");
        r.String(root, "/", "name", level.name);
        // kPositive is the smallest normal float, so a par time of zero or below falls outside the
        // range.
        r.Float(root, "/", "parTime", level.parTime, kPositive, 3600.0f);
        ReadStart(r, root, level);
        ReadMission(r, root, level);
        ReadPath(r, root, level);
    }
    if (!r.Ok())
    {
        error = r.Error();
        return std::nullopt;
    }
    level.sourceFile = std::string(file);
    return level;
}

// The error text comes from whichever step failed, the read or the parse. The path given here also
// ends up in the level's sourceFile.
std::optional<LevelDefinition> LoadLevelFile(const std::filesystem::path& file, int expectedLevel,
                                             std::string& error)
{
    std::optional<std::string> text = host::ReadAuthoredFile(file, error);
    if (!text)
        return std::nullopt;
    return ParseLevelFile(*text, file.string(), expectedLevel, error);
}

} // namespace game
