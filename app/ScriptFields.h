#pragma once
// ScriptFields: the component fields a script may read by object and field name
// (`expect field OBJECT FIELD VALUE [TOLERANCE]`, docs/headless.md). A small table of named
// readers, each taking its component from the object, not a reflection of every field: what a
// tester needs to watch the game without reaching into it. FIELD is "field" or "Component.field"
// (for an object carrying two components with a field of that name). Main thread only.

#include <optional>
#include <string>
#include <string_view>

namespace host
{
class GameObject;
}

namespace app
{

struct FieldReading
{
    std::optional<double> value; // the field's value (bools as 0 and 1)
    std::string problem;         // why there is none: no such field, or no such component on the object
};

FieldReading ReadField(const host::GameObject& object, std::string_view field);

// Every readable field as "Component.field", for the error message and the documents.
std::string ReadableFields();

} // namespace app
