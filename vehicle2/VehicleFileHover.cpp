// VehicleFile: the hover drive, driving-aid and damage sections.
#include "vehicle2/VehicleFile.h"
#include "vehicle2/VehicleFileSections.h"

using host::Json;
using host::JsonReader;

namespace
{
// Reads the hover drive, driving-aid and impact-damage sections into structs that already hold
// defaults, recording refusals in the JsonReader the caller passes in. Each section reader checks
// shape and keys, then sets its flag (hover or enabled), then reads the values. ParseVehicleFile
// uses the hover flag to decide whether wheels are required, so ReadHoverSection has to run before
// the wheels are looked at. Curves go through ReadCurve, and hover units through ReadUnit.
constexpr float kBig = 1.0e6f;

void ReadUnit(JsonReader& r, const Json& u, const std::string& p, VehicleHoverUnitData& d)
{
    if (!r.ExpectObject(u, p) ||
        !r.OnlyKeys(u, p, {"name", "position", "left", "hoverDistance", "floatForce", "floatExponent", "floatDampening",
                           "brakeForce", "ebrakeForce", "steered", "steerFactor", "sideFriction"}))
        return;
    r.Name(u, p, "name", d.name);
    r.Vec3(u, p, "position", d.position);
    r.Bool(u, p, "left", d.left);
    // A unit needs some float height: with 0 its probe never reaches ground.
    r.Float(u, p, "hoverDistance", d.hoverDistance, 0.01f, 20.0f);
    r.Float(u, p, "floatForce", d.floatForce, 0.0f, kBig);
    r.OptionalFloat(u, p, "floatExponent", d.floatExponent, 1.0f, 10.0f);
    r.OptionalFloat(u, p, "floatDampening", d.floatDampening, 0.0f, kBig);
    r.OptionalFloat(u, p, "brakeForce", d.brakeForce, 0.0f, kBig);
    r.OptionalFloat(u, p, "ebrakeForce", d.ebrakeForce, 0.0f, kBig);
    r.OptionalBool(u, p, "steered", d.steered);
    // The range is symmetric, so a negative factor is accepted; a missing one stays at 1.
    r.OptionalFloat(u, p, "steerFactor", d.steerFactor, -kBig, kBig);
    r.OptionalFloat(u, p, "sideFriction", d.sideFriction, 0.0f, kBig);
}
} // namespace

void ReadHoverSection(JsonReader& r, const Json& node, VehicleFile& file)
{
    const std::string p = "/hover";
    if (!r.ExpectObject(node, p) || !r.OnlyKeys(node, p, {"units", "forceCurve", "power", "steerRate", "steerCurve"}))
        return;
    // Set once the keys are accepted but before the contents are read, so a refusal further down
    // does not also make the caller demand wheels.
    file.hover = true;
    VehicleHoverData& d = file.hoverDrive;
    ReadCurve(r, node, p, "forceCurve", d.forceCurve, true);
    // Times increase, so the last key has the greatest one: [[0, 1], [50, 0]] ends at 50 and
    // passes, while a lone key at 0 is refused.
    if (r.Ok() && d.forceCurve.Keys().back().time <= 0.0f)
        r.Fail("/hover/forceCurve", "the last key's time (the top speed) must be above 0");
    r.OptionalFloat(node, p, "power", d.power, 0.0f, kBig);
    r.OptionalFloat(node, p, "steerRate", d.steerRate, 0.0f, kBig);
    ReadCurve(r, node, p, "steerCurve", d.steerCurve, false);
    const Json* units = r.Member(node, p, "units", true);
    if (units == nullptr || !r.ExpectArray(*units, "/hover/units", 1, 16))
        return;
    // A refused unit is still appended; the caller drops the whole vehicle when r holds a refusal.
    for (std::size_t i = 0; i < units->size(); ++i)
    {
        VehicleHoverUnitData u;
        ReadUnit(r, (*units)[i], JsonReader::Join("/hover/units", i), u);
        d.units.push_back(u);
    }
}

void ReadAssistSection(JsonReader& r, const Json& node, VehicleAssistData& a)
{
    const std::string p = "/assist";
    if (!r.ExpectObject(node, p) ||
        !r.OnlyKeys(node, p, {"driftSpinAssist", "driftSpinSpeed", "driftPush", "straightenAssist", "downforce",
                              "autoRollOver", "rollSpeedThreshold", "rollOverForce", "fallSpeedLimit"}))
        return;
    // Presence of the section switches the aids on: an empty object sets the flag and leaves the
    // defaults, such as a downforce of 1.
    a.enabled = true;
    r.OptionalFloat(node, p, "driftSpinAssist", a.driftSpinAssist, 0.0f, kBig);
    r.OptionalFloat(node, p, "driftSpinSpeed", a.driftSpinSpeed, 0.0f, kBig);
    r.OptionalFloat(node, p, "driftPush", a.driftPush, 0.0f, kBig);
    r.OptionalBool(node, p, "straightenAssist", a.straightenAssist);
    r.OptionalFloat(node, p, "downforce", a.downforce, 0.0f, kBig);
    r.OptionalBool(node, p, "autoRollOver", a.autoRollOver);
    r.OptionalFloat(node, p, "rollSpeedThreshold", a.rollSpeedThreshold, 0.0f, kBig);
    r.OptionalFloat(node, p, "rollOverForce", a.rollOverForce, 0.0f, kBig);
    // The default is infinity, above the range a file can state, so leaving the key out is the way
    // to have no limit.
    r.OptionalFloat(node, p, "fallSpeedLimit", a.fallSpeedLimit, 0.0f, kBig);
}

void ReadDamageSection(JsonReader& r, const Json& node, VehicleDamageData& d)
{
    const std::string p = "/damage";
    if (!r.ExpectObject(node, p) ||
        !r.OnlyKeys(node, p, {"strength", "damageFactor", "wheelDetachForce", "jamForce", "shellSpacing"}))
        return;
    d.enabled = true;
    r.OptionalFloat(node, p, "strength", d.strength, 0.0f, 1.0f);
    r.OptionalFloat(node, p, "damageFactor", d.damageFactor, 0.0f, kBig);
    // Here too infinity is reachable only by omission, for this value and for jamForce; a stated
    // value is at most kBig.
    r.OptionalFloat(node, p, "wheelDetachForce", d.wheelDetachForce, 0.0f, kBig);
    r.OptionalFloat(node, p, "jamForce", d.jamForce, 0.0f, kBig);
    // Finer shells cost time on every hit; coarser ones do not dent visibly.
    r.OptionalFloat(node, p, "shellSpacing", d.shellSpacing, 0.05f, 2.0f);
}
