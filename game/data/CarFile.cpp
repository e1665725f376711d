// CarFile: the car file reader; the rules are those of docs/data-formats.md.
#include "game/data/CarFile.h"

#include "host/platform/AuthoredFile.h"
#include "host/core/text/JsonReader.h"

#include <limits>
#include <set>

namespace game
{

namespace
{
using host::Json;
using host::JsonReader;

// Turns a car file's text into a checked CarDefinition, or into an error message. LoadCarFile
// fetches the text and ParseCarFile passes one JsonReader through a reader function per section.
// That reader carries the failure state, so the section functions return nothing and may leave a
// half-filled car behind; ParseCarFile looks at the state once at the end and hands out a car only
// if no step failed.
constexpr float kBig = 1.0e6f;      // no authored mass or drag comes near this
constexpr float kCarExtent = 50.0f; // (m) no part, collider or wheel of a car lies or reaches further
constexpr std::size_t kMaxWheels = 8;
constexpr std::size_t kMaxListed = 64;

void ReadParts(JsonReader& r, const Json& body, CarDefinition& car)
{
    const Json* parts = r.Member(body, "/body", "parts", true);
    if (parts == nullptr || !r.ExpectArray(*parts, "/body/parts", 1, kMaxListed))
        return;
    for (std::size_t i = 0; i < parts->size(); ++i)
    {
        const std::string path = JsonReader::Join("/body/parts", i);
        const Json& item = (*parts)[i];
        CarBodyPart part;
        // The result is ignored on purpose of the flow: a failure stays in the reader, and the
        // part appended below is discarded with the whole car.
        r.OnlyKeys(item, path, {"name", "center", "size"});
        r.Name(item, path, "name", part.name);
        r.Vec3(item, path, "center", part.center, kCarExtent);
        r.Size3(item, path, "size", part.size, kCarExtent);
        car.parts.push_back(part);
    }
}

void ReadBody(JsonReader& r, const Json& root, CarDefinition& car)
{
    const Json* body = r.Member(root, "/", "body", true);
    if (body == nullptr || !r.OnlyKeys(*body, "/body", {"mass", "drag", "angularDrag", "parts"}))
        return;
    // numeric_limits<float>::min() is the smallest positive normal float, not a negative number,
    // so this bound refuses a mass of 0. Drag below may be 0.
    r.Float(*body, "/body", "mass", car.mass, std::numeric_limits<float>::min(), kBig);
    r.OptionalFloat(*body, "/body", "drag", car.drag, 0.0f, kBig);
    r.OptionalFloat(*body, "/body", "angularDrag", car.angularDrag, 0.0f, kBig);
    ReadParts(r, *body, car);
}

void ReadCollider(JsonReader& r, const Json& item, const std::string& path, CarColliderDef& c)
{
    std::string shape;
    // The shape is read first because it decides which other keys are allowed: a box that carries
    // a radius is refused, as is a sphere with a size.
    if (!r.String(item, path, "shape", shape))
        return;
    r.Name(item, path, "name", c.name);
    r.Vec3(item, path, "center", c.center, kCarExtent);
    if (shape == "box")
    {
        c.shape = CarColliderShape::Box;
        r.OnlyKeys(item, path, {"name", "shape", "center", "size"});
        r.Size3(item, path, "size", c.size, kCarExtent);
    }
    else if (shape == "sphere")
    {
        c.shape = CarColliderShape::Sphere;
        r.OnlyKeys(item, path, {"name", "shape", "center", "radius"});
        r.Float(item, path, "radius", c.radius, std::numeric_limits<float>::min(), kCarExtent);
    }
    else if (shape == "capsule")
    {
        c.shape = CarColliderShape::Capsule;
        r.OnlyKeys(item, path, {"name", "shape", "center", "radius", "height", "direction"});
        r.Float(item, path, "radius", c.radius, std::numeric_limits<float>::min(), kCarExtent);
        // The lower bound is only 0 here because the real minimum depends on the radius and is
        // checked once both values are read.
        r.Float(item, path, "height", c.height, 0.0f, kCarExtent);
        r.Int(item, path, "direction", c.direction, 0, 2);
        // Radius 0.5 with height 0.9 fails against 1.0, while height 1.0 passes. The comparison is
        // skipped after an earlier failure, when either number may not have been read.
        if (r.Ok() && c.height < 2.0f * c.radius)
            r.Fail(path + "/height", "a capsule must be at least as tall as its diameter");
    }
    else
    {
        r.Fail(path + "/shape", "expected \"box\", \"sphere\" or \"capsule\"");
    }
}

void ReadColliders(JsonReader& r, const Json& root, CarDefinition& car)
{
    const Json* list = r.Member(root, "/", "colliders", true);
    if (list == nullptr || !r.ExpectArray(*list, "/colliders", 1, kMaxListed))
        return;
    for (std::size_t i = 0; i < list->size(); ++i)
    {
        CarColliderDef collider;
        ReadCollider(r, (*list)[i], JsonReader::Join("/colliders", i), collider);
        car.colliders.push_back(collider);
    }
}

void ReadWheels(JsonReader& r, const Json& root, CarDefinition& car)
{
    const Json* list = r.Member(root, "/", "wheels", true);
    // A car needs at least two wheels and may have up to kMaxWheels, both ends included.
    if (list == nullptr || !r.ExpectArray(*list, "/wheels", 2, kMaxWheels))
        return;
    std::set<std::string> names;
    for (std::size_t i = 0; i < list->size(); ++i)
    {
        const std::string path = JsonReader::Join("/wheels", i);
        const Json& item = (*list)[i];
        CarWheelDef w;
        r.OnlyKeys(item, path,
                   {"name", "position", "radius", "width", "mass", "suspensionDistance", "spring", "damper",
                    "targetPosition"});
        constexpr float kPositive = std::numeric_limits<float>::min();
        r.Name(item, path, "name", w.name);
        r.Vec3(item, path, "position", w.position, kCarExtent);
        r.Float(item, path, "radius", w.radius, kPositive, kCarExtent);
        r.Float(item, path, "width", w.width, kPositive, kCarExtent);
        r.Float(item, path, "mass", w.mass, kPositive, kBig);
        r.Float(item, path, "suspensionDistance", w.suspensionDistance, kPositive, kCarExtent);
        // Spring and damper may be 0, unlike the sizes and mass above, and have their own ceiling,
        // a thousand times kBig.
        r.Float(item, path, "spring", w.spring, 0.0f, 1.0e9f);
        r.Float(item, path, "damper", w.damper, 0.0f, 1.0e9f);
        r.Float(item, path, "targetPosition", w.targetPosition, 0.0f, 1.0f);
        // insert reports false in second when the name is already in the set, so the later of two
        // equal names is the one refused. Testing Ok first keeps names that were not read out of
        // the set.
        if (r.Ok() && !names.insert(w.name).second)
            r.Fail(path + "/name", "another wheel already has this name");
        car.wheels.push_back(w);
    }
}

void ReadPaints(JsonReader& r, const Json& root, CarDefinition& car)
{
    const Json* list = r.Member(root, "/", "paints", true);
    if (list == nullptr || !r.ExpectArray(*list, "/paints", 1, kMaxListed))
        return;
    for (std::size_t i = 0; i < list->size(); ++i)
    {
        const std::string path = JsonReader::Join("/paints", i);
        CarPaint paint;
        r.OnlyKeys((*list)[i], path, {"name", "color"});
        r.Name((*list)[i], path, "name", paint.name);
        r.Colour((*list)[i], path, "color", paint.color);
        car.paints.push_back(paint);
    }
}

void ReadChaseTarget(JsonReader& r, const Json& root, CarDefinition& car)
{
    // The one section that may be absent: chaseSpeed and chaseDirection then keep their initial 0.
    const Json* chase = r.Member(root, "/", "chaseTarget", false);
    if (chase == nullptr || !r.OnlyKeys(*chase, "/chaseTarget", {"speed", "direction"}))
        return;
    r.OptionalFloat(*chase, "/chaseTarget", "speed", car.chaseSpeed, -kBig, kBig);
    // The bounds span the whole int range, so no direction value is refused for its size.
    r.OptionalInt(*chase, "/chaseTarget", "direction", car.chaseDirection, std::numeric_limits<int>::min(),
                  std::numeric_limits<int>::max());
}
} // namespace

std::optional<CarDefinition> ParseCarFile(std::string_view text, std::string_view file, int expectedIndex,
                                          std::string& error)
{
    JsonReader r{std::string(file)};
    Json root;
    CarDefinition car;
    // Nothing else is read unless the text parses and the header matches, since the checks below
    // assume this format and version.
    if (r.Parse(text, root) && r.Header(root, "stuntdrive.car", 1))
    {
        r.OnlyKeys(root, "/",
                   {"format", "version", "index", "name", "price", "body", "colliders", "wheels", "paints",
                    "chaseTarget", "controller"});
        // The comparison runs only once the index has been read. A file loaded as car 3 that says
        // index 2 fails with "expected 3".
        if (r.Int(root, "/", "index", car.index, 0, std::numeric_limits<int>::max()) &&
            car.index != expectedIndex)
            r.Fail("/index", "expected " + std::to_string(expectedIndex) + " (the car's file name)");
        r.Name(root, "/", "name", car.name);
        // The index must be read before the price, because the rule for car 0 depends on it.
        if (r.Int(root, "/", "price", car.price, 0, std::numeric_limits<int>::max()) && car.index == 0 &&
            car.price != 0)
            r.Fail("/price", "car 0 counts as owned from the first start and must cost 0");
        ReadBody(r, root, car);
        ReadColliders(r, root, car);
        ReadWheels(r, root, car);
        ReadPaints(r, root, car);
        ReadChaseTarget(r, root, car);
        // The section must be present and be an object, but its contents are not checked here; it
        // is written back to text for its own parser.
        if (const Json* controller = r.Member(root, "/", "controller", true))
            if (r.ExpectObject(*controller, "/controller"))
                car.controllerJson = controller->dump();
    }
    // Failures from every step above meet here. The error string is written only in this branch,
    // so callers should go by the empty result and not by the string.
    if (!r.Ok())
    {
        error = r.Error();
        return std::nullopt;
    }
    car.sourceFile = std::string(file);
    return car;
}

std::optional<CarDefinition> LoadCarFile(const std::filesystem::path& file, int expectedIndex,
                                         std::string& error)
{
    // On a read failure error is passed on as the file reader left it, with nothing added.
    std::optional<std::string> text = host::ReadAuthoredFile(file, error);
    if (!text)
        return std::nullopt;
    return ParseCarFile(*text, file.string(), expectedIndex, error);
}

} // namespace game
