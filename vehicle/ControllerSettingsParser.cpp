// Parsing and validation of a car file's "controller" section (see VehicleSetup.h). Each key of
// VehicleSettings is read by its own name; unknown keys are refused so a misspelt tuning value
// cannot silently fall back to its default.

#include "vehicle/VehicleSetup.h"

#include "host/core/math/Mathf.h"
#include "host/core/text/JsonDepth.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <iterator>

namespace Kestrel
{

namespace
{

using Json = nlohmann::json;

// One row ties a JSON key to the member it fills and to its allowed range, both ends included.
// ReadSettings walks the table, so a further float setting needs only a row here.
struct FloatField
{
    const char* name;
    float VehicleSettings::*field;
    float min;
    float max;
};

// The same pairing for switches, which need no range.
struct BoolField
{
    const char* name;
    bool VehicleSettings::*field;
};

// Far past any real car (newtons, metres, m/s, ratios) and small enough that no product of two
// settings in a physics step overflows a float.
constexpr float kLarge = 1.0e7f;
// (m) Offsets of the centre of mass from the body's own.
constexpr float kOffset = 50.0f;
// Nesting of a controller section read from text; its own sections are three levels deep.
constexpr std::size_t kMaxNesting = 32;

// A key must match its row exactly, including case and odd spellings, since the name is also what
// car files have to contain. The limits appear in the error text when a value falls outside them.
const FloatField kFloatFields[] = {
    {"centerOfMassPosition", &VehicleSettings::centerOfMassPosition, -kOffset, kOffset},
    {"centerOfMassHeightOffset", &VehicleSettings::centerOfMassHeightOffset, -kOffset, kOffset},
    {"maxSpeedForward", &VehicleSettings::maxSpeedForward, 0.0f, kLarge},
    {"maxSpeedReverse", &VehicleSettings::maxSpeedReverse, 0.0f, kLarge},
    {"tireFriction", &VehicleSettings::tireFriction, 0.0f, kLarge},
    {"rollingResistance", &VehicleSettings::rollingResistance, 0.0f, 1.0f},
    {"antiRoll", &VehicleSettings::antiRoll, 0.0f, 1.0f},
    {"maxSteerAngle", &VehicleSettings::maxSteerAngle, 0.0f, 89.0f},
    {"aeroDrag", &VehicleSettings::aeroDrag, 0.0f, kLarge},
    {"aeroDownforce", &VehicleSettings::aeroDownforce, -kLarge, kLarge},
    {"driveBalance", &VehicleSettings::driveBalance, 0.0f, 1.0f},
    {"brakeBalance", &VehicleSettings::brakeBalance, 0.0f, 1.0f},
    {"tireFrictionBalance", &VehicleSettings::tireFrictionBalance, 0.0f, 1.0f},
    {"aeroBalance", &VehicleSettings::aeroBalance, -kLarge, kLarge},
    {"handlingBias", &VehicleSettings::handlingBias, 0.0f, 1.0f},
    {"maxDriveForce", &VehicleSettings::maxDriveForce, 0.0f, kLarge},
    {"forceCurveShape", &VehicleSettings::forceCurveShape, 0.0f, 1.0f},
    {"maxDriveSlip", &VehicleSettings::maxDriveSlip, 0.0f, kLarge},
    {"driveForceToMaxSlip", &VehicleSettings::driveForceToMaxSlip, 0.0f, kLarge},
    {"maxBrakeForce", &VehicleSettings::maxBrakeForce, 0.0f, kLarge},
    {"brakeForceToMaxSlip", &VehicleSettings::brakeForceToMaxSlip, 0.0f, kLarge},
    {"maxBrakeSlip", &VehicleSettings::maxBrakeSlip, 0.0f, kLarge},
    {"maxBrakeRatio", &VehicleSettings::maxBrakeRatio, 0.0f, kLarge},
    {"maxHandbrakeSlip", &VehicleSettings::maxHandbrakeSlip, 0.0f, kLarge},
    {"maxHandbrakeRatio", &VehicleSettings::maxHandbrakeRatio, 0.0f, kLarge},
    {"tractionControlRatio", &VehicleSettings::tractionControlRatio, 0.0f, 1.0f},
    {"brakeAssistRatio", &VehicleSettings::brakeAssistRatio, 0.0f, 1.0f},
    {"steeringLimitRatio", &VehicleSettings::steeringLimitRatio, 0.0f, kLarge},
    {"steeringAssistRatio", &VehicleSettings::steeringAssistRatio, 0.0f, kLarge},
    {"sleepVelocity", &VehicleSettings::sleepVelocity, 0.0f, kLarge},
    {"defaultGroundGrip", &VehicleSettings::defaultGroundGrip, 0.0f, kLarge},
    {"defaultGroundDrag", &VehicleSettings::defaultGroundDrag, 0.0f, kLarge},
    {"impactThreeshold", &VehicleSettings::impactThreeshold, 0.0f, kLarge},
    {"impactInterval", &VehicleSettings::impactInterval, 0.0f, kLarge},
    {"impactIntervalRandom", &VehicleSettings::impactIntervalRandom, 0.0f, 1.0f},
    {"impactMinSpeed", &VehicleSettings::impactMinSpeed, 0.0f, kLarge},
};

// Names must not occur in both tables: the search in ReadSettings does not stop at a match, so a
// shared key would be read once as a number and once as a switch, and one of the two would fail.
const BoolField kBoolFields[] = {
    {"tractionControl", &VehicleSettings::tractionControl},
    {"brakeAssist", &VehicleSettings::brakeAssist},
    {"steeringLimit", &VehicleSettings::steeringLimit},
    {"steeringAssist", &VehicleSettings::steeringAssist},
    {"disallowRuntimeChanges", &VehicleSettings::disallowRuntimeChanges},
    {"disableSteerAngleCorrection", &VehicleSettings::disableSteerAngleCorrection},
    {"showCollisionGizmos", &VehicleSettings::showCollisionGizmos},
    {"processContacts", &VehicleSettings::processContacts},
    {"computeExtendedTireData", &VehicleSettings::computeExtendedTireData},
};

// Collects the first failure with its path; later calls keep it.
class Reader
{
public:
    // The source name and the error string are referenced, not copied, so both must outlive the
    // reader. The error string is written only on a failure.
    Reader(std::string_view source, std::string& error) : m_source(source), m_error(error) {}

