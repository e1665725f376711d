// JsonReader: checked reads with JSON paths for authored data files (cars, levels, scene lists, vehicles).
#include "host/core/text/JsonReader.h"

#include "host/core/text/JsonDepth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace host
{

namespace
{
// A limit as an author writes it: 5000, 0.1, 1e+06.
std::string LimitText(double limit)
{
    // %g keeps six significant digits, so this text is for messages only: 1234567 shows as
    // 1.23457e+06.
    char text[32];
    std::snprintf(text, sizeof text, "%g", limit);
    return text;
}

// The message in Name spells out 64, so the two must change together.
constexpr std::size_t kMaxNameLength = 64;

// Numbers only: JSON booleans must not pass as 0 and 1.
bool IsNumber(const Json& node)
{
    return node.is_number();
}

// value is written for any number, even one that then fails the finite test, so callers pass a
// local.
bool Finite(const Json& node, double& value)
{
    if (!IsNumber(node))
        return false;
    value = node.get<double>();
    return std::isfinite(value);
}
} // namespace

// The root path "/" must not add a second slash: "/" and "wheels" give "/wheels", while "/wheels"
// and "radius" give "/wheels/radius".
std::string JsonReader::Join(std::string_view path, std::string_view key)
{
    std::string joined(path == "/" ? "" : path);
    joined += '/';
    joined += key;
    return joined;
}

std::string JsonReader::Join(std::string_view path, std::size_t index)
{
    return Join(path, std::to_string(index));
}

// Returning false lets a check end with return Fail(...). Ok() tests only whether m_error is
// empty, so a refusal that did not pass through here would go unnoticed by the loader.
bool JsonReader::Fail(std::string_view path, std::string_view reason)
{
    if (m_error.empty())
    {
        m_error = m_file;
        m_error += ": ";
        m_error += path.empty() ? std::string_view("/") : path;
        m_error += ": ";
        m_error += reason;
    }
    return false;
}

bool JsonReader::Parse(std::string_view text, Json& out)
{
    // Deep nesting is refused before anything walks it: printing or freeing it recurses.
    if (host::JsonNestingDepth(text, kMaxNesting) > kMaxNesting)
        return Fail("/", "nested deeper than " + std::to_string(kMaxNesting) + " levels");
    // Parse without exceptions: a discarded value means a syntax error.
    out = Json::parse(text.begin(), text.end(), nullptr, false);
    if (out.is_discarded())
    {
        // Replaces the discarded value with a null one, so that later reads on it fail the object
        // check in Member.
        out = Json();
        return Fail("/", "not valid JSON");
    }
    return true;
}

bool JsonReader::ExpectObject(const Json& node, std::string_view path)
{
    return node.is_object() ? true : Fail(path, "expected an object");
}

// Both bounds are inclusive, so an equal minSize and maxSize ask for an exact length.
bool JsonReader::ExpectArray(const Json& node, std::string_view path, std::size_t minSize,
                             std::size_t maxSize)
{
    if (!node.is_array())
        return Fail(path, "expected an array");
    if (node.size() < minSize || node.size() > maxSize)
        return Fail(path, "expected " + std::to_string(minSize) + " to " + std::to_string(maxSize) +
                              " entries, found " + std::to_string(node.size()));
    return true;
}

bool JsonReader::OnlyKeys(const Json& object, std::string_view path,
                          std::initializer_list<std::string_view> allowed)
{
    // ExpectObject is certain to fail here; calling it keeps the wording of the message in one
    // place.
    if (!object.is_object())
        return ExpectObject(object, path);
    // The default nlohmann object is sorted by key, so of several unknown keys the first in that
    // order is reported, not the first in the text.
    for (const auto& item : object.items())
        if (std::find(allowed.begin(), allowed.end(), item.key()) == allowed.end())
            return Fail(Join(path, item.key()), "unknown key");
    return true;
}

// Returns a pointer into object, not a copy, so it is valid only while object lives and stays
// unchanged. Null has two meanings: the member is absent, or object is not an object at all, which
// is recorded as a failure even for an optional member.
const Json* JsonReader::Member(const Json& object, std::string_view path, std::string_view key, bool required)
{
    if (!object.is_object())
    {
        ExpectObject(object, path);
        return nullptr;
    }
    auto it = object.find(key);
    if (it == object.end())
    {
        if (required)
            Fail(Join(path, key), "missing");
        return nullptr;
    }
    return &*it;
}

// Member has already recorded the failure when it returns null, so the typed readers just return
// false. They assign out last, after every check, so a caller's default survives a refused value.
bool JsonReader::Float(const Json& object, std::string_view path, std::string_view key, float& out, float min,
                       float max)
{
    const Json* node = Member(object, path, key, true);
    if (node == nullptr)
        return false;
    double value = 0.0;
    // Must come before the range test: both comparisons there are false for NaN, which would let
    // it through.
    if (!Finite(*node, value))
        return Fail(Join(path, key), "expected a finite number");
    if (value < min || value > max)
        return Fail(Join(path, key), "out of range: must lie within " + LimitText(min) + " and " + LimitText(max));
    out = static_cast<float>(value);
    return true;
}

bool JsonReader::Int(const Json& object, std::string_view path, std::string_view key, int& out, int min,
                     int max)
{
    const Json* node = Member(object, path, key, true);
    if (node == nullptr)
        return false;
    // A number written as 3.0 is stored as floating point and is refused, even though its value is
    // whole.
    if (!node->is_number_integer())
        return Fail(Join(path, key), "expected an integer");
    // Read wide and checked before the cast to int: 5000000000 fits a long long and is refused,
    // where a direct read as int would silently change it.
    const auto value = node->get<long long>();
    if (value < min || value > max)
        return Fail(Join(path, key), "out of range");
    out = static_cast<int>(value);
    return true;
}

bool JsonReader::String(const Json& object, std::string_view path, std::string_view key, std::string& out)
{
    const Json* node = Member(object, path, key, true);
    if (node == nullptr)
        return false;
    if (!node->is_string())
        return Fail(Join(path, key), "expected a string");
    out = node->get<std::string>();
    return true;
}

// Checks a local string first, so out keeps its old value when the member is a string but not an
// acceptable name.
bool JsonReader::Name(const Json& object, std::string_view path, std::string_view key, std::string& out)
{
    std::string value;
    if (!String(object, path, key, value))
        return false;
    if (value.empty() || value.size() > kMaxNameLength)
        return Fail(Join(path, key), "a name must have 1 to 64 characters");
    if (value.find('/') != std::string::npos)
        return Fail(Join(path, key), "a name must not contain '/'");
    out = std::move(value);
    return true;
}

// values must have room for count floats. Entries are written as they are checked, so after a
// failure the array may be partly filled; callers therefore hand in a local array and copy it out
// on success. A bad entry is reported at the path of the whole vector, without its index.
bool JsonReader::ReadVector(const Json& node, std::string_view path, float* values, int count)
{
    const std::string expected = "expected an array of " + std::to_string(count) + " numbers";
    if (!node.is_array() || node.size() != static_cast<std::size_t>(count))
        return Fail(path, expected);
    for (int i = 0; i < count; ++i)
    {
        double value = 0.0;
        if (!Finite(node[static_cast<std::size_t>(i)], value))
            return Fail(path, expected);
        values[i] = static_cast<float>(value);
    }
    return true;
}

bool JsonReader::Vec3(const Json& object, std::string_view path, std::string_view key, host::Vector3& out,
                      float limit)
{
    const Json* node = Member(object, path, key, true);
    if (node == nullptr)
        return false;
    return Vec3Value(*node, Join(path, key), out, limit);
}

bool JsonReader::Vec3Value(const Json& node, std::string_view path, host::Vector3& out, float limit)
{
    float v[3] = {};
    if (!ReadVector(node, path, v, 3))
        return false;
    // fabs covers both ends of the range, and a value equal to limit passes.
    for (const float value : v)
        if (std::fabs(value) > limit)
            return Fail(path, "every value must lie within -" + LimitText(limit) + " and " + LimitText(limit));
    out = {v[0], v[1], v[2]};
    return true;
}

bool JsonReader::Size3(const Json& object, std::string_view path, std::string_view key, host::Vector3& out,
                       float limit)
{
    host::Vector3 size;
    // The largest float as limit leaves the upper bound to the test below, which words it for
    // sizes: 20000 against a limit of 10000 is told "at most 10000", not a range that reaches down
    // to -10000.
    if (!Vec3(object, path, key, size, std::numeric_limits<float>::max()))
        return false;
    if (size.x <= 0.0f || size.y <= 0.0f || size.z <= 0.0f)
        return Fail(Join(path, key), "every size must be greater than 0");
    if (size.x > limit || size.y > limit || size.z > limit)
        return Fail(Join(path, key), "every size must be at most " + LimitText(limit));
    out = size;
    return true;
}

bool JsonReader::Colour(const Json& object, std::string_view path, std::string_view key, host::Color& out)
{
    const Json* node = Member(object, path, key, true);
    float v[4] = {};
    // The null test has to stand first, because *node is evaluated only when it is false. Four
    // entries are required, so a colour without alpha is refused.
    if (node == nullptr || !ReadVector(*node, Join(path, key), v, 4))
        return false;
    for (float channel : v)
        if (channel < 0.0f || channel > 1.0f)
            return Fail(Join(path, key), "colour channels must lie in [0, 1]");
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

bool JsonReader::Bool(const Json& object, std::string_view path, std::string_view key, bool& out)
{
    const Json* node = Member(object, path, key, true);
    if (node == nullptr)
        return false;
    if (!node->is_boolean())
        return Fail(Join(path, key), "expected true or false");
    out = node->get<bool>();
    return true;
}

bool JsonReader::OptionalFloat(const Json& object, std::string_view path, std::string_view key, float& out,
                               float min, float max)
{
    // Returns Ok() rather than true because null can also mean that object is not an object, which
    // Member has just recorded; any earlier failure makes it false as well. When the member is
    // present, Float looks it up again and applies its full checks, so a JSON null is refused
    // rather than treated as absent.
    return Member(object, path, key, false) == nullptr ? Ok() : Float(object, path, key, out, min, max);
}

bool JsonReader::OptionalInt(const Json& object, std::string_view path, std::string_view key, int& out,
                             int min, int max)
{
    return Member(object, path, key, false) == nullptr ? Ok() : Int(object, path, key, out, min, max);
}

bool JsonReader::OptionalVec3(const Json& object, std::string_view path, std::string_view key,
                              host::Vector3& out)
{
    // Passes no limit, so the default kMaxMagnitude applies.
    return Member(object, path, key, false) == nullptr ? Ok() : Vec3(object, path, key, out);
}

bool JsonReader::OptionalBool(const Json& object, std::string_view path, std::string_view key, bool& out)
{
    return Member(object, path, key, false) == nullptr ? Ok() : Bool(object, path, key, out);
}

bool JsonReader::Header(const Json& root, std::string_view format, int version)
{
    if (!ExpectObject(root, "/"))
        return false;
    std::string found;
    if (!String(root, "/", "format", found))
        return false;
    // Checked before the version, so a file of another kind is reported as such and not as a wrong
    // version.
    if (found != format)
        return Fail("/format", "expected \"" + std::string(format) + "\"");
    int foundVersion = 0;
    // 1 << 20 is 1048576. A number outside 0 to that bound is reported as out of range; one inside
    // it that differs from version gets the message below.
    if (!Int(root, "/", "version", foundVersion, 0, 1 << 20))
        return false;
    if (foundVersion != version)
        return Fail("/version", "unsupported version " + std::to_string(foundVersion));
    return true;
}

} // namespace host
