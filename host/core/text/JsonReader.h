#pragma once
// JsonReader: checked reading of one authored JSON document, remembering the first problem found.
//
// Every read names the JSON path of the value ("/wheels/2/radius") so a refusal can say exactly what
// is wrong where. The first failure wins: later reads still run (they simply fail too) and the loader
// checks Ok() once at the end, which keeps the loaders free of early-return ladders. Include this only
// from .cpp files: it pulls in nlohmann json. Main thread only (no shared state).

#include "host/core/math/Color.h"
#include "host/core/math/Vector3.h"

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <string>
#include <string_view>

namespace host
{

using Json = nlohmann::json;

// Arrays and objects nested deeper than this are refused before parsing: no authored file needs more.
inline constexpr std::size_t kMaxNesting = 32;
// (m, or degrees for rotations) The largest value a vector or size may hold unless a reader asks for
// less: far past any authored place, and small enough for the physics to stay accurate.
inline constexpr float kMaxMagnitude = 10000.0f;

class JsonReader
{
public:
    explicit JsonReader(std::string file) : m_file(std::move(file)) {}

    bool Ok() const { return m_error.empty(); }
    // "<file>: <path>: <reason>" for the first failure; empty while Ok().
    const std::string& Error() const { return m_error; }
    const std::string& File() const { return m_file; }

    // Records a failure (only the first one is kept) and returns false.
    bool Fail(std::string_view path, std::string_view reason);

    // Parses text; a syntax error is reported at path "/" with the parser's byte offset.
    bool Parse(std::string_view text, Json& out);

    bool ExpectObject(const Json& node, std::string_view path);
    bool ExpectArray(const Json& node, std::string_view path, std::size_t minSize, std::size_t maxSize);
    // Refuses keys outside allowed: a misspelt key would otherwise be silently ignored.
    bool OnlyKeys(const Json& object, std::string_view path, std::initializer_list<std::string_view> allowed);

    // The member, or nullptr (and a failure when required) when absent.
    const Json* Member(const Json& object, std::string_view path, std::string_view key, bool required);

    // Required members. Ranges are inclusive; the value is left unchanged on failure.
    bool Float(const Json& object, std::string_view path, std::string_view key, float& out, float min,
               float max);
    bool Int(const Json& object, std::string_view path, std::string_view key, int& out, int min, int max);
    bool String(const Json& object, std::string_view path, std::string_view key, std::string& out);
    // A name: not empty, at most 64 characters, no '/' (names become object names and paths).
    bool Name(const Json& object, std::string_view path, std::string_view key, std::string& out);
    bool Vec3(const Json& object, std::string_view path, std::string_view key, host::Vector3& out,
              float limit = kMaxMagnitude);
    // Vectors hold finite values within -limit and limit.
    // A vec3 that is itself the node at path (an entry of an array).
    bool Vec3Value(const Json& node, std::string_view path, host::Vector3& out, float limit = kMaxMagnitude);
    // Each component greater than 0 and at most limit.
    bool Size3(const Json& object, std::string_view path, std::string_view key, host::Vector3& out,
               float limit = kMaxMagnitude);
    bool Colour(const Json& object, std::string_view path, std::string_view key, host::Color& out);
    bool Bool(const Json& object, std::string_view path, std::string_view key, bool& out);

    // Optional members: absent leaves out as it is and succeeds.
    bool OptionalFloat(const Json& object, std::string_view path, std::string_view key, float& out, float min,
                       float max);
    bool OptionalInt(const Json& object, std::string_view path, std::string_view key, int& out, int min,
                     int max);
    bool OptionalVec3(const Json& object, std::string_view path, std::string_view key, host::Vector3& out);
    bool OptionalBool(const Json& object, std::string_view path, std::string_view key, bool& out);

    // The format header every authored file starts with.
    bool Header(const Json& root, std::string_view format, int version);

    // path + "/" + key (or index).
    static std::string Join(std::string_view path, std::string_view key);
    static std::string Join(std::string_view path, std::size_t index);

private:
    bool ReadVector(const Json& node, std::string_view path, float* values, int count);

    std::string m_file;
    std::string m_error;
};

} // namespace host