    bool Failed() const { return m_failed; }
    // The result is false in every case, which lets a caller record the failure and leave in one
    // return statement.
    bool Fail(const std::string& path, const std::string& reason)
    {
        if (!m_failed)
        {
            m_error = std::string(m_source) + ": " + path + ": " + reason;
            m_failed = true;
        }
        return false;
    }

    // Integers are accepted as well as fractions. The target is written only after all checks
    // pass, so a refused value leaves the default in place.
    bool Float(const Json& value, const std::string& path, float min, float max, float& out)
    {
        if (!value.is_number())
            return Fail(path, "expected a number");
        const double d = value.get<double>();
        // A JSON value built in code can hold NaN, which would slip through the range test below
        // because both comparisons with it are false.
        if (!std::isfinite(d))
            return Fail(path, "must be finite");
        // The range is tested in double, before narrowing, so 1e300 is refused instead of being
        // converted to a float that cannot hold it.
        if (d < min || d > max)
            return Fail(path, "must lie in [" + Limit(min) + ", " + Limit(max) + "]");
        out = static_cast<float>(d);
        return true;
    }
    bool Bool(const Json& value, const std::string& path, bool& out)
    {
        if (!value.is_boolean())
            return Fail(path, "expected true or false");
        out = value.get<bool>();
        return true;
    }
    bool Int(const Json& value, const std::string& path, int min, int max, int& out)
    {
        // A number written with a fraction part, such as 3.0, is stored as floating point and is
        // refused here.
        if (!value.is_number_integer())
            return Fail(path, "expected an integer");
        const auto i = value.get<std::int64_t>();
        // Tested at 64 bits before narrowing: 4294967296 is refused rather than wrapping to 0.
        if (i < min || i > max)
            return Fail(path, "must lie in [" + std::to_string(min) + ", " + std::to_string(max) + "]");
        out = static_cast<int>(i);
        return true;
    }
    bool String(const Json& value, const std::string& path, std::string& out)
    {
        // The type test has to come first, since get_ref throws on a value that is not a string.
        if (!value.is_string() || value.get_ref<const std::string&>().empty())
            return Fail(path, "expected a non-empty string");
        out = value.get<std::string>();
        return true;
    }

private:
    static std::string Limit(float v)
    {
        if (std::isinf(v))
            return v > 0 ? "inf" : "-inf";
        std::string text = std::to_string(v);
        // to_string writes six decimals. The trim stops at the decimal point, so zeros of the
        // whole part survive: 50.000000 becomes "50." and then "50", while 0.500000 becomes "0.5".
        text.erase(text.find_last_not_of('0') + 1);
        if (!text.empty() && text.back() == '.')
            text.pop_back();
        return text;
    }

    std::string_view m_source;
    std::string& m_error;
    bool m_failed = false;
};

// Accepts the numbers 0 to max for an enum. The bound is given by the caller, so an enumerator
// added at the end stays refused until max is raised at the call; the cast itself checks nothing.
template <class Enum>
bool ReadEnum(Reader& reader, const Json& value, const std::string& path, int max, Enum& out)
{
    int raw = 0;
    if (!reader.Int(value, path, 0, max, raw))
        return false;
    out = static_cast<Enum>(raw);
    return true;
}

// Overwrites only the settings named in the object; those left out keep the values that out came
// with.
bool ReadSettings(Reader& reader, const Json& object, VehicleSettings& out)
{
    const std::string base = "controller.settings";
    if (!object.is_object())
        return reader.Fail(base, "expected an object");
    // nlohmann's default object keeps its keys sorted, so with several mistakes the one reported
    // is the first by key name, not the first in the text.
    for (auto it = object.begin(); it != object.end(); ++it)
    {
        const std::string& key = it.key();
        const std::string path = base + "." + key;
        bool known = false;
        // Results of the single reads are ignored in this loop; a failure is remembered by the
        // reader and checked once per key further down.
        for (const FloatField& f : kFloatFields)
            if (key == f.name)
            {
                known = true;
                reader.Float(*it, path, f.min, f.max, out.*f.field);
            }
        for (const BoolField& f : kBoolFields)
            if (key == f.name)
            {
                known = true;
                reader.Bool(*it, path, out.*f.field);
            }
        // Enum settings have differing types and so cannot share a table of member pointers; each
        // has its own branch with its highest valid number.
        if (key == "centerOfMassMode")
        {
            known = true;
            ReadEnum(reader, *it, path, 1, out.centerOfMassMode);
        }
        else if (key == "brakeMode")
        {
            known = true;
            ReadEnum(reader, *it, path, 1, out.brakeMode);
        }
        else if (key == "handbrakeMode")
        {
            known = true;
            ReadEnum(reader, *it, path, 1, out.handbrakeMode);
        }
        else if (key == "wheelUpdateRate")
        {
            known = true;
            ReadEnum(reader, *it, path, 2, out.wheelUpdateRate);
        }
        else if (key == "wheelPositionMode")
        {
            known = true;
            ReadEnum(reader, *it, path, 1, out.wheelPositionMode);
        }
        if (!known)
            return reader.Fail(path, "unknown setting");
        // Stopping here leaves the settings read so far in out, so a failed result is only partly
        // filled.
        if (reader.Failed())
            return false;
    }
    // Runs after the last key, so it sees the complete set whatever the order of the keys. An
    // empty object reaches it too.
    out.ValidateSettings();
    return true;
}

// The roles keep the order of the array. Wheels are told apart by name, and a name is the one key
// an entry cannot leave out.
bool ReadWheels(Reader& reader, const Json& array, std::vector<WheelRole>& out)
{
    const std::string base = "controller.wheels";
    if (!array.is_array() || array.empty())
        return reader.Fail(base, "expected a non-empty array of wheel roles");
    // Roles already in the list must not mix with those from the file.
    out.clear();
    for (std::size_t i = 0; i < array.size(); ++i)
    {
        const Json& entry = array[i];
        const std::string path = base + "[" + std::to_string(i) + "]";
        if (!entry.is_object())
            return reader.Fail(path, "expected an object");
        // A fresh role for each entry, so a flag that is left out takes its default and not the
        // value of the wheel before.
        WheelRole role;
        bool named = false;
        for (auto it = entry.begin(); it != entry.end(); ++it)
        {
            const std::string& key = it.key();
            const std::string keyPath = path + "." + key;
            if (key == "name")
                named = reader.String(*it, keyPath, role.name);
            else if (key == "steer")
                reader.Bool(*it, keyPath, role.steer);
            else if (key == "drive")
                reader.Bool(*it, keyPath, role.drive);
            else if (key == "brake")
                reader.Bool(*it, keyPath, role.brake);
            else if (key == "handbrake")
                reader.Bool(*it, keyPath, role.handbrake);
            else
                return reader.Fail(keyPath, "unknown wheel key");
            if (reader.Failed())
                return false;
        }
        // Reached only if the key is absent: an empty or non-string name has already failed in the
        // loop above.
        if (!named)
            return reader.Fail(path + ".name", "missing");
        // The comparison is exact, so "FL" and "fl" count as two wheels. The error carries the
        // index of the later entry.
        for (const WheelRole& earlier : out)
            if (earlier.name == role.name)
                return reader.Fail(path + ".name", "wheel \"" + role.name + "\" is listed twice");
        out.push_back(role);
    }
    return true;
}

// Every key is optional and an empty object is valid; what is not named keeps its default.
bool ReadInput(Reader& reader, const Json& object, InputSettings& out)
{
    const std::string base = "controller.input";
    if (!object.is_object())
        return reader.Fail(base, "expected an object");
    for (auto it = object.begin(); it != object.end(); ++it)
    {
        const std::string& key = it.key();
        const std::string path = base + "." + key;
        if (key == "continuousForwardAndReverse")
            reader.Bool(*it, path, out.continuousForwardAndReverse);
        else if (key == "throttleAndBrakeInput")
            ReadEnum(reader, *it, path, 1, out.throttleAndBrakeInput);
        else if (key == "steerAxis")
            reader.String(*it, path, out.steerAxis);
        else if (key == "throttleAndBrakeAxis")
            reader.String(*it, path, out.throttleAndBrakeAxis);
        else if (key == "throttleAxis")
            reader.String(*it, path, out.throttleAxis);
        else if (key == "brakeAxis")
            reader.String(*it, path, out.brakeAxis);
        else if (key == "handbrakeAxis")
            reader.String(*it, path, out.handbrakeAxis);
        else if (key == "resetVehicleKey")
            reader.Int(*it, path, 0, 4095, out.resetVehicleKey);
        else if (key == "BoostVehicleKey")
            reader.Int(*it, path, 0, 4095, out.BoostVehicleKey);
        else
            return reader.Fail(path, "unknown input setting");
        // One check serves all branches above, whose own results are dropped.
        if (reader.Failed())
            return false;
    }
    return true;
}

} // namespace

// Only the wheels are required; the other sections may be missing. On failure out can be partly
// filled, so it is usable only when the result is true.
bool ParseControllerSection(const nlohmann::json& controller, std::string_view sourceName,
                            ControllerSettings& out, std::string& error)
{
    Reader reader(sourceName, error);
    // Starts from defaults, so nothing of an earlier car remains in a reused object. This happens
    // even if the section is then refused.
    out = ControllerSettings{};
    if (!controller.is_object())
        return reader.Fail("controller", "expected an object");
    bool hasWheels = false;
    for (auto it = controller.begin(); it != controller.end(); ++it)
    {
        const std::string& key = it.key();
        if (key == "settings")
            ReadSettings(reader, *it, out.vehicle);
        else if (key == "wheels")
            hasWheels = ReadWheels(reader, *it, out.wheels);
        else if (key == "input")
            ReadInput(reader, *it, out.input);
        else if (key == "boost")
            reader.Bool(*it, "controller.boost", out.boost);
        else
            return reader.Fail("controller." + key, "unknown section");
        // Stops at the first bad section. Sections arrive sorted by name, so a mistake in input is
        // reported before one in wheels.
        if (reader.Failed())
            return false;
    }
    // Covers only an absent key; an empty wheel array was refused with its own message.
    if (!hasWheels)
        return reader.Fail("controller.wheels", "missing");
    return true;
}

// The two failures found before parsing is complete write the error directly and leave out
// untouched, unlike those of ParseControllerSection, which resets it first.
bool ParseControllerSettings(std::string_view jsonText, std::string_view sourceName, ControllerSettings& out,
                             std::string& error)
{
    // The depth is measured on the raw text, so overly nested input is turned away before a JSON
    // tree is built from it. A depth of exactly 32 still passes.
    if (host::JsonNestingDepth(jsonText, kMaxNesting) > kMaxNesting)
    {
        error = std::string(sourceName) + ": controller: nested deeper than " + std::to_string(kMaxNesting) +
                " levels";
        return false;
    }
    // The last argument turns exceptions off: malformed text gives a discarded value, which has to
    // be tested before the document is used.
    const Json document = Json::parse(jsonText.begin(), jsonText.end(), nullptr, false);
    if (document.is_discarded())
    {
        error = std::string(sourceName) + ": controller: not valid JSON";
        return false;
    }
    return ParseControllerSection(document, sourceName, out, error);
}

} // namespace Kestrel
